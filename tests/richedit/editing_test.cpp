/*
 * Drives a rich edit control with window messages and key presses, then reads back its text,
 * selection, line numbers and notifications. Each test begins with make, optionally passing a
 * style, a rectangle and starting text, and the later steps build on the text and caret the
 * earlier ones left. Positions count UTF-16 units and a paragraph break is the single unit "\r",
 * while the text itself passes through as UTF-8. Expected numbers therefore follow from the
 * literal strings, except where font metrics matter, and there the checks only compare.
 */
#include "richedit_fixture.h"

namespace {

TEST_F(RichEditTest, TypingAndBackspace) {
    make();
    type("ab");
    EXPECT_EQ(text(), "ab");
    press(VK_BACK);
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(sel().cpMin, 1);
    EXPECT_EQ(sel().cpMax, 1);
    press(VK_BACK);
    press(VK_BACK); // at the start: nothing more to delete
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(RichEditTest, EnterMakesAParagraphAndTabIsACharacter) {
    make();
    type("one");
    press(VK_RETURN);
    type("two");
    press(VK_TAB);
    type("x");
    EXPECT_EQ(text(), "one\rtwo\tx");
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 9);
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
    // The text is one, break, two, tab, x at positions 0 to 8, so the second line starts at 4,
    // after the break at 3.
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 4);
    // EM_LINELENGTH takes a character position, not a line number: 5 lies in "two\tx", which is 5
    // long.
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 5, 0), 5);
    // The break at 3 still belongs to the line it ends; position 4 is the first on the next.
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, 3), 0);
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, 4), 1);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 2, 0), -1);
}

// The length questions count in the unit each asks for: UTF-8 bytes, UTF-16 characters or
// bytes, with or without "\r\n" for each paragraph break.
TEST_F(RichEditTest, TextLengthsInEachUnit) {
    make(kMultiline, RECT{10, 10, 410, 210}, "a\xC3\xA9\r\xE2\x82\xAC"); // a, é, break, €
    // UTF-8 bytes: 1 for a, 2 for é, 1 for the break and 3 for €, 7 in all. In UTF-16 the same
    // text is 4 units or 8 bytes, and GTL_USECRLF adds one more unit for the single break: 5 units
    // or 10 bytes.
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 7);
    struct Case {
        DWORD flags;
        UINT codepage;
        LRESULT length;
    } cases[] = {
        {GTL_NUMCHARS, 1200, 4},
        {GTL_NUMCHARS | GTL_USECRLF, 1200, 5},
        {GTL_DEFAULT, 0, 4},
        {GTL_NUMBYTES, 0, 7},
        {GTL_NUMBYTES | GTL_USECRLF, 0, 8},
        {GTL_NUMBYTES, 1200, 8},
        {GTL_NUMBYTES | GTL_USECRLF, 1200, 10},
    };
    for (const Case& c : cases) {
        GETTEXTLENGTHEX gl{c.flags, c.codepage};
        EXPECT_EQ(SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0), c.length)
            << "flags " << c.flags << ", code page " << c.codepage;
    }
}

// Ctrl+I, Ctrl+M and Ctrl+J make the characters of Tab and Enter; they are no typing, and the
// selection stays. Tab and Enter themselves still type, with Ctrl too.
TEST_F(RichEditTest, CtrlLettersOfTabAndEnterTypeNothing) {
    struct Case {
        int vk;
        const char* after;
    } cases[] = {{'I', "one two"}, {'M', "one two"}, {'J', "one two"},
                 {VK_TAB, "one \t"}, {VK_RETURN, "one \r"}};
    for (const Case& c : cases) {
        // A fresh control for each key, because Tab and Enter replace the selected "two" and the
        // next case needs the full text again.
        make();
        type("one two");
        setSel(4, 7);
        pressWith(VK_CONTROL, c.vk);
        EXPECT_EQ(text(), c.after) << "key " << c.vk;
    }
}

TEST_F(RichEditTest, DeleteKeyAndTypingOverASelection) {
    make(kMultiline, RECT{10, 10, 410, 210}, "abcdef");
    setSel(1, 1);
    press(VK_DELETE);
    // With no selection, Delete takes the character after the caret, here b. Next, X replaces
    // "cd", and Backspace over a selection removes just that selection, "aX".
    EXPECT_EQ(text(), "acdef");
    setSel(1, 3);
    type("X");
    EXPECT_EQ(text(), "aXef");
    setSel(0, 2);
    press(VK_BACK);
    EXPECT_EQ(text(), "ef");
}

