// A screen with a parent window that records what its controls tell it, and helpers to make
// controls, feed the mouse and keys, and pump messages through a dialog's IsDialogMessage.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

struct Note {
    UINT msg;
    int id;
    int code; // WM_COMMAND: the notification; WM_DRAWITEM: the item
    UINT state;
    RECT rect;
};

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child control of the recording parent window.
    HWND control(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD exStyle = 0);
    // Messages the parent got: WM_COMMAND (id, code), WM_DRAWITEM (id, item, state, rect),
    // WM_MEASUREITEM (id, item).
    std::vector<Note> notes(UINT msg) const;
    std::vector<int> commandCodes(int id) const;
    void clearNotes() { notes_.clear(); }

    void idle() { pl::RunUntilIdle(); }
    // Runs the queue with each message offered to IsDialogMessage of hDlg first.
    void pump(HWND hDlg);
    void run(); // idle(), or pump() through dlgPump_
    void queueMouse(pl::InputEvent::Kind kind, POINT screen);
    void mouse(pl::InputEvent::Kind kind, POINT screen);
    void click(POINT screen);
    void clickAt(HWND hwnd, int x, int y); // client coordinates of hwnd
    void key(int vk, bool down);
    void press(int vk) {
        key(vk, true);
        key(vk, false);
    }
    void type(const std::string& text);
    HWND dlgPump_ = nullptr; // when set, input helpers pump through this dialog

    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    RECT rectIn(HWND hwnd, HWND relativeTo) const; // window rectangle in another's client coordinates

    pl::HeadlessBackend backend{SIZE{800, 600}};
    HWND parent = nullptr;
    std::vector<Note> notes_;
    int measureHeight_ = 0; // answer to WM_MEASUREITEM when not 0

    static UserTest* current_;
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
};

std::string OutputPath(const std::string& name);
