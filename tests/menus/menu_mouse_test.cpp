// The menu loop by mouse: opening the bar's pop-ups, the menu messages, highlighting, choosing,
// entries the frame adds while a pop-up opens, greyed entries, and closing.
#include "menu_fixture.h"

#include "platform/win/gdi/syscolors.h"

namespace {

// Every test here starts with a visible frame that has the document menu, and with the handles of
// its first two pop-ups, so entries can be named by pop-up and index.
class MenuMouseTest : public MenuTest {
protected:
    void SetUp() override {
        // The base comes first, because the platform and the window class must exist before a
        // frame can be created.
        MenuTest::SetUp();
        f = frame(docMenu());
        edit = GetSubMenu(GetMenu(f), 1);
        file = GetSubMenu(GetMenu(f), 0);
    }
    HWND f = nullptr;
    HMENU edit = nullptr, file = nullptr;
};

TEST_F(MenuMouseTest, ClickOnABarItemOpensItsPopupBelowItAfterTheInitMessages) {
    // Measured before the click, so the pop-up is compared with where the item stood while the
    // menu was closed.
    const RECT item = barItem(f, 1);
    queueClick(centre(item));
    // Kept outside the step so that the handle can be tested again after the menu has closed.
    HWND popup = nullptr;
    run({[&] {
             popup = popupWindow();
             ASSERT_TRUE(popup);
             RECT wr;
             GetWindowRect(popup, &wr);
             EXPECT_EQ(wr.left, item.left);
             EXPECT_EQ(wr.top, item.bottom);
             // Masking and comparing with the same bits demands that both are set and ignores all
             // other style bits.
             EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(popup, GWL_STYLE)) & (WS_POPUP | WS_BORDER),
                       static_cast<DWORD>(WS_POPUP | WS_BORDER));
             EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(popup, GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                       static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
             EXPECT_NE(GetActiveWindow(), popup) << "the menu does not take the activation";
             // The frame holds the mouse capture while the menu is open, so clicks outside the
             // pop-up still reach the loop.
             EXPECT_EQ(GetCapture(), f);
             queuePress(VK_ESCAPE);
             queuePress(VK_ESCAPE);
         }});
    std::vector<UINT> order;
    // Selection and activation messages may fall between the others, so they are left out before
    // the order is compared.
    for (const Note& n : notes)
        if (n.msg != WM_MENUSELECT && n.msg != WM_NCACTIVATE) order.push_back(n.msg);
    // Fatal, since the next lines index the first three entries.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_ENTERMENULOOP));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_INITMENU));
    EXPECT_EQ(order[2], static_cast<UINT>(WM_INITMENUPOPUP));
    const auto init = notesOf(WM_INITMENU);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(init[0].wParam), GetMenu(f));
    const auto popups = notesOf(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), edit);
    EXPECT_EQ(LOWORD(popups[0].lParam), 1) << "index of the pop-up in the bar";
    EXPECT_EQ(HIWORD(popups[0].lParam), 0) << "not the system menu";
    EXPECT_FALSE(IsWindow(popup)) << "the pop-up window goes when the menu closes";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(commands().empty());
    // With selection and activation messages left out, the end of the loop must be the last thing
    // the frame hears.
    EXPECT_EQ(order.back(), static_cast<UINT>(WM_EXITMENULOOP));
}

TEST_F(MenuMouseTest, HighlightingAnEntrySendsMenuSelectWithItsIdAndPaintsIt) {
    queueClick(centre(barItem(f, 1)));
    run({[&] {
             // Forgets the messages from opening the pop-up. The move queued here is handled only
             // after this step returns, so its effect is checked in the next one.
             notes.clear();
             queueMouse(pl::InputEvent::Kind::MouseMove, centre(popupItem(edit, 3))); // &Copy
         },
         [&] {
             const auto sel = notesOf(WM_MENUSELECT);
             ASSERT_FALSE(sel.empty());
             // For an ordinary entry the low word is the command id. The last message is used
             // because one move may cause several.
             EXPECT_EQ(LOWORD(sel.back().wParam), kEditCopy);
             EXPECT_TRUE(HIWORD(sel.back().wParam) & MF_HILITE);
             EXPECT_TRUE(HIWORD(sel.back().wParam) & MF_MOUSESELECT);
             EXPECT_FALSE(HIWORD(sel.back().wParam) & MF_POPUP);
             EXPECT_EQ(reinterpret_cast<HMENU>(sel.back().lParam), edit);
             const RECT r = popupItem(edit, 3);
             // One pixel in from the corner shows the entry's background and not its text.
             EXPECT_EQ(pixel(r.left + 1, r.top + 1), GetSysColor(COLOR_HIGHLIGHT));
             const RECT other = popupItem(edit, 4);
             EXPECT_EQ(pixel(other.left + 1, other.top + 1), GetSysColor(COLOR_MENU));
             screenshot("menus/edit_popup_copy_highlighted.png");
             queuePress(VK_ESCAPE);
             queuePress(VK_ESCAPE);
         }});
    const auto sel = notesOf(WM_MENUSELECT);
    ASSERT_FALSE(sel.empty());
    // A closing menu sends a last WM_MENUSELECT with flags 0xFFFF and a null menu handle.
    EXPECT_EQ(HIWORD(sel.back().wParam), 0xFFFF) << "the close is announced";
    EXPECT_EQ(sel.back().lParam, 0);
}

