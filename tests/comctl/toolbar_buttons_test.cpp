// The toolbar's button records and states: TB_GETBUTTON, TB_SETSTATE and their kin.
#include <cstring>

#include "comctl_fixture.h"

namespace {

// Drives a small toolbar through its messages and reads back its button records, states, positions
// and bar-wide settings. SetUp builds the same four items for each test, and get() fetches a
// record by index to confirm what a message changed. Many messages name a button by command id
// while others use its index, so the tests depend on the order in which SetUp adds the items.
// Unknown ids and bad indexes are tried as well, to pin down the failure answers.
class ToolbarButtonsTest : public ComctlTest {
protected:
    void SetUp() override {
        ComctlTest::SetUp();
        parent = parentWindow();
        // The order gives index 0 command 100, index 1 the separator, index 2 the check button 101
        // and index 3 the drop-down button 102.
        tb = toolbar(parent, TBSTYLE_FLAT,
                     {button(100, 0), separator(), button(101, 1, TBSTYLE_CHECK),
                      button(102, 2, TBSTYLE_DROPDOWN)});
    }
    TBBUTTON get(int index) {
        TBBUTTON b;
        // The filler byte makes a field that the control leaves unwritten stand out, where zeros
        // could pass for a real value.
        std::memset(&b, 0xCD, sizeof b);
        EXPECT_TRUE(SendMessageA(tb, TB_GETBUTTON, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(&b)));
        return b;
    }
    HWND parent = nullptr;
    HWND tb = nullptr;
};

TEST_F(ToolbarButtonsTest, RecordLayoutIsThePlatforms) {
    // Two 4-byte integers put the state at byte 8 and the style at byte 9. Padding then brings
    // dwData to a pointer boundary, whatever the pointer size.
    EXPECT_EQ(offsetof(TBBUTTON, iBitmap), 0u);
    EXPECT_EQ(offsetof(TBBUTTON, idCommand), 4u);
    EXPECT_EQ(offsetof(TBBUTTON, fsState), 8u);
    EXPECT_EQ(offsetof(TBBUTTON, fsStyle), 9u);
    EXPECT_EQ(offsetof(TBBUTTON, dwData) % sizeof(void*), 0u);
    // These messages count from WM_USER, which is 1024, so TB_GETBUTTON is 1024 + 23 = 1047.
    EXPECT_EQ(TB_GETBUTTON, 1047u);
    EXPECT_EQ(TB_BUTTONCOUNT, 1048u);
    EXPECT_EQ(TB_GETITEMRECT, 1053u);
    EXPECT_EQ(TB_GETIMAGELIST, 1073u);
    EXPECT_EQ(TB_GETHOTITEM, 1095u);
    EXPECT_EQ(SB_SETMINHEIGHT, 0x0408u);
}

TEST_F(ToolbarButtonsTest, GetButtonGivesWhatWasAdded) {
    EXPECT_EQ(SendMessageA(tb, TB_BUTTONCOUNT, 0, 0), 4);
    TBBUTTON b = get(3);
    EXPECT_EQ(b.iBitmap, 2);
    EXPECT_EQ(b.idCommand, 102);
    EXPECT_EQ(b.fsState, TBSTATE_ENABLED);
    EXPECT_EQ(b.fsStyle, TBSTYLE_DROPDOWN);
    TBBUTTON sep = get(1);
    EXPECT_EQ(sep.fsStyle, TBSTYLE_SEP);
    EXPECT_EQ(sep.idCommand, 0);
    TBBUTTON out{};
    // Four items have indexes 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(SendMessageA(tb, TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&out)));
}

TEST_F(ToolbarButtonsTest, SetStateRoundTripsThroughGetButton) {
    // The list includes mixes such as checked with indeterminate but not enabled, because the byte
    // must come back as given, with no bit adjusted.
    const BYTE states[] = {0,
                           TBSTATE_ENABLED | TBSTATE_CHECKED,
                           TBSTATE_ENABLED | TBSTATE_INDETERMINATE,
                           TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
                           TBSTATE_ENABLED | TBSTATE_PRESSED,
                           TBSTATE_ENABLED | TBSTATE_WRAP};
    for (BYTE s : states) {
        SCOPED_TRACE(static_cast<int>(s));
        // The message finds the button by command 102 and takes the state from the low word of
        // lParam; get(3) below reads the same button by index.
        EXPECT_TRUE(SendMessageA(tb, TB_SETSTATE, 102, MAKELONG(s, 0)));
        EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 102, 0), s);
        TBBUTTON b = get(3);
        EXPECT_EQ(b.fsState, s);
        EXPECT_EQ(b.fsStyle, TBSTYLE_DROPDOWN); // the style byte is untouched
        EXPECT_EQ(b.idCommand, 102);
    }
    EXPECT_FALSE(SendMessageA(tb, TB_SETSTATE, 999, MAKELONG(TBSTATE_ENABLED, 0)));
    // An unknown command answers -1, which differs from 0, a valid state with no bit set.
    EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 999, 0), -1);
}

