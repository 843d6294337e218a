// The window device contexts on a headless screen: a paint bracketed by CPaintDC, and CClientDC
// and CWindowDC placed at the client and the window origin.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afx_state.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/wnd.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace {

// Runs the window device contexts against an in-memory screen. The fixture starts the platform,
// creates a small popup and runs the message loop until idle, so PaintingProc has already filled
// the client area when a test body begins. The window procedure records its work in g_paintRect
// and g_paints, and the tests compare these and pixels read from the screen surface.
constexpr COLORREF kPaint = RGB(20, 140, 60);
RECT g_paintRect{};
int g_paints = 0;

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        CPaintDC dc(CWnd::FromHandle(hwnd));
        // Copied out because the paint structure goes away with the device context on return.
        g_paintRect = dc.m_ps.rcPaint;
        ++g_paints;
        CRect client;
        GetClientRect(hwnd, &client);
        CBrush brush(kPaint);
        dc.FillRect(&client, &brush);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowDCTest : public testing::Test {
protected:
    void SetUp() override {
        pl::InitPlatform(&m_backend);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PaintingProc;
        wc.lpszClassName = "FwDcTest";
        RegisterClassExA(&wc); // already there after the first test
        g_paints = 0;
        // A bordered popup: the client area starts one pixel inside the window.
        m_hwnd = CreateWindowExA(0, "FwDcTest", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 50, 40, 100,
                                 60, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        pl::RunUntilIdle();
    }
    void TearDown() override {
        // Drops the temporary wrappers that CWnd::FromHandle made before the platform, and the
        // windows they stand for, shut down.
        AfxDeleteTempMaps();
        pl::ShutdownPlatform();
    }
    COLORREF Screen(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }

    pl::HeadlessBackend m_backend{SIZE{320, 200}};
    HWND m_hwnd = nullptr;
};

TEST_F(WindowDCTest, PaintDCBracketsThePaintAndValidatesIt) {
    EXPECT_GE(g_paints, 1);
    EXPECT_EQ(Screen(51, 41), kPaint);
    // The window covers x 50 to 149 and y 40 to 99. Without the border the client area ends at
    // (148, 98), so this is its last pixel.
    EXPECT_EQ(Screen(148, 98), kPaint);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(m_hwnd, &update, FALSE));

    const RECT part{10, 10, 20, 20};
    InvalidateRect(m_hwnd, &part, FALSE);
    const int before = g_paints;
    pl::RunUntilIdle();
    EXPECT_EQ(g_paints, before + 1);
    // The paint rectangle is in client coordinates and matches the invalidated part, not the whole
    // client area.
    EXPECT_EQ(g_paintRect.left, 10);
    EXPECT_EQ(g_paintRect.top, 10);
    EXPECT_EQ(g_paintRect.right, 20);
    EXPECT_EQ(g_paintRect.bottom, 20);
    EXPECT_FALSE(GetUpdateRect(m_hwnd, &update, FALSE));
}

TEST_F(WindowDCTest, ClientAndWindowDCsStartAtTheirOrigins) {
    {
        // The inner scopes release each device context before the next one is made and the pixels
        // are read.
        CClientDC dc(CWnd::FromHandle(m_hwnd));
        ASSERT_NE(dc.m_hDC, nullptr);
        dc.SetPixel(0, 0, RGB(200, 0, 0));
    }
    {
        CWindowDC dc(m_hwnd);
        ASSERT_NE(dc.m_hDC, nullptr);
        dc.SetPixel(0, 0, RGB(0, 0, 200));
    }
    // Both contexts drew at their own (0, 0), yet the pixels land one apart, by the width of the
    // border.
    EXPECT_EQ(Screen(51, 41), RGB(200, 0, 0));
    EXPECT_EQ(Screen(50, 40), RGB(0, 0, 200));
}

TEST_F(WindowDCTest, ClientDCIsClippedToTheClientArea) {
    {
        CClientDC dc(m_hwnd);
        CRect box;
        dc.GetClipBox(&box);
        // 100 by 60 less one border pixel on each side.
        EXPECT_EQ(box, CRect(0, 0, 98, 58));
        CBrush brush(RGB(1, 1, 1));
        // Overshoots the client area on all four sides, so that just the clipping can keep the
        // border intact.
        dc.FillRect(CRect(-5, -5, 200, 200), &brush);
    }
    EXPECT_EQ(Screen(51, 41), RGB(1, 1, 1));
    EXPECT_EQ(Screen(148, 98), RGB(1, 1, 1));
    EXPECT_NE(Screen(50, 40), RGB(1, 1, 1)); // the border
    EXPECT_NE(Screen(149, 99), RGB(1, 1, 1));
}

} // namespace