TEST_F(MenuMouseTest, ClickOnAnEntryPostsItsCommandAndClosesTheMenu) {
    queueClick(centre(barItem(f, 1)));
    // No Esc is needed, because choosing an entry has to end the loop by itself.
    run({[&] { queueClick(centre(popupItem(edit, 4))); }}); // &Paste
    EXPECT_EQ(commands(), std::vector<UINT>{kEditPaste});
    const auto cmd = notesOf(WM_COMMAND);
    // A zero high word and a zero lParam mark the command as coming from a menu, not from an
    // accelerator or a control.
    EXPECT_EQ(HIWORD(cmd[0].wParam), 0);
    EXPECT_EQ(cmd[0].lParam, 0);
    EXPECT_EQ(popupWindow(), nullptr);
    // The command comes after the loop said it ended.
    size_t exit = 0, command = 0;
    // Keeps the last index of each message. If neither had arrived, both would stay 0 and the
    // strict comparison below would fail.
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].msg == WM_EXITMENULOOP) exit = i;
        if (notes[i].msg == WM_COMMAND) command = i;
    }
    EXPECT_LT(exit, command);
}

TEST_F(MenuMouseTest, EntryInsertedDuringInitMenuPopupIsShownAndCanBeChosen) {
    // Runs inside the frame's WM_INITMENUPOPUP. The check for 16 entries makes the insertion
    // happen once, even if the pop-up is opened again; the new entry gets index 16 and the count
    // becomes 17.
    onInitPopup = [&](HMENU popup, int) {
        if (popup == edit && GetMenuItemCount(edit) == 16) AppendMenuA(edit, MF_STRING, 40001, "&Added by the frame");
    };
    queueClick(centre(barItem(f, 1)));
    run({[&] {
        ASSERT_EQ(GetMenuItemCount(edit), 17);
        const RECT added = popupItem(edit, 16);
        RECT wr;
        GetWindowRect(popupWindow(), &wr);
        // Had the window been sized before the frame added its entry, the entry would stick out
        // below the bottom edge.
        EXPECT_LE(added.bottom, wr.bottom) << "the pop-up was measured after the frame's pass";
        queueClick(centre(added));
    }});
    EXPECT_EQ(commands(), std::vector<UINT>{40001u});
}

TEST_F(MenuMouseTest, GreyedRecentFileCannotBeChosen) {
    queueClick(centre(barItem(f, 0)));
    run({[&] {
             notes.clear();
             // Entry 10 of File is the greyed recent file, the same one the keyboard cases reach
             // with two Ups from the top.
             queueClick(centre(popupItem(file, 10))); // Recent File
         },
         [&] {
             ASSERT_TRUE(popupWindow()) << "the menu stays open";
             const auto sel = notesOf(WM_MENUSELECT);
             ASSERT_FALSE(sel.empty());
             // A greyed entry can still be selected and announced with its id; the MF_GRAYED flag
             // is what tells the frame it is disabled.
             EXPECT_EQ(LOWORD(sel.back().wParam), kFileMru1);
             EXPECT_TRUE(HIWORD(sel.back().wParam) & MF_GRAYED);
             // The effect of Enter shows only at the next wait, so the step after this one checks
             // that the menu is still open.
             queuePress(VK_RETURN); // nor by keyboard
         },
         [&] {
             EXPECT_TRUE(popupWindow());
             queuePress(VK_ESCAPE);
             queuePress(VK_ESCAPE);
         }});
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuMouseTest, MovingAlongTheBarSwitchesTheOpenPopup) {
    queueClick(centre(barItem(f, 0)));
    // With one pop-up open, moving over another bar item is enough to switch; no button is
    // pressed.
    run({[&] { queueMouse(pl::InputEvent::Kind::MouseMove, centre(barItem(f, 2))); },
         [&] {
             const auto popups = notesOf(WM_INITMENUPOPUP);
             // One message for File from the click and one for the item at position 2 from the
             // move.
             ASSERT_EQ(popups.size(), 2u);
             EXPECT_EQ(reinterpret_cast<HMENU>(popups[1].wParam), GetSubMenu(GetMenu(f), 2));
             EXPECT_EQ(notesOf(WM_UNINITMENUPOPUP).size(), 1u) << "the File pop-up closed";
             RECT wr;
             GetWindowRect(popupWindow(), &wr);
             EXPECT_EQ(wr.left, barItem(f, 2).left);
             queueClick(centre(barItem(f, 2))); // the open item again closes the menu
         }});
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuMouseTest, ClickOutsideCancelsAndCancelModeCloses) {
    queueClick(centre(barItem(f, 1)));
    run({[&] {
        RECT wr;
        GetWindowRect(f, &wr);
        // The point is in the client area near the bottom right corner, away from the bar. One
        // click there has to close the pop-up and leave the bar, as no Esc follows.
        queueClick(POINT{wr.right - 30, wr.bottom - 30});
    }});
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_TRUE(commands().empty());

    // The menu is opened a second time, which also shows that the cancel left nothing behind that
    // blocks a new loop.
    queueClick(centre(barItem(f, 1)));
    run({[&] {
        ASSERT_TRUE(popupWindow());
        // Sent directly and not queued, so the cancel is handled inside this step, while the loop
        // is waiting.
        SendMessageA(f, WM_CANCELMODE, 0, 0);
    }});
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_FALSE(EndMenu()) << "no menu is left to end";
}