TEST_F(ToolbarButtonsTest, StateMessagesSetAndTestOneBit) {
    // One row pairs a setter with the message that tests it and the state bit both work on.
    struct Case {
        UINT set, test;
        BYTE bit;
    } cases[] = {
        {TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBSTATE_CHECKED},
        {TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBSTATE_PRESSED},
        {TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBSTATE_HIDDEN},
        {TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE, TBSTATE_INDETERMINATE},
        {TB_MARKBUTTON, TB_ISBUTTONHIGHLIGHTED, TBSTATE_MARKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_FALSE(SendMessageA(tb, c.test, 101, 0));
        EXPECT_TRUE(SendMessageA(tb, c.set, 101, MAKELONG(TRUE, 0)));
        EXPECT_TRUE(SendMessageA(tb, c.test, 101, 0));
        // The whole byte is compared, so a setter that disturbed another bit would show up here.
        EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 101, 0), TBSTATE_ENABLED | c.bit);
        EXPECT_TRUE(SendMessageA(tb, c.set, 101, MAKELONG(FALSE, 0)));
        EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 101, 0), TBSTATE_ENABLED);
        EXPECT_FALSE(SendMessageA(tb, c.set, 555, MAKELONG(TRUE, 0)));
    }
    EXPECT_TRUE(SendMessageA(tb, TB_ISBUTTONENABLED, 101, 0));
    // The enabled bit is tried apart from the table because it starts out set, while the table
    // expects its bits to start clear.
    SendMessageA(tb, TB_ENABLEBUTTON, 101, MAKELONG(FALSE, 0));
    EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONENABLED, 101, 0));
    EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 101, 0), 0);
}

TEST_F(ToolbarButtonsTest, InsertDeleteAndCommandToIndex) {
    TBBUTTON b = button(200, 7);
    // Here wParam is the index to insert before. The new button takes 1, the separator moves to 2,
    // and command 102 goes from 3 to 4.
    EXPECT_TRUE(SendMessageA(tb, TB_INSERTBUTTON, 1, reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(SendMessageA(tb, TB_BUTTONCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, 200, 0), 1);
    EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, 102, 0), 4);
    RECT r = itemRect(tb, 1);
    // Buttons are 23 wide and touch each other, so the second spans 23 to 46.
    EXPECT_EQ(r.left, 23);
    EXPECT_EQ(r.right, 46);

    // Deleting also goes by index. Command 100 leaves, and the later buttons move down one index
    // and to the left.
    EXPECT_TRUE(SendMessageA(tb, TB_DELETEBUTTON, 0, 0));
    EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, 200, 0), 0);
    EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, 100, 0), -1);
    EXPECT_EQ(itemRect(tb, 0).left, 0);
    EXPECT_FALSE(SendMessageA(tb, TB_DELETEBUTTON, 10, 0));
    // Past the end appends.
    TBBUTTON last = button(300, 1);
    // Four items remain after the delete, so the appended one gets index 4.
    EXPECT_TRUE(SendMessageA(tb, TB_INSERTBUTTON, 99, reinterpret_cast<LPARAM>(&last)));
    EXPECT_EQ(SendMessageA(tb, TB_COMMANDTOINDEX, 300, 0), 4);
}

