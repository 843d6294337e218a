// The MDI frame of tests/support/mdi_frame_fixture.h with a template of small test documents, and
// script words for looking into a dialog while it runs: "probe" (calls the test's probe), "select I
// J ..." (selects window-list entries as the user would, with the list's change notification) and
// "notify dblclk" (the list's double-click).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fw/document.h"
#include "platform/fw/view.h"
#include "tests/support/mdi_frame_fixture.h"

// A document that counts its saves instead of writing a file.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)

public:
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    int m_nSaves = 0;
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
};

// A document window that writes its size changes to a log shared by the test.
class CLoggingChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CLoggingChild)

public:
    static std::vector<std::pair<HWND, UINT>>* s_pLog;

protected:
    DECLARE_MESSAGE_MAP()
    void OnSize(UINT nType, int cx, int cy);
};

// What the window list shows at one moment.
struct ListState {
    std::vector<std::string> texts;
    std::vector<HWND> windows; // the item data
    std::vector<int> selected; // ascending
    int caret = -1;
    int top = -1;
    int visible = 0; // entries that fit in the list
    int itemHeight = 0;
    int extent = 0;
    int defId = 0;               // the default push button
    int focusId = 0;             // the control with the keyboard focus
    std::map<int, bool> enabled; // by control id
};

class MdiTest : public MdiFrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called by the script word "probe" while the dialog is up.
    std::function<void(HWND hDlg)> onProbe;

    CTestDoc* newDocument();
    CTestDoc* savedDocument(const std::string& path);
    // Another window for a document.
    CFrameWnd* newWindow(CDocument* pDoc);
    // A document window with no view and no document.
    CMDIChildWnd* bareWindow(const char* title);
    CFrameWnd* frameOf(CDocument* pDoc) const;
    HWND activeWindow() const;

    static ListState Read(HWND hDlg);
    // The dialog that is up, or null.
    static HWND ActiveDialog();

    std::vector<std::pair<HWND, UINT>> sizeLog;
};