TEST_F(MenuMouseTest, CheckedEntryShowsAMarkAndAccelTextsShareARightEdge) {
    // MF_BYCOMMAND makes the second argument a command id and not a position.
    CheckMenuItem(edit, kEditCut, MF_BYCOMMAND | MF_CHECKED);
    queueClick(centre(barItem(f, 1)));
    run({[&] {
        const COLORREF back = GetSysColor(COLOR_MENU);
        // Finds the leftmost and rightmost column that differs from the background. The bounds
        // start crossed, so an empty area ends with left > right: columns 10 to 20 without ink
        // give 20 and 9, while ink in columns 12 to 15 gives 12 and 15.
        auto inkBounds = [&](const RECT& r, int fromX, int toX, int& left, int& right) {
            left = toX;
            right = fromX - 1;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = fromX; x < toX; ++x)
                    if (pixel(x, y) != back) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
        };
        const RECT cut = popupItem(edit, 2), undo = popupItem(edit, 0), special = popupItem(edit, 5);
        int l, r;
        // Looks at 17 columns at the left edge, skipping the first, where the check mark is drawn
        // before the label.
        inkBounds(cut, cut.left + 1, cut.left + 18, l, r);
        EXPECT_LE(l, r) << "a check mark in the check column";
        inkBounds(undo, undo.left + 1, undo.left + 18, l, r);
        EXPECT_GT(l, r) << "no mark on an unchecked entry";
        // The accelerator texts: "Ctrl+X" and "Ctrl+Z" end at the same column; "Alt+Enter" of
        // a later entry too, though it is wider.
        const int mid = (cut.left + cut.right) / 2 + 10;
        int cutL, cutR, undoL, undoR;
        // Starting right of the middle leaves the label out, so only the accelerator text is
        // measured.
        inkBounds(cut, mid, cut.right, cutL, cutR);
        inkBounds(undo, mid, undo.right, undoL, undoR);
        const RECT props = popupItem(edit, 14);
        int propsL, propsR;
        // The wider "Alt+Enter" may begin left of mid, which would cut off its left bound, so this
        // scan starts at a fixed distance from the entry's left edge.
        inkBounds(props, props.left + 110, props.right, propsL, propsR);
        // One pixel of slack allows for letters that leave different blank margins at their right
        // side.
        EXPECT_NEAR(cutR, undoR, 1);
        EXPECT_NEAR(propsR, cutR, 1);
        EXPECT_LT(propsL, cutL);
        inkBounds(special, mid, special.right, l, r);
        EXPECT_GT(l, r) << "no accelerator text, nothing at the right";
        queuePress(VK_ESCAPE);
        queuePress(VK_ESCAPE);
    }});
}

TEST_F(MenuMouseTest, SubMenuOpensBesideItsEntryAndItsEntriesCanBeChosen) {
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 41001, "&Inner");
    AppendMenuA(sub, MF_STRING, 41002, "In&ner two");
    // With MF_POPUP the id argument is the submenu handle. Edit has 16 entries, so this one gets
    // index 16, and the submenu now belongs to Edit and is destroyed with it.
    AppendMenuA(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    queueClick(centre(barItem(f, 1)));
    // Resting the mouse on the entry has to open the submenu without a click.
    run({[&] { queueMouse(pl::InputEvent::Kind::MouseMove, centre(popupItem(edit, 16))); },
         [&] {
             const RECT entry = popupItem(edit, 16);
             const RECT inner = popupItem(sub, 0);
             EXPECT_GE(inner.left, entry.right);
             const auto popups = notesOf(WM_INITMENUPOPUP);
             // The first message is for Edit, the second for the submenu, whose lParam gives its
             // index within Edit.
             ASSERT_EQ(popups.size(), 2u);
             EXPECT_EQ(reinterpret_cast<HMENU>(popups[1].wParam), sub);
             EXPECT_EQ(LOWORD(popups[1].lParam), 16);
             const auto sel = notesOf(WM_MENUSELECT);
             EXPECT_TRUE(HIWORD(sel.back().wParam) & MF_POPUP);
             EXPECT_EQ(LOWORD(sel.back().wParam), 16) << "a pop-up entry is named by its index";
             // Choosing in the inner pop-up must close both levels, so no Esc follows.
             queueClick(centre(popupItem(sub, 1)));
         }});
    EXPECT_EQ(commands(), std::vector<UINT>{41002u});
}

} // namespace
