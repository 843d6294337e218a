// A 32-bit pixel surface: the screen, a bitmap, a printer band. Pixels hold exact COLORREF values.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace pl {

struct Surface {
    int width = 0;
    int height = 0;
    // Row-major, top row first; each pixel a COLORREF (0x00BBGGRR).
    std::vector<COLORREF> pixels;
    // A monochrome bitmap holds only black (0x000000) and white (0xFFFFFF).
    bool monochrome = false;
    // When set, drawing records the rectangles it touched, for the back-end to present.
    bool trackDirty = false;
    std::vector<RECT> dirty;

    Surface() = default;
    Surface(int w, int h, COLORREF fill = 0) { resize(w, h, fill); }

    void resize(int w, int h, COLORREF fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }
    COLORREF* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const COLORREF* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void markDirty(const RECT& r) {
        if (trackDirty && r.right > r.left && r.bottom > r.top) dirty.push_back(r);
    }
};

} // namespace pl