TEST_F(RichEditTest, SetSelClampsAndMinusOneMeans) {
    make(kMultiline, RECT{10, 10, 410, 210}, "hello");
    struct Case {
        LONG start, end, min, max;
    };
    // An end of -1 means the end of the text, a reversed pair such as 4,2 is put in order, and
    // anything past the 5 characters is cut to 5, so 6,6 becomes a caret at the end.
    const Case cases[] = {{0, -1, 0, 5}, {1, 3, 1, 3},   {4, 2, 2, 4},
                          {6, 6, 5, 5},  {2, 100, 2, 5}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        setSel(c.start, c.end);
        CHARRANGE s = sel();
        EXPECT_EQ(s.cpMin, c.min) << c.start << "," << c.end;
        EXPECT_EQ(s.cpMax, c.max) << c.start << "," << c.end;
    }
    // A start of -1 leaves no selection, the caret where it was.
    setSel(1, 4);
    // The caret was at 4, the end of the range just set, so both ends collapse there.
    setSel(-1, 0);
    EXPECT_EQ(sel().cpMin, 4);
    EXPECT_EQ(sel().cpMax, 4);
    DWORD a = 0, b = 0;
    EXPECT_EQ(
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)),
        MAKELRESULT(4, 4));
    // EM_EXSETSEL takes the same ranges.
    CHARRANGE all{0, -1};
    // The result is the end actually selected, 5, and not the -1 passed in.
    EXPECT_EQ(SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all)), 5);
    EXPECT_EQ(sel().cpMin, 0);
    EXPECT_EQ(sel().cpMax, 5);
}

TEST_F(RichEditTest, ShiftArrowsExtendAndArrowsCollapse) {
    make(kMultiline, RECT{10, 10, 410, 210}, "alpha beta gamma");
    setSel(6, 6);
    pressWith(VK_SHIFT, VK_RIGHT);
    pressWith(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ(sel().cpMin, 6);
    EXPECT_EQ(sel().cpMax, 8);
    // Shift+Left past the anchor turns the selection around it.
    for (int i = 0; i < 3; ++i)
        pressWith(VK_SHIFT, VK_LEFT);
    // The anchor stays at 6 while the moving end goes 8, 7, 6, 5, so the range is now 5 to 6.
    EXPECT_EQ(sel().cpMin, 5);
    EXPECT_EQ(sel().cpMax, 6);
    press(VK_RIGHT); // collapses to the selection's end
    EXPECT_EQ(sel().cpMin, 6);
    EXPECT_EQ(sel().cpMax, 6);
    // Two modifiers are needed at once, so they are held by hand around the press, and both are
    // let go afterwards so that later keys don't see them down.
    key(VK_SHIFT, true);
    key(VK_CONTROL, true);
    press(VK_RIGHT);
    key(VK_CONTROL, false);
    key(VK_SHIFT, false);
    EXPECT_EQ(sel().cpMin, 6);
    EXPECT_EQ(sel().cpMax, 11); // "beta " up to the next word
    pressWith(VK_SHIFT, VK_END);
    EXPECT_EQ(sel().cpMax, 16);
    // EM_GETSELTEXT is given no buffer size, so the buffer must have room for the selection and
    // its terminating null: 11 bytes here.
    char buffer[32] = {};
    SendMessageA(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "beta gamma");
}

TEST_F(RichEditTest, HomeEndAndTheDocumentsEnds) {
    make(kMultiline, RECT{10, 10, 410, 210}, "first line\rsecond line\rthird");
    struct Case {
        LONG from;
        int modifier, vk;
        LONG to;
    };
    // The lines start at 0, 11 and 23, with breaks at 10 and 22 and the text ending at 28. End
    // stops before the break, at 22. Up on the first line and Down on the last leave the caret in
    // place, and Ctrl+Left from 11 crosses the break to "line" at 6.
    const Case cases[] = {
        {14, 0, VK_HOME, 11},
        {14, 0, VK_END, 22},
        {14, VK_CONTROL, VK_HOME, 0},
        {14, VK_CONTROL, VK_END, 28},
        {3, 0, VK_UP, 3},
        {25, 0, VK_DOWN, 25},
        {14, VK_CONTROL, VK_LEFT, 11},
        {11, VK_CONTROL, VK_LEFT, 6},
        {6, VK_CONTROL, VK_RIGHT, 11},
        {0, VK_CONTROL, VK_RIGHT, 6},
    };
    for (const Case& c : cases) {
        setSel(c.from, c.from);
        if (c.modifier)
            pressWith(c.modifier, c.vk);
        else
            press(c.vk);
        EXPECT_EQ(sel().cpMax, c.to) << "from " << c.from << " key " << c.vk;
        EXPECT_EQ(sel().cpMin, c.to) << "from " << c.from << " key " << c.vk;
    }
    // Up and Down keep to the column they started from, across a shorter line.
    setSel(9, 9); // near the end of "first line"
    press(VK_DOWN);
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel().cpMax), 1);
    // The column reached depends on character widths, so the position is remembered instead of
    // written as a number.
    LONG onSecond = sel().cpMax;
    press(VK_DOWN);
    EXPECT_EQ(sel().cpMax, 28); // "third" is shorter: its end
    press(VK_UP);
    EXPECT_EQ(sel().cpMax, onSecond);
    pressWith(VK_SHIFT, VK_UP);
    // The anchor stays on the second line while the moving end goes up, so the selection spans
    // both lines.
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel().cpMin), 0);
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel().cpMax), 1);
}

