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

// Paragraphs that each wrap to several lines in a narrow window: far taller than the layout's
// estimate of one line for each paragraph it has not laid out yet.
std::string TallParagraphs(int count) {
    std::string doc;
    for (int i = 0; i < count; ++i)
        doc += "Paragraph " + std::to_string(i) +
               " holds words enough to wrap onto three or four lines of the narrow window\r";
    return doc + "the end";
}

TEST_F(RichEditTest, OneCtrlEndLandsAtTheEndInViewBeyondTheLookAhead) {
    make(kMultiline, RECT{10, 10, 210, 160});
    std::string doc = TallParagraphs(400);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(doc.c_str()));
    SetFocus(edit);
    idle();
    pressWith(VK_CONTROL, VK_END);
    LONG len = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(sel().cpMin, len);
    POINTL caret{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), len);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_GE(caret.y, client.top);
    EXPECT_LT(caret.y + 10, client.bottom) << "the caret's line is below the window";
    // The last line shows at the bottom: pressing it again moves nothing.
    LONG y = ScrollY(edit);
    pressWith(VK_CONTROL, VK_END);
    EXPECT_EQ(ScrollY(edit), y);
}

// The thumb is dragged half-way down and held there, then let go where it is: the page shown
// while it is held is the one that stays. Laying out what comes into view changes the text's
// height, and with it what the same place of the thumb stands for.
TEST_F(RichEditTest, ThePageShownWhileTheThumbIsHeldIsTheOneKept) {
    make(kMultiline, RECT{10, 10, 210, 160});
    std::string doc = TallParagraphs(400);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(doc.c_str()));
    idle();
    RECT client;
    GetClientRect(edit, &client);
    const int barX = client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const POINT grab{barX, GetSystemMetrics(SM_CYVSCROLL) + 2}; // the thumb, at the top
    const POINT held{barX, client.bottom / 2};
    // The text at the window's top left (asked without laying out the rest of the document).
    auto topText = [&] {
        POINTL corner{1, 1};
        return static_cast<LONG>(SendMessageA(edit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&corner)));
    };
    LONG heldY = -1, heldTop = -1;
    backend.setIdleHook([&](int, const char* loop) {
        if (std::string(loop) != "the scroll bar loop" || heldY >= 0)
            return pl::HeadlessBackend::HookResult::End;
        heldY = ScrollY(edit);
        heldTop = topText();
        queueMouse(pl::InputEvent::Kind::MouseUp, held);
        return pl::HeadlessBackend::HookResult::Continue;
    });
    queueMouse(pl::InputEvent::Kind::MouseMove, grab);
    queueMouse(pl::InputEvent::Kind::MouseDown, grab);
    queueMouse(pl::InputEvent::Kind::MouseMove, held);
    idle();
    backend.setIdleHook(nullptr);
    ASSERT_GT(heldY, 0) << "the thumb was not dragged";
    EXPECT_EQ(ScrollY(edit), heldY);
    EXPECT_EQ(topText(), heldTop);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), heldY);
}

} // namespace
