// The menu and control flavours of CCmdUI: what an update handler's calls do to a menu item or
// a child window.
#include <string>

#include "fw_fixture.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"

namespace {

// The menu has three items, addressed by position: 0 is plain, 1 starts checked, 2 opens a
// submenu. The tests rely on these starting states.
class CmdUIItemTest : public FwTest {
protected:
    void SetUp() override {
        FwTest::SetUp();
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        m_menu.AppendMenu(MF_STRING, 100, "&First");
        m_menu.AppendMenu(MF_STRING | MF_CHECKED, 101, "&Second");
        ASSERT_TRUE(m_popup.CreatePopupMenu());
        m_popup.AppendMenu(MF_STRING, 200, "Inner");
        // Detach gives up the handle, so m_popup no longer owns the submenu. It now belongs to
        // m_menu and is destroyed along with it.
        m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_popup.Detach()), "&More");
    }
    void TearDown() override {
        // The menu must go while the platform still runs, since FwTest::TearDown shuts it down.
        m_menu.DestroyMenu();
        FwTest::TearDown();
    }
    UINT state(UINT nIndex) const { return m_menu.GetMenuState(nIndex, MF_BYPOSITION); }
    std::string text(UINT nIndex) const {
        char sz[64] = {};
        m_menu.GetMenuString(nIndex, sz, sizeof sz, MF_BYPOSITION);
        return sz;
    }

    CMenu m_menu;
    CMenu m_popup;
};

TEST_F(CmdUIItemTest, MenuFlavourActsOnTheItemAtItsIndex) {
    CCmdUI ui;
    ui.m_pMenu = &m_menu;
    ui.m_nIndexMax = m_menu.GetMenuItemCount();
    ui.m_nIndex = 0;
    ui.m_nID = 100;

    ui.Enable(FALSE);
    EXPECT_TRUE(ui.m_bEnableChanged);
    EXPECT_TRUE(state(0) & MF_GRAYED);
    ui.SetCheck(1);
    EXPECT_TRUE(state(0) & MF_CHECKED);
    ui.SetText("&Renamed");
    EXPECT_EQ(text(0), "&Renamed");
    // The new text keeps the item's state.
    EXPECT_TRUE(state(0) & MF_GRAYED);
    EXPECT_TRUE(state(0) & MF_CHECKED);
    // The command ID has to survive the change of text as well, or the item would no longer send
    // its command.
    EXPECT_EQ(m_menu.GetMenuItemID(0), 100u);
    ui.Enable(TRUE);
    ui.SetCheck(0);
    EXPECT_FALSE(state(0) & (MF_GRAYED | MF_CHECKED));

    // The indeterminate state shows as a check in a menu; radio items likewise.
    ui.m_nIndex = 1;
    // SetUp checked this item, so clearing it here is a real change.
    ui.SetCheck(0);
    EXPECT_FALSE(state(1) & MF_CHECKED);
    ui.SetCheck(2);
    EXPECT_TRUE(state(1) & MF_CHECKED);
    ui.SetRadio(FALSE);
    EXPECT_FALSE(state(1) & MF_CHECKED);
    EXPECT_EQ(text(0), "&Renamed"); // the other item untouched
}

TEST_F(CmdUIItemTest, APopupsOwnEntryIsLeftAlone) {
    CCmdUI ui;
    ui.m_pMenu = &m_menu;
    // A set m_pSubMenu marks the item as the popup's own entry, and the three calls below then
    // change nothing.
    ui.m_pSubMenu = m_menu.GetSubMenu(2);
    ASSERT_NE(ui.m_pSubMenu, nullptr);
    ui.m_nIndex = 2;
    ui.m_nID = static_cast<UINT>(-1);
    ui.Enable(FALSE);
    ui.SetCheck(1);
    ui.SetText("Changed");
    EXPECT_FALSE(state(2) & (MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(text(2), "&More");
}

TEST_F(CmdUIItemTest, ControlFlavourEnablesAndRelabelsTheWindow) {
    // Locals are destroyed in reverse order, so the child window goes before its parent, and both
    // go before TearDown.
    CWnd parent, control;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(control.Create(nullptr, "before", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, 5));
    CCmdUI ui;
    // With m_pOther set and m_pMenu left null, the calls act on the window instead of on a menu
    // item.
    ui.m_pOther = &control;
    ui.m_nID = 5;

    ui.Enable(FALSE);
    EXPECT_FALSE(control.IsWindowEnabled());
    EXPECT_TRUE(ui.m_bEnableChanged);
    ui.Enable(TRUE);
    EXPECT_TRUE(control.IsWindowEnabled());

    ui.SetText("after");
    char sz[32] = {};
    control.GetWindowText(sz, sizeof sz);
    EXPECT_STREQ(sz, "after");
}

} // namespace
