// The pixel layer under every drawing call: a canvas for one operation on a DC (clip, DIB
// syncing, dirty marking), the binary and ternary raster operations and brush patterns.
#pragma once

#include <algorithm>

#include "platform/win/gdi/objects.h"

namespace pl::gdi {

// Mixes a pen (or brush) colour with the destination under one of the 16 R2_ codes.
inline COLORREF Rop2(int rop2, COLORREF p, COLORREF d) {
    unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
    switch (rop2) {
    case R2_COPYPEN:
        return p;
    case R2_XORPEN:
        return (p ^ d) & 0xFFFFFF;
    case R2_NOT:
        return ~d & 0xFFFFFF;
    case R2_NOP:
        return d;
    default:
        break;
    }
    // Truth table indexed by (pen bit << 1) | destination bit.
    COLORREF r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0xFFFFFF;
}

// A ternary raster operation: its code's third byte is the truth table indexed by
// (pattern << 2) | (source << 1) | destination.
inline COLORREF Rop3(unsigned code, COLORREF p, COLORREF s, COLORREF d) {
    switch (code) {
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return s ^ d;
    case 0x5A:
        return p ^ d;
    case 0x55:
        return ~d & 0xFFFFFF;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0xAA:
        return d;
    default:
        break;
    }
    COLORREF r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i))) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFF;
}

inline bool RopUsesSource(unsigned code) {
    return ((code >> 2) ^ code) & 0x33;
}
inline bool RopUsesPattern(unsigned code) {
    return ((code >> 4) ^ code) & 0x0F;
}
inline bool RopUsesDest(unsigned code) {
    return ((code >> 1) ^ code) & 0x55;
}

// A brush resolved for one target: solid, hatched or patterned, aligned to the brush origin.
struct BrushPaint {
    bool none = true;
    bool solid = false;
    COLORREF color = 0;
    int hatch = -1;
    bool hatchOpaque = false;
    COLORREF bk = 0;
    const Surface* pattern = nullptr;
    bool monoPattern = false;
    COLORREF fg = 0;
    int orgX = 0, orgY = 0;
    bool monoTarget = false;
    // False where the brush leaves the destination alone (gaps of a transparent hatch).
    bool at(int x, int y, COLORREF& out) const;
};

// hbr may be a brush handle or a system colour index + 1, as FillRect accepts.
HBRUSH ResolveBrush(HBRUSH hbr);
BrushPaint MakeBrushPaint(const DC& dc, HBRUSH hbr);

// One drawing operation on a DC.
class Canvas {
public:
    explicit Canvas(DC& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return surface_ != nullptr && !dc_.effective.empty(); }
    DC& dc() { return dc_; }
    Surface& surface() { return *surface_; }
    const Region& clip() const { return dc_.effective; }
    bool mono() const { return surface_->monochrome; }
    COLORREF fix(COLORREF c) const { return ForSurface(*surface_, c); }

    // f(COLORREF& pixel, int x, int y) for every pixel of r (surface coordinates) inside the clip.
    template <class F> void forEach(const RECT& r, F&& f) {
        if (!surface_) return;
        for (const RECT& c : dc_.effective.rects()) {
            RECT i = RectIntersection(c, r);
            if (RectEmpty(i)) continue;
            touch(i);
            for (int y = i.top; y < i.bottom; ++y) {
                COLORREF* row = surface_->row(y);
                for (int x = i.left; x < i.right; ++x)
                    f(row[x], x, y);
            }
        }
    }
    void fill(const RECT& r, COLORREF c);
    // One pixel, if inside the clip.
    template <class F> void plot(int x, int y, F&& f) {
        if (!surface_ || !inClip(x, y)) return;
        touch(RECT{x, y, x + 1, y + 1});
        f(surface_->row(y)[x]);
    }
    bool inClip(int x, int y) const;
    void touch(const RECT& r);

private:
    DC& dc_;
    Surface* surface_;
    RECT dirty_{0, 0, 0, 0};
    // Clip rectangles near the current operation, to keep per-pixel tests short.
    mutable const RECT* lastHit_ = nullptr;
};

// A pen resolved for one target.
struct PenPaint {
    bool none = true;
    COLORREF color = 0;
    int width = 1;
    UINT style = PS_SOLID;
    int rop2 = R2_COPYPEN;
    bool opaqueGaps = false; // broken styles in OPAQUE mode fill the gaps with the background
    COLORREF bk = 0;
};
PenPaint MakePenPaint(const DC& dc);

// Where a broken pen is in its pattern; carried from one segment of a polyline to the next.
struct DashState {
    int phase = 0;
};

// Strokes from a to b (surface coordinates) leaving b unpainted.
void StrokeLine(Canvas& cv, POINT a, POINT b, const PenPaint& pen, DashState& dash);

// Paints a region of surface coordinates with a brush under a ternary code (PATCOPY, PATINVERT...).
void PaintRegionWithBrush(Canvas& cv, const Region& area, const BrushPaint& brush, unsigned rop);
// A logical-coordinate region in surface coordinates.
Region RegionToSurface(const DC& dc, const Region& logical);

} // namespace pl::gdi
