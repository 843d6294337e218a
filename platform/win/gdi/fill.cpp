// Filling and inverting areas, focus rectangles and single pixels.
#include <vector>

#include "platform/win/gdi/raster.h"
#include "platform/win/gdi/shaded_fill.h"

using namespace pl::gdi;
using pl::Region;

namespace {

// Most fills end in one of two helpers, one for a logical rectangle and one for a region handle,
// which check the handles, prepare the brush, convert the area to surface coordinates and call
// PaintRegionWithBrush. Raster operations travel as the third byte of the Win32 code, hence the
// shifts by 16. The frame functions first subtract an inner area from the outer one. When the
// canvas is not ok, the fills still report success, while SetPixel returns CLR_INVALID.
BOOL PaintLogicalRect(HDC hdc, const RECT& r, HBRUSH hbr, unsigned rop) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    BrushPaint brush;
    if (RopUsesPattern(rop & 0xFF)) {
        if (!AsBrush(ResolveBrush(hbr))) return FALSE;
        brush = MakeBrushPaint(*dc, hbr);
    }
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    PaintRegionWithBrush(cv, Region(dc->rectToSurface(r.left, r.top, r.right, r.bottom)), brush,
                         rop);
    return TRUE;
}

BOOL PaintLogicalRegion(HDC hdc, HRGN hrgn, HBRUSH hbr, unsigned rop) {
    DC* dc = AsDC(hdc);
    Rgn* rgn = AsRgn(hrgn);
    if (!dc || !rgn) return FALSE;
    BrushPaint brush;
    // The brush is looked at only if the operation uses a pattern, which is why InvertRgn can pass
    // null.
    if (RopUsesPattern(rop & 0xFF)) {
        if (!AsBrush(ResolveBrush(hbr))) return FALSE;
        brush = MakeBrushPaint(*dc, hbr);
    }
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    PaintRegionWithBrush(cv, RegionToSurface(*dc, rgn->region), brush, rop);
    return TRUE;
}

} // namespace

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    if (!lprc) return 0;
    return PaintLogicalRect(hdc, *lprc, hbr, PATCOPY >> 16);
}

int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    DC* dc = AsDC(hdc);
    if (!dc || !lprc || !AsBrush(ResolveBrush(hbr))) return 0;
    RECT r = dc->rectToSurface(lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (pl::RectEmpty(r)) return 1;
    Region frame(r);
    // The inset is taken after conversion to surface coordinates, so the frame is one surface
    // pixel thick at any scale.
    frame.subtract(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    BrushPaint brush = MakeBrushPaint(*dc, hbr);
    Canvas cv(*dc);
    if (cv.ok()) PaintRegionWithBrush(cv, frame, brush, PATCOPY >> 16);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* lprc) {
    if (!lprc) return FALSE;
    return PaintLogicalRect(hdc, *lprc, nullptr, DSTINVERT >> 16);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DC* dc = AsDC(hdc);
    unsigned code = (rop >> 16) & 0xFF;
    // An operation that needs a source, such as SRCCOPY, is refused, because there is no source DC
    // here.
    if (!dc || RopUsesSource(code)) return FALSE;
    return PaintLogicalRect(hdc, RECT{x, y, x + w, y + h}, dc->st.brush, code);
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    return PaintLogicalRegion(hdc, hrgn, hbr, PATCOPY >> 16);
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    return PaintLogicalRegion(hdc, hrgn, dc->st.brush, PATCOPY >> 16);
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
    return PaintLogicalRegion(hdc, hrgn, nullptr, DSTINVERT >> 16);
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
    DC* dc = AsDC(hdc);
    Rgn* rgn = AsRgn(hrgn);
    if (!dc || !rgn || !AsBrush(ResolveBrush(hbr)) || w < 0 || h < 0) return FALSE;
    // The frame is what erosion by (w, h) takes away from the region.
    const Region& all = rgn->region;
    Region inner = all;
    // Intersecting with copies shifted both ways leaves points that have the region on both sides
    // at distance w. For a span 0..10 and w = 2, the copies -2..8 and 2..12 leave 2..8, so the
    // frame gets 0..2 and 8..10.
    for (int dx : {-w, w}) {
        Region shifted = all;
        shifted.offset(dx, 0);
        inner.intersect(shifted);
    }
    for (int dy : {-h, h}) {
        Region shifted = all;
        shifted.offset(0, dy);
        inner.intersect(shifted);
    }
    Region frame = all;
    frame.subtract(inner);
    BrushPaint brush = MakeBrushPaint(*dc, hbr);
    Canvas cv(*dc);
    // The erosion was done in logical units, so this frame's thickness scales with the DC.
    if (cv.ok()) PaintRegionWithBrush(cv, RegionToSurface(*dc, frame), brush, PATCOPY >> 16);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DC* dc = AsDC(hdc);
    if (!dc) return CLR_INVALID;
    Canvas cv(*dc);
    POINT p = dc->toSurface(x, y);
    if (!cv.ok() || !cv.inClip(p.x, p.y)) return CLR_INVALID;
    // The adjusted colour is both stored and returned, so the result can differ from the one
    // passed in.
    COLORREF c = cv.fix(color);
    cv.plot(p.x, p.y, [&](COLORREF& px) { px = c; });
    return c;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DC* dc = AsDC(hdc);
    if (!dc) return CLR_INVALID;
    pl::Surface* s = dc->surface();
    POINT p = dc->toSurface(x, y);
    if (!s || !s->contains(p.x, p.y) || !dc->effective.contains(p.x, p.y)) return CLR_INVALID;
    // The section's bits may have been written directly, so they are fetched before the read. This
    // decodes the whole bitmap for a single pixel.
    if (Bitmap* b = dc->bitmap(); b && b->isDib()) PullDib(*b);
    return s->row(p.y)[p.x] & 0xFFFFFF;
}

namespace pl::gdi {

BOOL FillShadedColumns(HDC hdc, const RECT& r, COLORREF from, COLORREF to) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    int span = r.right - r.left;
    if (dc->scaled()) {
        // Columns of a scaled DC are not pixels: one fill per column, as the caller would.
        for (int x = r.left; x < r.right; ++x) {
            HBRUSH b = CreateSolidBrush(ColumnShade(from, to, x - r.left, span));
            RECT column{x, r.top, x + 1, r.bottom};
            FillRect(hdc, &column, b);
            // Deleted on every turn, or a wide area would pile up one brush per column.
            DeleteObject(b);
        }
        return TRUE;
    }
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    RECT s = dc->rectToSurface(r.left, r.top, r.right, r.bottom);
    // Shades depend on the column alone, so they are computed once and copied into each row.
    std::vector<COLORREF> shades(static_cast<size_t>(span));
    for (int t = 0; t < span; ++t)
        shades[static_cast<size_t>(t)] = cv.fix(ColumnShade(from, to, t, span));
    for (const RECT& c : cv.clip().rects()) {
        RECT i = RectIntersection(c, s);
        if (RectEmpty(i)) continue;
        cv.touch(i);
        // Skips the columns cut off by the clip: with s.left 10 and a clip starting at 14, copying
        // begins at shade 4.
        const COLORREF* src = shades.data() + (i.left - s.left);
        for (int y = i.top; y < i.bottom; ++y)
            std::copy(src, src + (i.right - i.left), cv.surface().row(y) + i.left);
    }
    return TRUE;
}

} // namespace pl::gdi
