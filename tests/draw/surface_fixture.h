// A surface with a device context drawing onto it, for pixel read-back tests of the drawing
// helpers. The surface starts filled with kBackground so that any change shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/gdi/surface_dc.h"

class SurfaceTest : public testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr COLORREF kBackground = RGB(1, 2, 3);

    void SetUp() override {
        m_surface.resize(kWidth, kHeight, kBackground);
        m_hdc = pl::gdi::CreateSurfaceDC(&m_surface, POINT{0, 0},
                                         pl::Region(RECT{0, 0, kWidth, kHeight}));
        ASSERT_NE(m_hdc, nullptr);
    }
    void TearDown() override {
        if (m_hdc) DeleteDC(m_hdc);
    }

    COLORREF At(int x, int y) const { return m_surface.row(y)[x]; }

    // Every pixel of the surface outside `inside` still has the background colour.
    testing::AssertionResult UntouchedOutside(const RECT& inside) const {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool in =
                    x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                if (!in && At(x, y) != kBackground)
                    return testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") changed to " << Hex(At(x, y));
            }
        return testing::AssertionSuccess();
    }

    static std::string Hex(COLORREF c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%06X", unsigned(c));
        return buf;
    }

    pl::Surface m_surface;
    HDC m_hdc = nullptr;
};
