/*
 * Turns brushes into pixels on a DC's surface. MakeBrushPaint resolves a brush handle against the
 * DC's colours and origin, and PaintRegionWithBrush then chooses between a solid fill, a pattern
 * copy and a per-pixel raster operation. Writes go through a Canvas, which limits them to
 * dc.effective and gathers their bounding box. Its constructor reads DIB bits into the surface and
 * its destructor writes them back, so the DC must outlive the canvas and keep the same bitmap and
 * clip meanwhile.
 */
#include "platform/win/gdi/raster.h"

#include <vector>

#include "platform/win/styles.h"

namespace pl::gdi {

namespace {

// The % operator keeps the sign of a, so -3 % 8 is -3 and becomes 5 here. Patterns thus repeat
// evenly to the left of and above the origin. m must be positive.
int Mod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

// Hatches repeat every 8 pixels with y growing downwards, so x == y runs down to the right and x +
// y == 7 runs up to the right.
bool HatchBit(int hatch, int x, int y) {
    x = Mod(x, 8);
    y = Mod(y, 8);
    bool h = y == 7, v = x == 7, f = x == y, b = x + y == 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return h;
    case HS_VERTICAL:
        return v;
    case HS_FDIAGONAL:
        return f;
    case HS_BDIAGONAL:
        return b;
    case HS_CROSS:
        return h || v;
    case HS_DIAGCROSS:
        return f || b;
    default:
        return false;
    }
}

} // namespace

bool BrushPaint::at(int x, int y, COLORREF& out) const {
    if (none) return false;
    if (solid) {
        out = color;
        return true;
    }
    if (hatch >= 0) {
        if (HatchBit(hatch, x - orgX, y - orgY)) {
            out = color;
            return true;
        }
        if (!hatchOpaque) return false;
        out = bk;
        return true;
    }
    if (pattern) {
        COLORREF c = pattern->row(Mod(y - orgY, pattern->height))[Mod(x - orgX, pattern->width)];
        // In a monochrome pattern black takes the text colour and white the background colour.
        if (monoPattern) c = c ? bk : fg;
        out = monoTarget ? ToMono(c) : c;
        return true;
    }
    return false;
}

HBRUSH ResolveBrush(HBRUSH hbr) {
    auto v = reinterpret_cast<uintptr_t>(hbr);
    // Values from 1 to PL_SYSCOLOR_COUNT are read as index + 1, so 1 gives system colour 0; null
    // passes through.
    if (v > 0 && v <= PL_SYSCOLOR_COUNT) return GetSysColorBrush(static_cast<int>(v - 1));
    return hbr;
}

BrushPaint MakeBrushPaint(const DC& dc, HBRUSH hbr) {
    BrushPaint p;
    Brush* b = AsBrush(ResolveBrush(hbr));
    Surface* s = dc.surface();
    // The default BrushPaint has none set, so a bad handle or a DC without a surface yields a
    // brush that paints nothing.
    if (!b || !s) return p;
    p.monoTarget = s->monochrome;
    // at() is given surface coordinates, so the DC's own origin is added to the brush origin.
    p.orgX = dc.origin.x + dc.st.brushOrg.x;
    p.orgY = dc.origin.y + dc.st.brushOrg.y;
    auto fix = [&](COLORREF c) { return ForSurface(*s, c); };
    switch (b->lb.lbStyle) {
    case BS_SOLID:
        p.none = false;
        p.solid = true;
        p.color = fix(b->color());
        break;
    case BS_HATCHED:
        p.none = false;
        p.hatch = static_cast<int>(b->lb.lbHatch);
        p.color = fix(b->color());
        p.hatchOpaque = dc.st.bkMode == OPAQUE;
        p.bk = fix(dc.st.bk);
        break;
    case BS_PATTERN:
        if (!b->pattern) break;
        p.none = false;
        // A borrowed pointer: the brush must stay alive as long as the BrushPaint is used.
        p.pattern = b->pattern.get();
        p.monoPattern = b->pattern->monochrome;
        p.fg = dc.st.text;
        p.bk = dc.st.bk;
        break;
    default:
        break;
    }
    return p;
}

Canvas::Canvas(DC& dc) : dc_(dc), surface_(dc.surface()) {
    if (Bitmap* b = dc.bitmap(); b && b->isDib()) PullDib(*b);
}

Canvas::~Canvas() {
    if (!surface_) return;
    // Bits are written back only if something was touched, so an operation that was clipped away
    // costs no conversion.
    if (Bitmap* b = dc_.bitmap(); b && b->isDib() && !RectEmpty(dirty_)) PushDib(*b);
    surface_->markDirty(dirty_);
}

