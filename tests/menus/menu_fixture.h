// A screen on the headless back-end, a frame that records the menu messages it gets, the
// application's menus from the linked resources, and steps that run while a menu loop waits.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/mdi.h"
#include "platform/win/menu_track.h"
#include "platform/win/runtime.h"

struct Note {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Identifiers of the application's menus used here.
enum : UINT {
    kDocTypeMenu = 129,
    kFileNew = 57600,
    kFileOpen = 57601,
    kFileMru1 = 57616,
    kAppExit = 57665,
    kEditUndo = 57643,
    kEditCut = 57635,
    kEditCopy = 57634,
    kEditPaste = 57637,
    kFirstChild = 65280,
};

class MenuTest : public ::testing::Test {
public:
    std::vector<Note> notes;
    // Called from the frame's WM_INITMENUPOPUP, as a framework's command-update pass would be.
    std::function<void(HMENU popup, int index)> onInitPopup;

protected:
    void SetUp() override;
    void TearDown() override;

    // A frame of the recording class with `menu` as its bar.
    HWND frame(HMENU menu, RECT r = RECT{40, 30, 640, 430}, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU docMenu() const;

    // Input queued for the next wait, or fed at once when no loop waits.
    void queueMouse(pl::InputEvent::Kind kind, POINT at, int button = 0);
    void queueClick(POINT at, int button = 0);
    void queueKey(int vk, bool down);
    void queuePress(int vk); // down and up
    void queueAlt(int vk);   // Alt+key
    void queueText(const std::string& text);
    // Runs the queue; while a loop waits, each wait takes the next step (which queues input or
    // checks the screen). A wait with no step left ends the run and fails the test.
    void run(std::vector<std::function<void()>> steps = {});

    std::vector<Note> notesOf(UINT msg) const;
    std::vector<UINT> commands() const; // WM_COMMAND ids, in order
    POINT centre(const RECT& r) const { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    RECT barItem(HWND frame, int index) const;
    RECT popupItem(HMENU menu, int index) const;
    HWND popupWindow() const; // the topmost visible menu window, or null
    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    void screenshot(const std::string& name) const;

    pl::HeadlessBackend backend{SIZE{800, 600}};
    std::deque<std::function<void()>> steps_;
    bool waitedTooLong_ = false;
};

MenuTest* CurrentMenuTest();
LRESULT CALLBACK RecordingFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
