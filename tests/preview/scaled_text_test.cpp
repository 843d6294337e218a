// Text drawn through a scaling map (the preview draws printer pixels onto a small sheet): the
// advances the caller gives are scaled as positions from the start of the run, so a long line
// keeps its length instead of losing a fraction of a pixel at every character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

TEST(ScaledTextTest, AdvancesScaleAsPositionsFromTheStartOfTheRun) {
    pl::HeadlessBackend backend{SIZE{1024, 768}};
    pl::InitPlatform(&backend);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 800, 60);
    HGDIOBJ oldBmp = ::SelectObject(dc, bmp);
    RECT all{0, 0, 800, 60};
    ::FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Logical units three times the device's: 100 characters 20 units apart are 2000 units,
    // 666 pixels; rounding each advance on its own (20 / 3 to 6 or 7) would give 600 or 700.
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, 3, 3, nullptr);
    ::SetViewportExtEx(dc, 1, 1, nullptr);
    HFONT font = ::CreateFontA(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    std::u16string text(100, u'l');
    std::vector<INT> dx(text.size(), 20);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(::ExtTextOutW(dc, 0, 0, 0, nullptr, reinterpret_cast<LPCWSTR>(text.data()),
                              static_cast<UINT>(text.size()), dx.data()));
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::SetMapMode(dc, MM_TEXT);
    int right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 800; ++x)
            if (::GetPixel(dc, x, y) != RGB(255, 255, 255)) right = std::max(right, x);
    // The last 'l' starts at 99 * 20 units, 660 pixels, and is a pixel or two wide.
    EXPECT_GE(right, 660);
    EXPECT_LE(right, 666);
    ::SelectObject(dc, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    pl::ShutdownPlatform();
}
