// The menu loop by keyboard: Alt, F10 and Alt+mnemonic start it; arrows, Enter, Esc and
// mnemonics move through it.
#include "menu_fixture.h"

#include "platform/win/gdi/syscolors.h"

namespace {

// One row of the table. {{'E', true}, {-'c', false}} with kEditCopy means: press Alt+E, type c,
// and expect exactly the Copy command.
struct KeyCase {
    const char* name;
    std::vector<std::pair<int, bool>> keys; // (vk, with Alt) in order; -'c' types the character c
    UINT command;                           // 0: nothing chosen
};

class MenuKeyboardTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyboardTest, KeysChooseTheExpectedCommand) {
    HWND f = frame(docMenu());
    SetFocus(f);
    // Virtual key codes are positive, so a negative value can stand for a typed character: -'c' is
    // -99, and negating it gives 99, the letter c again.
    for (const auto& [vk, alt] : GetParam().keys) {
        if (alt) queueAlt(vk);
        else if (vk < 0) queueText(std::string(1, static_cast<char>(-vk)));
        else if (vk == VK_MENU) queuePress(VK_MENU);
        else queuePress(vk);
    }
    // All keys are queued beforehand and there are no steps, so a menu still waiting after the
    // last key fails the run. Each case therefore has to close its own menu.
    run();
    if (GetParam().command) {
        // Comparing the whole list also catches a command that was sent twice.
        EXPECT_EQ(commands(), std::vector<UINT>{GetParam().command});
    } else {
        EXPECT_TRUE(commands().empty());
    }
    EXPECT_EQ(popupWindow(), nullptr);
    // Every loop that was entered must also have been left, whether or not a command was chosen.
    EXPECT_EQ(notesOf(WM_ENTERMENULOOP).size(), notesOf(WM_EXITMENULOOP).size());
}

// In Edit, entry 0 is Undo, 1 a separator and 2 Cut, so one Down from Undo lands on Cut. In File,
// Up from the first entry wraps to Exit and a second Up reaches the greyed recent file; Enter
// leaves the menu open there, hence the two Escs that follow. The lambda names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyboardTest,
    ::testing::Values(
        KeyCase{"AltThenDownOpensFileAtItsFirstEntry", {{VK_MENU, false}, {VK_DOWN, false}, {VK_RETURN, false}}, kFileNew},
        KeyCase{"AltDownDownEnter", {{VK_MENU, false}, {VK_DOWN, false}, {VK_DOWN, false}, {VK_RETURN, false}}, kFileOpen},
        KeyCase{"F10RightDownEnterIsEditUndo", {{VK_F10, false}, {VK_RIGHT, false}, {VK_DOWN, false}, {VK_RETURN, false}}, kEditUndo},
        KeyCase{"AltEOpensEditWithUndoSelected", {{'E', true}, {VK_RETURN, false}}, kEditUndo},
        KeyCase{"UpFromTheTopWrapsToExit", {{'F', true}, {VK_UP, false}, {VK_RETURN, false}}, kAppExit},
        KeyCase{"DownSkipsTheSeparator", {{'E', true}, {VK_DOWN, false}, {VK_RETURN, false}}, kEditCut},
        KeyCase{"MnemonicInAPopupChooses", {{'E', true}, {-'c', false}}, kEditCopy},
        KeyCase{"RightThenLeftComesBack", {{'F', true}, {VK_RIGHT, false}, {VK_LEFT, false}, {VK_RETURN, false}}, kFileNew},
        KeyCase{"EscTwiceCancels", {{'F', true}, {VK_ESCAPE, false}, {VK_ESCAPE, false}}, 0},
        KeyCase{"AltAgainCloses", {{VK_MENU, false}, {VK_MENU, false}}, 0},
        KeyCase{"EnterOnGreyedRecentFileDoesNothing",
                {{'F', true}, {VK_UP, false}, {VK_UP, false}, {VK_RETURN, false}, {VK_ESCAPE, false}, {VK_ESCAPE, false}}, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class MenuKeysTest : public MenuTest {};

TEST_F(MenuKeysTest, AltAloneSelectsTheFirstBarItemWithoutOpeningIt) {
    HWND f = frame(docMenu());
    SetFocus(f);
    queuePress(VK_MENU);
    // This step runs at the loop's first wait after the Alt press, while the bar is active and no
    // pop-up is open.
    run({[&] {
        EXPECT_EQ(popupWindow(), nullptr);
        EXPECT_TRUE(notesOf(WM_INITMENUPOPUP).empty());
        const auto sel = notesOf(WM_MENUSELECT);
        // Fatal, because the lines below index the first element.
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(LOWORD(sel[0].wParam), 0) << "the File pop-up, by index";
        // MF_POPUP in the high word says that the low word is an index and not a command id.
        EXPECT_TRUE(HIWORD(sel[0].wParam) & MF_POPUP);
        EXPECT_EQ(reinterpret_cast<HMENU>(sel[0].lParam), GetMenu(f));
        const RECT file = barItem(f, 0);
        EXPECT_EQ(pixel(file.left, file.top), GetSysColor(COLOR_3DHILIGHT)) << "drawn raised";
        // One Esc is enough here, since only the bar is active; with an open pop-up it takes two.
        queuePress(VK_ESCAPE);
    }});
    EXPECT_EQ(notesOf(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(MenuKeysTest, MnemonicThatMatchesNothingAsksTheFrame) {
    HWND f = frame(docMenu());
    SetFocus(f);
    queueAlt('F');
    // No entry of the File pop-up has q as its mnemonic, so the loop has to ask the frame with
    // WM_MENUCHAR.
    queueText("q");
    run({[&] {
        const auto chars = notesOf(WM_MENUCHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(LOWORD(chars[0].wParam), 'q');
        // The high word tells the frame that the character was typed in a pop-up.
        EXPECT_TRUE(HIWORD(chars[0].wParam) & MF_POPUP);
        EXPECT_TRUE(popupWindow()) << "the frame's answer 0 leaves the menu open";
        // The first Esc closes the pop-up and the second leaves the bar; without both, run() would
        // report a loop still waiting.
        queuePress(VK_ESCAPE);
        queuePress(VK_ESCAPE);
    }});
}

} // namespace
