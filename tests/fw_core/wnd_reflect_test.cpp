// Notifications from child controls: WM_COMMAND and WM_NOTIFY reach the parent's map through
// OnCommand and OnNotify, but a control whose object handles the notification itself (reflected
// entries, OnChildNotify) takes it first, and the parent sees only what the control lets through.
// Owner-draw and colour messages reach the control's DrawItem and CtlColor the same way.
#include <string>
#include <vector>

#include "fw_fixture.h"
#include "platform/fw/cmdui.h"

#ifndef TBN_DROPDOWN
#define TBN_DROPDOWN (TBN_FIRST - 10)
#endif

namespace {

constexpr int ID_BAR = 10;
constexpr int ID_EX = 11;
constexpr int ID_PLAIN = 12;
constexpr int ID_BUTTON = 13;
constexpr UINT ID_CMD_ON = 500;
constexpr UINT ID_CMD_OFF = 501;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A toolbar-like control that handles its own drop-down notification.
class CBarCtl : public CWnd {
public:
    void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult) {
        Calls().push_back("bar:dropdown " + std::to_string(pNMHDR->idFrom));
        *pResult = 2;
    }
    void OnClicked() { Calls().push_back("bar:clicked"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarCtl, CWnd)
ON_NOTIFY_REFLECT(TBN_DROPDOWN, &CBarCtl::OnDropDown)
ON_CONTROL_REFLECT(BN_CLICKED, &CBarCtl::OnClicked)
END_MESSAGE_MAP()

// Looks at its notification and lets the parent have it as well.
class CPeekCtl : public CWnd {
public:
    BOOL OnDropDown(NMHDR*, LRESULT* pResult) {
        Calls().push_back("peek:dropdown");
        *pResult = 9;
        return FALSE;
    }
    BOOL OnClicked() {
        Calls().push_back("peek:clicked");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPeekCtl, CWnd)
ON_NOTIFY_REFLECT_EX(TBN_DROPDOWN, &CPeekCtl::OnDropDown)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CPeekCtl::OnClicked)
END_MESSAGE_MAP()

// An owner-drawn control: draws itself and picks its own colours.
class COwnerDrawCtl : public CWnd {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) { m_drawn.push_back(lpDIS->itemID); }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = 17; }
    HBRUSH CtlColor(CDC*, UINT nCtlColor) {
        m_nCtlColor = nCtlColor;
        return m_hBrush;
    }
    std::vector<UINT> m_drawn;
    UINT m_nCtlColor = 99;
    HBRUSH m_hBrush = nullptr;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerDrawCtl, CWnd)
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A button-like control that takes its owner-draw message by overriding OnChildNotify.
class CButtonLikeCtl : public CWnd {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        ++m_nDrawn;
        return TRUE;
    }
    int m_nDrawn = 0;
};

class CParentWnd : public CWnd {
public:
    void OnDropDown(UINT nID, NMHDR*, LRESULT* pResult) {
        Calls().push_back("parent:dropdown " + std::to_string(nID));
        *pResult = 5;
    }
    void OnClicked(UINT nID) { Calls().push_back("parent:clicked " + std::to_string(nID)); }
    void OnCmdOn() { Calls().push_back("parent:on"); }
    void OnCmdOff() { Calls().push_back("parent:off"); }
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
        Calls().push_back("parent:drawitem " + std::to_string(nIDCtl));
        CWnd::OnDrawItem(nIDCtl, lpDIS);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_NOTIFY_RANGE(TBN_DROPDOWN, ID_BAR, ID_PLAIN, &CParentWnd::OnDropDown)
ON_CONTROL_RANGE(BN_CLICKED, ID_BAR, ID_PLAIN, &CParentWnd::OnClicked)
ON_COMMAND(ID_CMD_ON, &CParentWnd::OnCmdOn)
ON_COMMAND(ID_CMD_OFF, &CParentWnd::OnCmdOff)
ON_UPDATE_COMMAND_UI(ID_CMD_OFF, &CParentWnd::OnUpdateOff)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ReflectTest : public FwTest {
protected:
    void SetUp() override {
        FwTest::SetUp();
        Calls().clear();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_bar.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 100, 20}, &m_parent, ID_BAR));
        ASSERT_TRUE(m_peek.SubclassWindow(foreign(m_parent.m_hWnd, ID_EX)));
        m_hWndPlain = foreign(m_parent.m_hWnd, ID_PLAIN); // no framework object
        Calls().clear();
    }

    LRESULT notify(HWND hWndFrom, UINT nCode) {
        NMHDR hdr{hWndFrom, static_cast<UINT_PTR>(GetDlgCtrlID(hWndFrom)), nCode};
        return m_parent.SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }
    LRESULT command(HWND hWndFrom, WORD wCode) {
        return m_parent.SendMessage(WM_COMMAND,
                                    MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hWndFrom)), wCode),
                                    reinterpret_cast<LPARAM>(hWndFrom));
    }

    CParentWnd m_parent;
    CBarCtl m_bar;
    CPeekCtl m_peek;
    HWND m_hWndPlain = nullptr;
};