TEST_F(ToolbarButtonsTest, ButtonInfoReadsAndWritesByCommandOrIndex) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_COMMAND | TBIF_IMAGE | TBIF_STATE | TBIF_STYLE | TBIF_SIZE | TBIF_LPARAM;
    // Without TBIF_BYINDEX wParam is a command id. The answer on success is the button's index,
    // here 3.
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONINFO, 102, reinterpret_cast<LPARAM>(&info)), 3);
    EXPECT_EQ(info.idCommand, 102);
    EXPECT_EQ(info.iImage, 2);
    EXPECT_EQ(info.fsState, TBSTATE_ENABLED);
    EXPECT_EQ(info.fsStyle, TBSTYLE_DROPDOWN);
    EXPECT_EQ(info.cx, 23);

    TBBUTTONINFOA change{};
    change.cbSize = sizeof change;
    // Only the fields named in the mask are written. The command and state are not among them, so
    // their zeros in this record do no harm.
    change.dwMask = TBIF_IMAGE | TBIF_SIZE | TBIF_LPARAM | TBIF_TEXT;
    change.iImage = 9;
    change.cx = 40;
    change.lParam = 0x1234;
    change.pszText = const_cast<char*>("Undo");
    EXPECT_TRUE(SendMessageA(tb, TB_SETBUTTONINFO, 101, reinterpret_cast<LPARAM>(&change)));
    EXPECT_EQ(get(2).iBitmap, 9);
    EXPECT_EQ(get(2).dwData, 0x1234u);
    // The set width of 40 replaces the usual 23, and the next button moves along so that it still
    // starts where this one ends.
    EXPECT_EQ(itemRect(tb, 2).right - itemRect(tb, 2).left, 40);
    EXPECT_EQ(itemRect(tb, 3).left, itemRect(tb, 2).right);

    char text[16] = {};
    TBBUTTONINFOA byIndex{};
    byIndex.cbSize = sizeof byIndex;
    // With TBIF_BYINDEX the 2 passed below is an index, and it leads back to command 101 and the
    // text just set.
    byIndex.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_TEXT;
    byIndex.pszText = text;
    byIndex.cchText = sizeof text;
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONINFO, 2, reinterpret_cast<LPARAM>(&byIndex)), 2);
    EXPECT_EQ(byIndex.idCommand, 101);
    EXPECT_STREQ(text, "Undo");

    TBBUTTONINFOA bad = byIndex;
    bad.cbSize = 4; // a record of the wrong size is refused
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONINFO, 2, reinterpret_cast<LPARAM>(&bad)), -1);
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONINFO, 777, reinterpret_cast<LPARAM>(&info)), -1);
}

TEST_F(ToolbarButtonsTest, BarWideSettersAnswerTheOldValue) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    // No list was set before, so the old value is 0. Setting 0 later hands the list back, which
    // lets the test destroy it while the bar no longer uses it.
    EXPECT_EQ(SendMessageA(tb, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)), 0);
    EXPECT_EQ(SendMessageA(tb, TB_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(list));
    EXPECT_EQ(SendMessageA(tb, TB_SETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(list));
    ImageList_Destroy(list);

    // A mask of 0 in wParam means that all the extended style bits in lParam apply.
    EXPECT_EQ(SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS), 0);
    EXPECT_EQ(SendMessageA(tb, TB_GETEXTENDEDSTYLE, 0, 0), TBSTYLE_EX_DRAWDDARROWS);
    // This changes the window that gets the notifications and answers the previous one, so the
    // second call answers 0 and puts the parent back.
    EXPECT_EQ(SendMessageA(tb, TB_SETPARENT, 0, 0), reinterpret_cast<LRESULT>(parent));
    EXPECT_EQ(SendMessageA(tb, TB_SETPARENT, reinterpret_cast<WPARAM>(parent), 0), 0);

    DWORD style = static_cast<DWORD>(SendMessageA(tb, TB_GETSTYLE, 0, 0));
    EXPECT_TRUE(style & TBSTYLE_FLAT);
    SendMessageA(tb, TB_SETSTYLE, 0, static_cast<LPARAM>(style & ~TBSTYLE_FLAT));
    EXPECT_FALSE(GetWindowLongA(tb, GWL_STYLE) & TBSTYLE_FLAT);
}

TEST_F(ToolbarButtonsTest, AddBitmapFillsAnImageListOfItsOwn) {
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
    ReleaseDC(nullptr, screen);
    // With no module instance, the second field is a bitmap handle instead of a resource id.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
    // The answer is the index of the first image added. The strip of 32 by 16 holds two images, so
    // the second add starts at 2.
    EXPECT_EQ(SendMessageA(tb, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 0);
    HIMAGELIST list = reinterpret_cast<HIMAGELIST>(SendMessageA(tb, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(SendMessageA(tb, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 2);
    DeleteObject(strip);
}

} // namespace
