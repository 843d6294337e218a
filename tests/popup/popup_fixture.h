// The drop-down panel tests' starting point: an application whose pre-translation sees every
// message, a main frame with a rich-edit view as the active document, a client that records what
// the panel asks of it, a popup that counts its own deletion, and input helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/winapp.h"
#include "tests/support/app_fixture.h"
#include "popup/my_list_ctrl.h"
#include "popup/my_tree_ctrl.h"
#include "popup/popup.h"

// Deletions of CountedPopup objects, kept outside them: they delete themselves.
int& PopupDeletions();

class CountedPopup : public CPopup {
public:
    ~CountedPopup() override { ++PopupDeletions(); }
    bool m_bRefuseCreate = false;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return m_bRefuseCreate ? FALSE : CPopup::PreCreateWindow(cs);
    }
};

// A client that writes down every call and answers as the test says.
class RecordingClient : public IPopupClient {
public:
    std::vector<std::string> calls;
    bool initAnswer = true;
    int keyAnswer = PCR_DEFAULT, downAnswer = PCR_DEFAULT, upAnswer = PCR_DEFAULT;
    IPopupClient* child = nullptr;
    UINT lastChar = 0, lastRep = 0, lastKeyFlags = 0, lastMouseFlags = 0;
    CPoint lastPoint{0, 0};
    HWND lastChildQuery = nullptr;

    bool OnInit() override;
    void OnShow() override;
    void OnHide(bool bAbort) override;
    int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    int OnLButtonDown(UINT nFlags, CPoint point) override;
    int OnLButtonUp(UINT nFlags, CPoint point) override;
    IPopupClient* GetChildClient(HWND hWnd) override;
};

class PopupTest : public AppTest {
protected:
    // A small screen, so that the edges are near.
    PopupTest() : AppTest(SIZE{640, 480}, "PopupTests") {}
    void SetUp() override;
    void TearDown() override;

    // A plain child control of the frame, hidden, of the given size.
    CWnd& control(int cx = 100, int cy = 50);
    // The drop-down panels' controls, filled as the main window fills them.
    void makeTree();
    void makeList();

    // Releases, then lets time pass so the next press is no double-click.
    void release(POINT screen);
    void click(POINT screen);
    POINT screenOf(const CWnd& wnd, POINT client);
    // The view's whole text.
    std::string viewText();
    // The top-level windows of the mini frame's class still on screen.
    int popupWindows();

    CFrameWnd* frame = nullptr;    // deletes itself with its window
    CRichEditView* view = nullptr; // deletes itself with its window
    CWnd plain;
    CMyTreeCtrl tree;
    CMyListCtrl list;
};