void Canvas::touch(const RECT& r) {
    if (RectEmpty(r)) return;
    // The first rectangle replaces the empty box. Merging it with (0, 0, 0, 0) would stretch the
    // dirty area to the surface's corner.
    if (RectEmpty(dirty_)) {
        dirty_ = r;
        return;
    }
    dirty_.left = std::min(dirty_.left, r.left);
    dirty_.top = std::min(dirty_.top, r.top);
    dirty_.right = std::max(dirty_.right, r.right);
    dirty_.bottom = std::max(dirty_.bottom, r.bottom);
}

bool Canvas::inClip(int x, int y) const {
    auto in = [&](const RECT* r) {
        return x >= r->left && x < r->right && y >= r->top && y < r->bottom;
    };
    // Neighbouring pixels mostly fall in the same clip rectangle, so the last match is tried
    // first. It points into the clip's rectangles, which must not change meanwhile.
    if (lastHit_ && in(lastHit_)) return true;
    for (const RECT& r : dc_.effective.rects())
        if (in(&r)) {
            lastHit_ = &r;
            return true;
        }
    return false;
}

void Canvas::fill(const RECT& r, COLORREF c) {
    if (!surface_) return;
    c = fix(c);
    for (const RECT& k : dc_.effective.rects()) {
        RECT i = RectIntersection(k, r);
        if (RectEmpty(i)) continue;
        touch(i);
        for (int y = i.top; y < i.bottom; ++y)
            std::fill(surface_->row(y) + i.left, surface_->row(y) + i.right, c);
    }
}

namespace {

// A pattern brush copied in (PATCOPY): each row's colours worked out once for one period of the
// pattern and repeated along the row, instead of looked up pixel by pixel.
void CopyPattern(Canvas& cv, const RECT& r, const BrushPaint& brush) {
    const Surface& pattern = *brush.pattern;
    std::vector<COLORREF> period(static_cast<size_t>(pattern.width));
    for (const RECT& c : cv.clip().rects()) {
        RECT i = RectIntersection(c, r);
        if (RectEmpty(i)) continue;
        cv.touch(i);
        for (int y = i.top; y < i.bottom; ++y) {
            const COLORREF* source = pattern.row(Mod(y - brush.orgY, pattern.height));
            for (int k = 0; k < pattern.width; ++k) {
                COLORREF p = source[k];
                if (brush.monoPattern) p = p ? brush.bk : brush.fg;
                period[static_cast<size_t>(k)] = cv.fix(brush.monoTarget ? ToMono(p) : p);
            }
            COLORREF* row = cv.surface().row(y);
            // With i.left 10, orgX 3 and width 8 the row starts at entry 7 and wraps to 0 at x =
            // 11.
            int k = Mod(i.left - brush.orgX, pattern.width);
            for (int x = i.left; x < i.right; ++x) {
                row[x] = period[static_cast<size_t>(k)];
                if (++k == pattern.width) k = 0;
            }
        }
    }
}

} // namespace

void PaintRegionWithBrush(Canvas& cv, const Region& area, const BrushPaint& brush, unsigned rop) {
    // The truth table is expected in the low byte, such as 0xF0 for PATCOPY.
    rop &= 0xFF;
    for (const RECT& r : area.rects()) {
        if (rop == 0xF0 && brush.solid) {
            cv.fill(r, brush.color);
            continue;
        }
        if (rop == 0xF0 && !brush.none && brush.hatch < 0 && brush.pattern &&
            brush.pattern->width > 0 && brush.pattern->height > 0) {
            CopyPattern(cv, r, brush);
            continue;
        }
        cv.forEach(r, [&](COLORREF& px, int x, int y) {
            COLORREF p = 0;
            // Pixels the brush leaves alone are skipped, but only when the code reads the pattern:
            // 0x55 inverts the destination even with a null brush.
            if (RopUsesPattern(rop) && !brush.at(x, y, p)) return;
            px = cv.fix(Rop3(rop, p, 0, px));
        });
    }
}

// Converted rectangles are united rather than listed, so any overlap is painted once; an XOR code
// would otherwise cancel itself there.
Region RegionToSurface(const DC& dc, const Region& logical) {
    Region out;
    for (const RECT& r : logical.rects())
        out.unite(dc.rectToSurface(r.left, r.top, r.right, r.bottom));
    return out;
}

} // namespace pl::gdi
