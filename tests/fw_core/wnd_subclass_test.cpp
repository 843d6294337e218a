// Subclassing an existing window: PreSubclassWindow runs attached but before the framework's
// procedure sees any message; afterwards the message map comes first and Default reaches the old
// procedure; unsubclassing and destruction give the old procedure back.
#include <vector>

#include "fw_fixture.h"

namespace {

constexpr UINT WM_PROBE = WM_USER + 100; // the foreign procedure answers kForeignAnswer

class CFlatWnd : public CWnd {
public:
    // Everything PreSubclassWindow saw.
    bool m_bAttachedInPreSubclass = false;
    LRESULT m_lProbeInPreSubclass = 0;
    int m_nHandlerCallsInPreSubclass = -1;

    int m_nProbes = 0;
    int m_nSizeChanges = 0;

    void PreSubclassWindow() override {
        m_bAttachedInPreSubclass = FromHandlePermanent(m_hWnd) == this;
        // Set-up done here still goes to the old procedure only.
        m_lProbeInPreSubclass = SendMessage(WM_PROBE);
        ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        SetWindowPos(nullptr, 0, 0, 77, 33, SWP_NOMOVE | SWP_NOZORDER);
        m_nHandlerCallsInPreSubclass = m_nProbes + m_nSizeChanges;
    }

    LRESULT OnProbe(WPARAM, LPARAM) {
        ++m_nProbes;
        return Default() + 1;
    }
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) {
        ++m_nSizeChanges;
        CWnd::OnWindowPosChanging(lpwndpos);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFlatWnd, CWnd)
ON_MESSAGE(WM_PROBE, &CFlatWnd::OnProbe)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

class SubclassTest : public FwTest {};

TEST_F(SubclassTest, PreSubclassWindowRunsBeforeTheNewProcedureSeesAMessage) {
    HWND hWnd = foreign();
    CFlatWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));

    EXPECT_TRUE(wnd.m_bAttachedInPreSubclass);
    EXPECT_EQ(wnd.m_lProbeInPreSubclass, kForeignAnswer);
    EXPECT_EQ(wnd.m_nHandlerCallsInPreSubclass, 0);
    EXPECT_EQ(ForeignCount(WM_PROBE), 1);
    // The set-up itself took effect.
    EXPECT_TRUE(wnd.GetStyle() & WS_BORDER);
    RECT rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 77);
    EXPECT_EQ(rc.bottom - rc.top, 33);

    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC)), &AfxWndProc);
    EXPECT_NE(wnd.m_pfnSuper, nullptr);
}

TEST_F(SubclassTest, HandlersComeFirstAndDefaultReachesTheOldProcedure) {
    HWND hWnd = foreign();
    CFlatWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    ForeignLog().clear();

    EXPECT_EQ(SendMessageA(hWnd, WM_PROBE, 0, 0), kForeignAnswer + 1);
    EXPECT_EQ(wnd.m_nProbes, 1);
    EXPECT_EQ(ForeignCount(WM_PROBE), 1);

    // A message without an entry goes to the old procedure unchanged.
    SendMessageA(hWnd, WM_USER + 200, 7, 8);
    ASSERT_FALSE(ForeignLog().empty());
    EXPECT_EQ(ForeignLog().back().msg, WM_USER + 200);
    EXPECT_EQ(ForeignLog().back().wParam, 7u);
    EXPECT_EQ(ForeignLog().back().lParam, 8);
}

TEST_F(SubclassTest, UnsubclassGivesTheOldProcedureBack) {
    HWND hWnd = foreign();
    const auto pfnOld = GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    CFlatWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
    EXPECT_EQ(GetWindowLongPtrA(hWnd, GWLP_WNDPROC), pfnOld);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    EXPECT_EQ(SendMessageA(hWnd, WM_PROBE, 0, 0), kForeignAnswer);
    EXPECT_EQ(wnd.m_nProbes, 0);
}

TEST_F(SubclassTest, DestroyingTheWindowDetachesAndTheOldProcedureSeesTheEnd) {
    HWND hWnd = foreign();
    CFlatWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_pfnSuper, nullptr);
    EXPECT_EQ(ForeignCount(WM_NCDESTROY), 1);
    EXPECT_EQ(ForeignCount(WM_DESTROY), 1);
}

TEST_F(SubclassTest, RefusesWindowsThatCannotBeSubclassed) {
    CFlatWnd wnd;
    EXPECT_FALSE(wnd.SubclassWindow(nullptr));

    HWND hWnd = foreign();
    DestroyWindow(hWnd);
    EXPECT_FALSE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);

    // A window that already has an object keeps it.
    HWND hWndTaken = foreign();
    CFlatWnd first;
    ASSERT_TRUE(first.SubclassWindow(hWndTaken));
    EXPECT_FALSE(wnd.SubclassWindow(hWndTaken));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndTaken), &first);
}

TEST_F(SubclassTest, SubclassDlgItemFindsTheControlById) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    HWND hWndControl = foreign(parent.m_hWnd, 42);
    CFlatWnd wnd;
    EXPECT_FALSE(wnd.SubclassDlgItem(43, &parent));
    ASSERT_TRUE(wnd.SubclassDlgItem(42, &parent));
    EXPECT_EQ(wnd.m_hWnd, hWndControl);
    EXPECT_EQ(parent.GetDlgItem(42), &wnd);
}

TEST_F(SubclassTest, CreatedWindowsAreSetUpInPreSubclassWindowToo) {
    // A class with its own procedure: that procedure answers during the set-up.
    CFlatWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "FwForeign", "made", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    EXPECT_TRUE(wnd.m_bAttachedInPreSubclass);
    EXPECT_EQ(wnd.m_lProbeInPreSubclass, kForeignAnswer);
    EXPECT_EQ(wnd.m_nHandlerCallsInPreSubclass, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(WM_PROBE), kForeignAnswer + 1);
    EXPECT_EQ(wnd.m_nProbes, 1);

    // A framework class: the default procedure answers during the set-up.
    CFlatWnd own;
    ASSERT_TRUE(own.CreateEx(0, nullptr, "own", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    EXPECT_TRUE(own.m_bAttachedInPreSubclass);
    EXPECT_EQ(own.m_lProbeInPreSubclass, 0);
    EXPECT_EQ(own.m_nHandlerCallsInPreSubclass, 0);
    RECT rc;
    own.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 77);
    EXPECT_EQ(own.SendMessage(WM_PROBE), 1); // the default procedure's 0, plus one
}

} // namespace
