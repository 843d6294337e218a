// TrackPopupMenu and the system menu.
#include "menu_fixture.h"

namespace {

// Every test here fills steps_ before it calls TrackPopupMenu, because that call runs its own loop
// and returns only when the menu closes; the steps supply the input that closes it.
class TrackPopupTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        f = frame(docMenu());
        popup = CreatePopupMenu();
        AppendMenuA(popup, MF_STRING, 501, "&First");
        AppendMenuA(popup, MF_STRING, 502, "&Second");
    }
    HWND f = nullptr;
    HMENU popup = nullptr;
};

TEST_F(TrackPopupTest, ReturnCmdGivesTheChoiceAndPostsNothing) {
    UINT got = 0;
    steps_ = {[&] { queueClick(centre(popupItem(popup, 1))); }};
    got = static_cast<UINT>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD, 100, 120, 0, f, nullptr));
    // Draining the queue first makes the empty commands() below meaningful: a posted WM_COMMAND
    // would have arrived by then.
    pl::RunUntilIdle();
    EXPECT_EQ(got, 502u);
    EXPECT_TRUE(commands().empty());
    const auto enter = notesOf(WM_ENTERMENULOOP);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].wParam, static_cast<WPARAM>(TRUE)) << "started by TrackPopupMenu";
    EXPECT_EQ(notesOf(WM_INITMENUPOPUP).size(), 1u);
}

TEST_F(TrackPopupTest, WithoutReturnCmdTheCommandIsPostedAndTheMenuStartsAtThePoint) {
    steps_ = {[&] {
        RECT wr;
        GetWindowRect(popupWindow(), &wr);
        EXPECT_EQ(wr.left, 100);
        EXPECT_EQ(wr.top, 120);
        // The menu opens with nothing selected, so one Down reaches the first item, 501, and not
        // the second.
        queuePress(VK_DOWN);
        queuePress(VK_RETURN);
    }};
    // Without TPM_RETURNCMD the result only says that it worked; the id comes later as a posted
    // WM_COMMAND.
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN, 100, 120, 0, f, nullptr));
    pl::RunUntilIdle();
    EXPECT_EQ(commands(), std::vector<UINT>{501u});
}

TEST_F(TrackPopupTest, NoNotifySendsNoMenuMessagesAndTheScreenEdgeKeepsItInside) {
    steps_ = {[&] {
        RECT wr;
        GetWindowRect(popupWindow(), &wr);
        EXPECT_LE(wr.right, 800);
        EXPECT_LE(wr.bottom, 600);
        queuePress(VK_ESCAPE);
    }};
    // From (790, 595) only 10 by 5 pixels remain to the limits of 800 and 600, so the menu has to
    // move to fit. Escape chooses nothing, hence 0.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, 790, 595, 0, f, nullptr), 0);
    pl::RunUntilIdle();
    EXPECT_TRUE(notesOf(WM_INITMENUPOPUP).empty());
    EXPECT_TRUE(notesOf(WM_MENUSELECT).empty());
    EXPECT_TRUE(notesOf(WM_ENTERMENULOOP).empty());
}

TEST_F(TrackPopupTest, RightButtonChoosesOnlyWithRightButtonFlag) {
    // The right click must not choose here; the Escape of the second step ends the loop with 0.
    steps_ = {[&] { queueClick(centre(popupItem(popup, 0)), 1); }, [&] { queuePress(VK_ESCAPE); }};
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 50, 50, 0, f, nullptr), 0);
    steps_ = {[&] { queueClick(centre(popupItem(popup, 0)), 1); }};
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 50, 50, 0, f, nullptr), 501);
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, f, nullptr)) << "no menu, no loop";
}

TEST_F(TrackPopupTest, SystemMenuHasTheWindowCommandsInTheirState) {
    HMENU sys = GetSystemMenu(f, FALSE);
    ASSERT_TRUE(sys);
    EXPECT_EQ(GetSystemMenu(f, FALSE), sys) << "made once";
    // The 0 is the separator, which has no command.
    const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    ASSERT_EQ(GetMenuItemCount(sys), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(sys, i), ids[i]) << i;
    char text[32];
    GetMenuStringA(sys, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Close\tAlt+F4");
    // Alt+Space goes to the window with the focus, so f needs it before the keys are queued.
    SetFocus(f);
    queueKey(VK_MENU, true);
    queuePress(VK_SPACE);
    queueKey(VK_MENU, false);
    run({[&] {
        const auto popups = notesOf(WM_INITMENUPOPUP);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), sys);
        EXPECT_EQ(HIWORD(popups[0].lParam), 1) << "the system menu flag";
        EXPECT_TRUE(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED) << "a normal window has nothing to restore";
        EXPECT_FALSE(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
        queueText("c"); // &Close
    }});
    const auto sys_commands = notesOf(WM_SYSCOMMAND);
    // Other system commands may be noted as well, such as the one that opens the menu from the
    // keyboard, so SC_CLOSE is searched for and not counted.
    bool closed = false;
    for (const Note& n : sys_commands) closed |= n.wParam == SC_CLOSE;
    EXPECT_TRUE(closed);
    // TRUE puts the default menu back and returns null. It stays last, as sys is no longer valid
    // after it.
    EXPECT_EQ(GetSystemMenu(f, TRUE), nullptr);
}

} // namespace
