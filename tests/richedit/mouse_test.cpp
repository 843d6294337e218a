/*
 * Drives the edit window with queued mouse events and checks the selection, capture, cursor and
 * scroll position that follow. Where to press is not hard coded but asked of the window:
 * EM_POSFROMCHAR gives a character's place, and at() or before() turns it into a client point. The
 * queued events take effect in idle(), after which sel() reads the result back. Time is the
 * backend's own clock, so tests that depend on it move it on by hand.
 */
#include "richedit_fixture.h"

namespace {

class RichEditMouseTest : public RichEditTest {
protected:
    // The client point in the middle of the character at p.
    POINT at(LONG p) {
        // The middle needs the next character on the same row: with a.x = 40 and b.x = 48 it is
        // 44. When p ends its line, p + 1 stands on another row, and two pixels into the character
        // has to do.
        POINTL a{}, b{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), p);
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&b), p + 1);
        int x = b.y == a.y && b.x > a.x ? (a.x + b.x) / 2 : a.x + 2;
        return POINT{x, a.y + 4};
    }
    // Just left of the character at p, on its line: a click there puts the caret before it.
    POINT before(LONG p) {
        POINTL a{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), p);
        return POINT{a.x + 1, a.y + 4};
    }
};

TEST_F(RichEditMouseTest, ClickPlacesTheCaret) {
    make(kMultiline, RECT{10, 10, 410, 210}, "click somewhere here");
    click(before(6));
    EXPECT_EQ(sel().cpMin, 6);
    EXPECT_EQ(sel().cpMax, 6);
    EXPECT_EQ(GetFocus(), edit);
    // Below the last line: the place on it under the mouse; far right, the end of the text.
    click(POINT{before(3).x, 150});
    EXPECT_EQ(sel().cpMin, 3);
    click(POINT{390, 150});
    // The text has 20 characters, so 20 is the place after the last one.
    EXPECT_EQ(sel().cpMin, 20);
}

TEST_F(RichEditMouseTest, DragSelectsAndShiftClickExtends) {
    make(kMultiline, RECT{10, 10, 410, 210}, "drag across these words");
    queueMouse(pl::InputEvent::Kind::MouseMove, before(5));
    queueMouse(pl::InputEvent::Kind::MouseDown, before(5));
    queueMouse(pl::InputEvent::Kind::MouseMove, before(9));
    queueMouse(pl::InputEvent::Kind::MouseMove, before(12));
    queueMouse(pl::InputEvent::Kind::MouseUp, before(12));
    idle();
    EXPECT_EQ(sel().cpMin, 5);
    EXPECT_EQ(sel().cpMax, 12);
    EXPECT_EQ(GetCapture(), nullptr);
    // Keeps the shift click from being timed together with the drag's press as a double click.
    backend.advanceClock(1000);
    key(VK_SHIFT, true);
    click(before(18));
    key(VK_SHIFT, false);
    // The drag began at 5, so that end stays fixed and the click moves only the other, from 12 to
    // 18.
    EXPECT_EQ(sel().cpMin, 5);
    EXPECT_EQ(sel().cpMax, 18);
}

TEST_F(RichEditMouseTest, DragBackwardsAcrossLines) {
    make(kMultiline, RECT{10, 10, 410, 210}, "first\rsecond\rthird");
    queueMouse(pl::InputEvent::Kind::MouseMove, before(15));
    queueMouse(pl::InputEvent::Kind::MouseDown, before(15));
    queueMouse(pl::InputEvent::Kind::MouseMove, before(2));
    queueMouse(pl::InputEvent::Kind::MouseUp, before(2));
    idle();
    // The drag ran from 15 back to 2, but cpMin is the smaller end whichever way the mouse went.
    EXPECT_EQ(sel().cpMin, 2);
    EXPECT_EQ(sel().cpMax, 15);
}

TEST_F(RichEditMouseTest, DoubleClickSelectsAWord) {
    make(kMultiline, RECT{10, 10, 410, 210}, "one two_2 three, four");
    struct Case {
        LONG inside, min, max;
    };
    // A word with the blank after it; punctuation alone.
    const Case cases[] = {{1, 0, 4}, {6, 4, 10}, {12, 10, 15}, {15, 15, 16}, {19, 17, 21}};
    // The click at 6 takes 4 to 10 because the underscore and the digit belong to the word. The
    // one at 12 stops at 15, where a comma and no blank follows, and the comma itself is taken
    // without the blank at 16.
    for (const Case& c : cases) {
        doubleClick(at(c.inside));
        EXPECT_EQ(sel().cpMin, c.min) << c.inside;
        EXPECT_EQ(sel().cpMax, c.max) << c.inside;
    }
}

TEST_F(RichEditMouseTest, DraggingBelowTheWindowScrollsAndExtends) {
    make(kMultiline, RECT{10, 10, 310, 110});
    std::string many;
    for (int i = 0; i < 50; ++i)
        many += "line " + std::to_string(i) + "\r";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(many.c_str()));
    idle();
    queueMouse(pl::InputEvent::Kind::MouseMove, before(0));
    queueMouse(pl::InputEvent::Kind::MouseDown, before(0));
    // The window is 100 pixels high, so y = 140 lies below it. The button stays down until the
    // MouseUp further on.
    queueMouse(pl::InputEvent::Kind::MouseMove, POINT{20, 140});
    idle();
    LONG first = sel().cpMax;
    // The mouse does not move here: passing time alone must scroll the text and carry the
    // selection along.
    for (int i = 0; i < 10; ++i) {
        backend.advanceClock(60);
        idle();
    }
    POINT scroll{};
    SendMessageA(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    EXPECT_GT(scroll.y, 0);
    EXPECT_GT(sel().cpMax, first);
    EXPECT_EQ(sel().cpMin, 0);
    mouse(pl::InputEvent::Kind::MouseUp, POINT{20, 140});
    LONG end = sel().cpMax;
    backend.advanceClock(500);
    idle();
    EXPECT_EQ(sel().cpMax, end); // released: no more scrolling
}

TEST_F(RichEditMouseTest, TheCursorIsAnIBeam) {
    make(kMultiline, RECT{10, 10, 410, 210}, "text");
    mouse(pl::InputEvent::Kind::MouseMove, POINT{30, 30});
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
}

TEST_F(RichEditMouseTest, CharFromPosAndPosFromCharAgree) {
    make(kMultiline, RECT{10, 10, 410, 210}, "abc\rdefgh");
    // Position 4 is the first character of the second line, so both rows are probed. The probe
    // goes slightly right and down to fall inside the character and not on its edge.
    for (LONG p : {0, 2, 4, 7}) {
        POINTL pt{};
        SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), p);
        POINTL probe{pt.x + 1, pt.y + 2};
        EXPECT_EQ(SendMessageA(edit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&probe)), p);
    }
    // The edit control's form of EM_POSFROMCHAR packs the point.
    LRESULT packed = SendMessageA(edit, EM_POSFROMCHAR, 4, 0);
    POINTL pt{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), 4);
    // Each half is read as a signed 16-bit number, since a point scrolled out of view has negative
    // coordinates.
    EXPECT_EQ(static_cast<short>(LOWORD(packed)), pt.x);
    EXPECT_EQ(static_cast<short>(HIWORD(packed)), pt.y);
    // The text has only 9 characters; a position past its end answers -1 in this form.
    EXPECT_EQ(SendMessageA(edit, EM_POSFROMCHAR, 100, 0), -1);
}

} // namespace
