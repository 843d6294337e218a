/*
 * Drives a real Edit control through window messages, keystrokes and mouse events and checks the
 * text, selection, notifications and clipboard that result. Each test builds its own control on
 * the fixture's parent window, acts on it, then reads the state back through the text and
 * selection helpers. The order of steps matters inside a test, because caret, selection and undo
 * state carry over from one step to the next. Recorded notifications are cleared before the input
 * whose notifications are counted.
 */
#include "user_fixture.h"

namespace {

class EditTest : public UserTest {
protected:
    // A style passed in replaces ES_AUTOHSCROLL rather than adding to it. The control ID 3 is the
    // one commandCodes(3) filters on below.
    HWND edit(DWORD style = ES_AUTOHSCROLL, const char* text = "") {
        return control("Edit", text, style | WS_TABSTOP, RECT{10, 10, 310, 40}, 3, WS_EX_CLIENTEDGE);
    }
    // GetWindowTextA writes a terminating null, so the buffer is one longer than the text and the
    // last byte is dropped afterwards.
    std::string text(HWND e) {
        std::string s(static_cast<size_t>(GetWindowTextLengthA(e)) + 1, '\0');
        GetWindowTextA(e, s.data(), static_cast<int>(s.size()));
        s.resize(s.size() - 1);
        return s;
    }
    std::pair<DWORD, DWORD> sel(HWND e) {
        DWORD s = 0, f = 0;
        SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&f));
        return {s, f};
    }
};

TEST_F(EditTest, SetSelClampsAndMinusOneMeans) {
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL, "hello");
    struct Case {
        long long start, end;
        DWORD s, f;
    };
    // The text has 5 characters, so an end of -1 or 100 becomes 5 and a start of 6 is pulled back
    // to 5. A reversed pair such as 4, 2 is reported in ascending order as 2, 4.
    const Case cases[] = {{0, -1, 0, 5}, {1, 3, 1, 3}, {4, 2, 2, 4}, {6, 6, 5, 5}, {2, 100, 2, 5}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
        EXPECT_EQ(sel(e), std::make_pair(c.s, c.f)) << c.start << "," << c.end;
    }
    // A start of -1 removes the selection and leaves the caret.
    SendMessageA(e, EM_SETSEL, 1, 4);
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{4}, DWORD{4}));
    EXPECT_EQ(SendMessageA(e, EM_GETSEL, 0, 0), MAKELRESULT(4, 4));
}

TEST_F(EditTest, AppendingALineAsTheDateCommandDoes) {
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, "first");
    SendMessageA(e, EM_SETSEL, 0, 5);
    SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("First"));
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    int len = static_cast<int>(SendMessageA(e, WM_GETTEXTLENGTH, 0, 0));
    // One past the length is clamped to 5, which leaves an empty selection at the end. The
    // replacement that follows therefore appends instead of overwriting.
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(len + 1), len + 1);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{5}, DWORD{5}));
    // The date has 10 characters and each line break 2, so the length grows from 5 to 5 + 2 + 10 +
    // 2 = 19, and the caret ends there.
    SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n12/05/2024\r\n"));
    EXPECT_EQ(text(e), "First\r\n12/05/2024\r\n");
    EXPECT_EQ(SendMessageA(e, WM_GETTEXTLENGTH, 0, 0), 19);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{19}, DWORD{19}));
    EXPECT_TRUE(SendMessageA(e, EM_SCROLLCARET, 0, 0));
    // The undo buffer still holds the change before the append, not the append.
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageA(e, EM_UNDO, 0, 0));
    EXPECT_EQ(text(e), "first");
    EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
    SendMessageA(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, LinesOfAMultiLineText) {
    HWND e = edit(ES_MULTILINE, "ab\r\ncdef\r\n\r\ng");
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
    struct Case {
        int line, index, length;
    };
    for (Case c : {Case{0, 0, 2}, Case{1, 4, 4}, Case{2, 10, 0}, Case{3, 12, 1}}) {
        EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0), c.index) << c.line;
        EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, static_cast<WPARAM>(c.index), 0), c.length) << c.line;
        EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, static_cast<WPARAM>(c.index), 0), c.line) << c.line;
    }
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 4, 0), -1);
    // EM_GETLINE takes the buffer size from the buffer's first word. With 3 there, only "cde" of
    // "cdef" is copied and no null is added, hence the explicit length in the comparison.
    char buf[16] = {};
    *reinterpret_cast<WORD*>(buf) = 3;
    EXPECT_EQ(SendMessageA(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    SendMessageA(e, EM_SETSEL, 5, 5);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 4);
}

