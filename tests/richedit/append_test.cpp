#include "richedit_fixture.h"

namespace {

// The line append the toolbar's Date command and the drop-down reports use: the empty selection
// past the end, a replacement that keeps out of the undo history, the caret after it, scrolled in.
void AppendLine(HWND edit, const char* line) {
    auto n = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(n + 1), n + 1);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
    auto m = static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(m + 1), m + 1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

TEST_F(RichEditTest, DateAppendGoesToTheEndWhateverTheSelectionAndEndsTheUndoHistory) {
    make();
    type("Hello world");
    // The user selects a word in the middle; the append must not replace it.
    setSel(6, 11);
    AppendLine(edit, "01/17/02\n");
    EXPECT_EQ(text(), "Hello world01/17/02\r");
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 20);
    CHARRANGE s = sel();
    EXPECT_EQ(s.cpMin, 20);
    EXPECT_EQ(s.cpMax, 20);
    // The typing before the append is out of reach of Undo; typing after it is undone alone.
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    type("more");
    ASSERT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    while (SendMessageA(edit, EM_CANUNDO, 0, 0))
        ASSERT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(text(), "Hello world01/17/02\r");
}

TEST_F(RichEditTest, AppendLinesOneAfterAnother) {
    make();
    AppendLine(edit, "CMyTreeCtrl::Selection = \"Apples\"\r\n");
    AppendLine(edit, "01/17/02\n");
    EXPECT_EQ(text(), "CMyTreeCtrl::Selection = \"Apples\"\r01/17/02\r");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

TEST_F(RichEditTest, AppendScrollsTheCaretIntoViewOfALongDocument) {
    make(kMultiline, RECT{10, 10, 310, 110});
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "line " + std::to_string(i) + "\r";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(many.c_str()));
    setSel(0, 0);
    idle();
    POINT top{};
    SendMessageA(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&top));
    EXPECT_EQ(top.y, 0);
    AppendLine(edit, "01/17/02\n");
    POINT after{};
    SendMessageA(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&after));
    EXPECT_GT(after.y, 0);
    // The caret's line is inside the client area.
    POINTL caret{};
    SendMessageA(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), sel().cpMin);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_GE(caret.y, 0);
    EXPECT_LT(caret.y, client.bottom);
}

} // namespace
