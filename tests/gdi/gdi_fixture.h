// Shared helpers of the drawing tests: a surface with a DC on it, and pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/gdi.h"
#include "platform/win/gdi/surface_dc.h"

namespace pl::gdi::test {

// A 64 x 48 white surface and a DC covering all of it.
struct SurfaceDC {
    explicit SurfaceDC(int w = 64, int h = 48, COLORREF fill = RGB(255, 255, 255))
        : surface(w, h, fill),
          dc(CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, w, h}))) {}
    ~SurfaceDC() { DeleteDC(dc); }
    SurfaceDC(const SurfaceDC&) = delete;
    SurfaceDC& operator=(const SurfaceDC&) = delete;

    COLORREF at(int x, int y) const { return surface.row(y)[x]; }
    // The bounding box of pixels that differ from `background`; empty when none do.
    RECT changed(COLORREF background = RGB(255, 255, 255)) const {
        RECT r{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (at(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right <= r.left) return RECT{0, 0, 0, 0};
        return r;
    }
    int count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : surface.pixels)
            n += p == c;
        return n;
    }

    Surface surface;
    HDC dc;
};

// Owns any GDI object for the length of a test.
struct Owned {
    explicit Owned(HGDIOBJ o) : obj(o) {}
    ~Owned() {
        if (obj) DeleteObject(obj);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    HGDIOBJ obj;
};

} // namespace pl::gdi::test
