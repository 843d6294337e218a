// The handle maps: permanent objects are preferred, a temporary object stands for a handle
// nobody wraps and stays the same until the temporaries are deleted at idle time, never while a
// window procedure runs; attaching twice is refused; a self-deleting window goes in PostNcDestroy.
#include "fw_fixture.h"
#include "platform/fw/afx_state.h"

namespace {

class HandleMapTest : public FwTest {};

TEST_F(HandleMapTest, TemporaryObjectsLastUntilTheTemporariesAreDeleted) {
    HWND hWnd = foreign();
    ASSERT_TRUE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // Marks the object, so that a fresh one can be told apart even at the same address.
    pTemp->m_nFlags = 0x4000;
    EXPECT_TRUE(AfxDeleteTempMaps());
    CWnd* pFresh = CWnd::FromHandle(hWnd);
    ASSERT_NE(pFresh, nullptr);
    EXPECT_EQ(pFresh->m_hWnd, hWnd);
    EXPECT_EQ(pFresh->m_nFlags, 0u);
    // Deleting a temporary object never destroys its window.
    EXPECT_TRUE(IsWindow(hWnd));
}

TEST_F(HandleMapTest, PermanentObjectsArePreferredOverTemporaryOnes) {
    HWND hWnd = foreign();
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);

    CWnd wnd;
    EXPECT_TRUE(wnd.Attach(hWnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);

    // One object per window: a second attach is refused, and so is attaching an attached object.
    CWnd second;
    EXPECT_FALSE(second.Attach(hWnd));
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_FALSE(wnd.Attach(foreign()));

    EXPECT_EQ(wnd.Detach(), hWnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_TRUE(IsWindow(hWnd));
}

TEST_F(HandleMapTest, AttachedObjectWithoutOurProcedureIsDetachedByDestroyWindow) {
    HWND hWnd = foreign();
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// Holds a temporary object across a message and tries to delete the temporaries meanwhile.
class CHoldingWnd : public CWnd {
public:
    HWND m_hWndOther = nullptr;
    bool m_bDeletedInside = true;
    bool m_bStillSame = false;

    LRESULT OnHold(WPARAM, LPARAM) {
        CWnd* pTemp = FromHandle(m_hWndOther);
        pTemp->m_nFlags = 0x4000;
        m_bDeletedInside = AfxDeleteTempMaps() != FALSE;
        m_bStillSame = FromHandle(m_hWndOther) == pTemp && pTemp->m_nFlags == 0x4000;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHoldingWnd, CWnd)
ON_MESSAGE(WM_USER + 1, &CHoldingWnd::OnHold)
END_MESSAGE_MAP()

TEST_F(HandleMapTest, TemporariesSurviveAnyIdleTimeInsideAWindowProcedure) {
    CHoldingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.m_hWndOther = foreign();
    wnd.SendMessage(WM_USER + 1);
    EXPECT_FALSE(wnd.m_bDeletedInside);
    EXPECT_TRUE(wnd.m_bStillSame);
    // Out of the procedure again, idle time deletes them.
    EXPECT_TRUE(AfxDeleteTempMaps());
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWndOther)->m_nFlags, 0u);
}

TEST_F(HandleMapTest, LockedMapsKeepTheirTemporariesUntilTheLastUnlock) {
    HWND hWnd = foreign();
    AfxLockTempMaps();
    AfxLockTempMaps();
    CWnd::FromHandle(hWnd)->m_nFlags = 0x4000;
    EXPECT_FALSE(AfxDeleteTempMaps());
    EXPECT_FALSE(AfxUnlockTempMaps());
    EXPECT_EQ(CWnd::FromHandle(hWnd)->m_nFlags, 0x4000u);
    EXPECT_TRUE(AfxUnlockTempMaps());
    EXPECT_EQ(CWnd::FromHandle(hWnd)->m_nFlags, 0u);
}

// Owns itself, as popups and frames do: deleted when its window is gone.
class CSelfDeletingWnd : public CWnd {
public:
    explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeletingWnd() override { *m_pDeleted = true; }
    void PostNcDestroy() override { delete this; }

private:
    bool* m_pDeleted;
};

TEST_F(HandleMapTest, SelfDeletingWindowGoesWithItsWindow) {
    bool bDeleted = false;
    // The framework's ownership rule: the window owns the object from here on.
    auto* pWnd = new CSelfDeletingWnd(&bDeleted);
    ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_FALSE(bDeleted);
    DestroyWindow(hWnd);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

} // namespace
