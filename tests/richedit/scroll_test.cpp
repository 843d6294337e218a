/*
 * Drives a rich-edit window's vertical scrolling by messages and by queued wheel input, and reads
 * the outcome from the window style, the bar's SCROLLINFO and the scroll position. Setting text or
 * queueing input is followed by idle() before anything is checked. The second test is one running
 * sequence: most positions are judged against what the step before left, so its steps depend on
 * their order.
 */
#include "richedit_fixture.h"

#include "platform/win/scrollbar.h"

namespace {

LONG ScrollY(HWND edit) {
    POINT p{};
    SendMessageA(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&p));
    return p.y;
}

TEST_F(RichEditTest, ScrollBarAppearsForLongText) {
    make(kMultiline, RECT{10, 10, 310, 110}, "short");
    // kMultiline asks for WS_VSCROLL, yet the live style carries the bit only while the bar is
    // needed.
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL);
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "line " + std::to_string(i) + "\r";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(many.c_str()));
    idle();
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
    RECT client;
    GetClientRect(edit, &client);
    // nMax is the last position, inclusive, so the whole range is nMax + 1; exceeding nPage means
    // there is something to scroll.
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
    EXPECT_LT(client.right, 300); // the bar took its room
    // Back to short text: the bar goes again.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("short"));
    idle();
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(RichEditTest, ScrollMessagesAndTheWheel) {
    make(kMultiline, RECT{10, 10, 310, 110});
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "line " + std::to_string(i) + "\r";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(many.c_str()));
    idle();
    SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    LONG one = ScrollY(edit);
    EXPECT_GT(one, 0);
    SendMessageA(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(ScrollY(edit), one + 50);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), ScrollY(edit));
    SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(edit, SB_VERT, &si);
    // The furthest scroll position leaves one full page in view: with nMax 999 and nPage 100 it
    // would be 900.
    EXPECT_EQ(ScrollY(edit), si.nMax + 1 - static_cast<int>(si.nPage));
    SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(ScrollY(edit), 0);
    // The wheel, away from the user, scrolls up; toward the user, down.
    pl::InputEvent w;
    w.kind = pl::InputEvent::Kind::Wheel;
    // Queued input carries screen coordinates, so the client point is converted first.
    POINT p = screen(POINT{50, 50});
    w.x = p.x;
    w.y = p.y;
    w.wheelDelta = -1;
    backend.queue(w);
    idle();
    LONG down = ScrollY(edit);
    EXPECT_GT(down, 0);
    w.wheelDelta = 1;
    backend.queue(w);
    idle();
    EXPECT_LT(ScrollY(edit), down);
    // The first visible line follows the scrolling.
    SendMessageA(edit, EM_LINESCROLL, 0, 10);
    EXPECT_GE(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 9);
}

} // namespace