TEST_F(ReflectTest, AControlHandlingItsNotificationKeepsItFromTheParent) {
    EXPECT_EQ(notify(m_bar.m_hWnd, TBN_DROPDOWN), 2);
    EXPECT_EQ(command(m_bar.m_hWnd, BN_CLICKED), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"bar:dropdown 10", "bar:clicked"}));
}

TEST_F(ReflectTest, ReflectExReturningFalseLetsTheParentSeeItToo) {
    EXPECT_EQ(notify(m_peek.m_hWnd, TBN_DROPDOWN), 5);
    EXPECT_EQ(command(m_peek.m_hWnd, BN_CLICKED), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"peek:dropdown", "parent:dropdown 11",
                                                 "peek:clicked", "parent:clicked 11"}));
}

TEST_F(ReflectTest, NotificationsNobodyReflectsReachTheParent) {
    // A control without an object, and a code the control does not handle.
    EXPECT_EQ(notify(m_hWndPlain, TBN_DROPDOWN), 5);
    EXPECT_EQ(command(m_hWndPlain, BN_CLICKED), 1);
    EXPECT_EQ(command(m_bar.m_hWnd, BN_DOUBLECLICKED), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent:dropdown 12", "parent:clicked 12"}));
}

TEST_F(ReflectTest, MenuCommandsAnswerWhetherTheyWereHandledAndDisabledOnesAreSwallowed) {
    EXPECT_EQ(m_parent.SendMessage(WM_COMMAND, ID_CMD_ON, 0), 1);
    // An accelerator (high word 1) takes the same path as a menu.
    EXPECT_EQ(m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_ON, 1), 0), 1);
    // Disabled by its update handler: eaten without running.
    EXPECT_EQ(m_parent.SendMessage(WM_COMMAND, ID_CMD_OFF, 0), 1);
    EXPECT_EQ(m_parent.SendMessage(WM_COMMAND, 999, 0), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent:on", "parent:on"}));
}

TEST_F(ReflectTest, OwnerDrawAndColourMessagesReachTheControlsObject) {
    COwnerDrawCtl drawn;
    ASSERT_TRUE(drawn.Create(nullptr, "", WS_VISIBLE, RECT{0, 30, 50, 50}, &m_parent, 20));
    CButtonLikeCtl button;
    ASSERT_TRUE(button.SubclassWindow(foreign(m_parent.m_hWnd, ID_BUTTON)));

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 20;
    dis.itemID = 4;
    dis.hwndItem = drawn.m_hWnd;
    m_parent.SendMessage(WM_DRAWITEM, 20, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(drawn.m_drawn, std::vector<UINT>{4});

    dis.CtlID = ID_BUTTON;
    dis.hwndItem = button.m_hWnd;
    m_parent.SendMessage(WM_DRAWITEM, ID_BUTTON, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(button.m_nDrawn, 1);
    // The parent's own handler ran first and reflected by calling the base handler.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent:drawitem 20", "parent:drawitem 13"}));

    // The measuring message names the control by id only.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = 20;
    m_parent.SendMessage(WM_MEASUREITEM, 20, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(mis.itemHeight, 17u);

    // A brush from the control is the answer; without one the parent answers as usual.
    HDC hDC = reinterpret_cast<HDC>(static_cast<UINT_PTR>(0x1234));
    drawn.m_hBrush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0x5678));
    EXPECT_EQ(m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                   reinterpret_cast<LPARAM>(drawn.m_hWnd)),
              0x5678);
    EXPECT_EQ(drawn.m_nCtlColor, static_cast<UINT>(CTLCOLOR_STATIC));
    drawn.m_hBrush = nullptr;
    EXPECT_EQ(m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                                   reinterpret_cast<LPARAM>(drawn.m_hWnd)),
              DefWindowProcA(m_parent.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                             reinterpret_cast<LPARAM>(drawn.m_hWnd)));
    EXPECT_EQ(drawn.m_nCtlColor, static_cast<UINT>(CTLCOLOR_EDIT));
}

} // namespace