TEST_F(RichEditTest, PageDownMovesByAWindowAndScrolls) {
    make(kMultiline, RECT{10, 10, 310, 110});
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "row " + std::to_string(i) + "\r";
    // Sixty rows are far more than a window 100 pixels high can show, so a page down has to
    // scroll.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(many.c_str()));
    setSel(0, 0);
    press(VK_NEXT);
    LONG line = static_cast<LONG>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel().cpMax));
    // How many rows make a page depends on the font, so only a lower bound is checked.
    EXPECT_GT(line, 2);
    EXPECT_GT(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    press(VK_PRIOR);
    EXPECT_EQ(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel().cpMax), 0);
}

TEST_F(RichEditTest, UndoRedoOfTyping) {
    make();
    type("one two");
    EXPECT_FALSE(SendMessageA(edit, EM_CANREDO, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, WM_UNDO, 0, 0));
    // One undo takes back the last word only; the space typed before it stays with "one".
    EXPECT_EQ(text(), "one ");
    EXPECT_TRUE(SendMessageA(edit, EM_CANREDO, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_REDO, 0, 0));
    EXPECT_EQ(text(), "one two");
    // EM_REPLACESEL with its undo flag set is a step of its own.
    setSel(0, 3);
    replaceSel("ONE", true);
    EXPECT_EQ(text(), "ONE two");
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(text(), "one two");
}

TEST_F(RichEditTest, ReadOnlyRefusesTypingButNotTheProgram) {
    make(kMultiline | ES_READONLY, RECT{10, 10, 410, 210}, "fixed");
    // The caret stands at the end so that Backspace would have something to delete if it were let
    // through.
    setSel(5, 5);
    type("x");
    press(VK_BACK);
    EXPECT_EQ(text(), "fixed");
    replaceSel("!", false);
    EXPECT_EQ(text(), "fixed!");
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    type("?");
    EXPECT_EQ(text(), "fixed!?");
}

TEST_F(RichEditTest, LimitHoldsTypingBack) {
    make();
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 3);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    type("abcdef");
    // Typing stops at the limit: the first three characters go in and the rest are dropped.
    EXPECT_EQ(text(), "abc");
    // The program's own text is not held to the limit.
    replaceSel("defg", false);
    EXPECT_EQ(text(), "abcdefg");
}

TEST_F(RichEditTest, ChangeAndSelectionNotifications) {
    make();
    type("a");
    EXPECT_TRUE(told(WM_COMMAND, EN_CHANGE).empty()); // the event mask starts empty
    SendMessageA(edit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    EXPECT_EQ(SendMessageA(edit, EM_GETEVENTMASK, 0, 0), ENM_CHANGE | ENM_SELCHANGE);
    // Recorded notifications pile up, so the list is cleared before each action whose messages are
    // counted.
    told_.clear();
    type("b");
    EXPECT_EQ(told(WM_COMMAND, EN_CHANGE).size(), 1u);
    told_.clear();
    setSel(0, 2);
    auto changes = told(WM_NOTIFY, EN_SELCHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].chrg.cpMin, 0);
    EXPECT_EQ(changes[0].chrg.cpMax, 2);
    // SEL_MULTICHAR comes with SEL_TEXT because the selection, "ab", holds more than one
    // character.
    EXPECT_EQ(SendMessageA(edit, EM_SELECTIONTYPE, 0, 0), SEL_TEXT | SEL_MULTICHAR);
    told_.clear();
    setSel(0, 2); // no change, no notification
    EXPECT_TRUE(told(WM_NOTIFY, EN_SELCHANGE).empty());
}

TEST_F(RichEditTest, TextRangesAndUnicodePositions) {
    make(kMultiline, RECT{10, 10, 410, 210}, "caf\xC3\xA9 \xF0\x9F\x98\x80!");
    // é is one unit, the emoji two: positions count UTF-16 units.
    GETTEXTLENGTHEX chars{GTL_NUMCHARS, 0};
    // Four units for "café", one for the space, two for the emoji at 5 and 6, and one for "!" at 7
    // make 8.
    EXPECT_EQ(SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&chars), 0), 8);
    char buffer[32] = {};
    TEXTRANGEA tr{{5, 8}, buffer};
    // The range is given in UTF-16 units but the result counts bytes copied: 4 for the emoji and 1
    // for "!", without the null.
    EXPECT_EQ(SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr)), 5);
    EXPECT_STREQ(buffer, "\xF0\x9F\x98\x80!");
    // Arrow keys step over a surrogate pair at once.
    setSel(5, 5);
    press(VK_RIGHT);
    EXPECT_EQ(sel().cpMin, 7);
    // Backspace removes both halves of the pair as well; deleting one unit would leave a lone
    // surrogate.
    press(VK_BACK);
    EXPECT_EQ(text(), "caf\xC3\xA9 !");
}

} // namespace