TEST_F(EditTest, TypingSelectingAndTheClipboard) {
    HWND e = edit();
    SetFocus(e);
    clearNotes();
    type("hello world");
    EXPECT_EQ(text(e), "hello world");
    auto codes = commandCodes(3);
    // One EN_CHANGE for each of the 11 characters typed.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 11);
    // Ctrl+Left goes back a word; Shift+End selects to the end.
    key(VK_CONTROL, true);
    press(VK_LEFT);
    key(VK_CONTROL, false);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{6}, DWORD{6}));
    key(VK_SHIFT, true);
    press(VK_END);
    key(VK_SHIFT, false);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{6}, DWORD{11}));
    SendMessageA(e, WM_CUT, 0, 0);
    EXPECT_EQ(backend.clipboardText(), "world");
    EXPECT_EQ(text(e), "hello ");
    // Home puts the caret at 0, so the paste goes in front of "hello " and leaves the caret at 5.
    // The backspace then removes the "d".
    press(VK_HOME);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text(e), "worldhello ");
    type("\b");
    EXPECT_EQ(text(e), "worlhello ");
    // Undo is one level and swaps, so a second undo redoes.
    SendMessageA(e, EM_UNDO, 0, 0);
    EXPECT_EQ(text(e), "worldhello ");
    SendMessageA(e, EM_UNDO, 0, 0);
    EXPECT_EQ(text(e), "worlhello ");
    // A single line keeps no line break from the clipboard.
    backend.setClipboardText("one\ntwo");
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text(e), "one");
}

TEST_F(EditTest, LimitReadOnlyAndPassword) {
    HWND e = edit();
    SetFocus(e);
    SendMessageA(e, EM_LIMITTEXT, 4, 0);
    clearNotes();
    type("abcdef");
    EXPECT_EQ(text(e), "abcd");
    auto codes = commandCodes(3);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
    // Everything is selected before typing, so a letter that got through would replace the whole
    // text and be noticed.
    SendMessageA(e, EM_SETREADONLY, TRUE, 0);
    SendMessageA(e, EM_SETSEL, 0, -1);
    type("x");
    EXPECT_EQ(text(e), "abcd");
    HWND p = control("Edit", "secret", ES_PASSWORD, RECT{10, 50, 200, 70}, 4);
    EXPECT_EQ(SendMessageA(p, EM_GETPASSWORDCHAR, 0, 0), '*');
    SendMessageA(p, EM_SETSEL, 0, -1);
    // A known clipboard text shows whether the copy below wrote anything.
    backend.setClipboardText("kept");
    SendMessageA(p, WM_COPY, 0, 0);
    EXPECT_EQ(backend.clipboardText(), "kept"); // a password is never copied out
    EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0) & (DLGC_HASSETSEL | DLGC_WANTCHARS), DLGC_HASSETSEL | DLGC_WANTCHARS);
}

TEST_F(EditTest, MouseSelectsAndTheCaretFollows) {
    HWND e = edit(ES_AUTOHSCROLL, "abcdefgh");
    idle();
    // Index 8 is the position just after the last character. The x coordinate is a signed 16-bit
    // value in the low word, so it goes through short before widening.
    POINT end = {static_cast<LONG>(static_cast<short>(LOWORD(SendMessageA(e, EM_POSFROMCHAR, 8, 0)))), 10};
    POINT start{1, 10};
    ClientToScreen(e, &start);
    ClientToScreen(e, &end);
    queueMouse(pl::InputEvent::Kind::MouseMove, start);
    queueMouse(pl::InputEvent::Kind::MouseDown, start);
    queueMouse(pl::InputEvent::Kind::MouseMove, end);
    queueMouse(pl::InputEvent::Kind::MouseUp, end);
    run();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(sel(e), std::make_pair(DWORD{0}, DWORD{8}));
    POINT caret;
    // GetCaretPos and EM_POSFROMCHAR both use client coordinates, so they compare directly.
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, static_cast<short>(LOWORD(SendMessageA(e, EM_POSFROMCHAR, 8, 0))));
}

} // namespace
