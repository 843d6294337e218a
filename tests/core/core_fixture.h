// A screen on the headless back-end, a window class that records its messages, and helpers to
// create windows and run the queue: the few lines every window-manager test starts from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

struct Recorded {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the recording class sees, in order.
std::vector<Recorded>& Log();
// Messages of one kind in the log, in order.
std::vector<Recorded> LogOf(UINT msg);
std::vector<UINT> MessagesTo(HWND hwnd);

// The window procedure of "Recorder": records, then paints its client area in the colour kept in
// its user data (when not zero) and otherwise behaves as the default procedure.
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND top(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT r = RECT{10, 10, 310, 210},
             DWORD exStyle = 0);
    HWND child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
    void idle() { pl::RunUntilIdle(); }
    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    void mouse(pl::InputEvent::Kind kind, int x, int y, int button = 0);
    void key(int vk, bool down);
    // Client points of a window on the screen, the mouse moved there, and the pixel shown there.
    static POINT screenPoint(HWND hwnd, POINT client);
    void moveTo(HWND hwnd, POINT client);
    COLORREF clientPixel(HWND hwnd, int x, int y) const;

    pl::HeadlessBackend backend{SIZE{640, 480}};
};
