// Lines: the current position, LineTo and polylines, with pens of any width and style and the
// DC's mix mode. A line never paints its end point.
#include <cstdlib>
#include <vector>

#include "platform/win/gdi/raster.h"

namespace pl::gdi {

namespace {

// Draws lines by mapping logical points to surface pixels, turning the DC's pen into a PenPaint
// and stepping along each segment in StrokeLine. Lines one pixel wide follow a dash pattern, whose
// phase lives in a DashState that the caller owns and may carry over several segments. Wider lines
// are solid, filled as a rectangle when straight and through a mask when slanted. The current
// position is kept in logical units in the DC, and LineTo moves it on.
struct Pattern {
    const int* runs;
    int count;
};

// Runs alternate between painted and gap, starting with painted, and are measured in steps along
// the line. The arrays are static because the result only points to them; no runs means solid.
Pattern PatternOf(UINT style) {
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    static const int alternate[] = {1, 1};
    switch (style) {
    case PS_DASH:
        return {dash, 2};
    case PS_DOT:
        return {dot, 2};
    case PS_DASHDOT:
        return {dashDot, 4};
    case PS_DASHDOTDOT:
        return {dashDotDot, 6};
    case PS_ALTERNATE:
        return {alternate, 2};
    default:
        return {nullptr, 0};
    }
}

// 0 = on, 1 = gap; advances the phase.
bool DashOn(const Pattern& pat, DashState& dash) {
    if (!pat.runs) return true;
    int period = 0;
    for (int i = 0; i < pat.count; ++i)
        period += pat.runs[i];
    // For PS_DASH the period is 24: phase 20 passes the first run of 18, leaves 2 and falls in the
    // gap of 6, so the result is false.
    int pos = dash.phase % period;
    ++dash.phase;
    for (int i = 0; i < pat.count; ++i) {
        if (pos < pat.runs[i]) return (i % 2) == 0;
        pos -= pat.runs[i];
    }
    return true;
}

} // namespace

// Returns early with the default PenPaint when there is no pen or surface or the pen is PS_NULL;
// none is cleared only after those checks.
PenPaint MakePenPaint(const DC& dc) {
    PenPaint p;
    Pen* pen = AsPen(dc.st.pen);
    Surface* s = dc.surface();
    if (!pen || !s) return p;
    UINT style = pen->lp.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL) return p;
    p.none = false;
    p.style = style;
    p.color = ForSurface(*s, pen->lp.lopnColor);
    int w = pen->lp.lopnWidth.x;
    // Widths of 0 and 1 stay one pixel at any scale; larger ones are scaled but never fall below
    // one.
    p.width = w <= 1 ? 1 : dc.scaleX(w);
    if (p.width < 1) p.width = 1;
    p.rop2 = dc.st.rop2;
    p.opaqueGaps = dc.st.bkMode == OPAQUE;
    p.bk = ForSurface(*s, dc.st.bk);
    return p;
}

void StrokeLine(Canvas& cv, POINT a, POINT b, const PenPaint& pen, DashState& dash) {
    if (pen.none || (a.x == b.x && a.y == b.y)) return;
    auto mix = [&](COLORREF c) {
        return [&cv, c, rop = pen.rop2](COLORREF& px) { px = cv.fix(Rop2(rop, c, px)); };
    };
    int w = pen.width;
    // Offset of the first pixel across the line: width 3 covers -1 to 1, width 4 covers -2 to 1.
    int lo = -(w / 2);
    Pattern pat = PatternOf(w == 1 ? pen.style : PS_SOLID);
    // Wide straight lines are rectangles.
    if (w > 1 && (a.x == b.x || a.y == b.y)) {
        RECT r;
        if (a.y == b.y) {
            // The rectangle's right edge is exclusive, so leaving out the end point depends on
            // direction: from 2 to 6 it covers 2 to 5, from 6 to 2 it covers 3 to 6.
            int x0 = a.x < b.x ? a.x : b.x + 1, x1 = a.x < b.x ? b.x : a.x + 1;
            r = RECT{x0, a.y + lo, x1, a.y + lo + w};
        } else {
            int y0 = a.y < b.y ? a.y : b.y + 1, y1 = a.y < b.y ? b.y : a.y + 1;
            r = RECT{a.x + lo, y0, a.x + lo + w, y1};
        }
        cv.forEach(r, [&](COLORREF& px, int, int) { px = cv.fix(Rop2(pen.rop2, pen.color, px)); });
        return;
    }
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int steps = dx > dy ? dx : dy;
    if (w == 1) {
        // Steps along the longer axis and moves on the shorter when the error calls for it. From
        // (0, 0) to (4, 2) err starts at 2 and the points are (0, 0), (1, 0), (2, 1), (3, 1); the
        // loop stops on reaching (4, 2).
        int err = (dx > dy ? dx : -dy) / 2;
        int x = a.x, y = a.y;
        for (int i = 0; i < steps; ++i) {
            // Called once for each step, gaps included, because the call itself advances the
            // phase.
            if (DashOn(pat, dash))
                cv.plot(x, y, mix(pen.color));
            else if (pen.opaqueGaps)
                cv.plot(x, y, mix(pen.bk));
            // Both tests need the error from before this step; the first branch changes err.
            int e = err;
            if (e > -dx) {
                err -= dy;
                x += sx;
            }
            if (e < dy) {
                err += dx;
                y += sy;
            }
        }
        return;
    }
    // Wide slanted lines: stamp a square at each point into a mask, then mix each pixel once.
    RECT box{(a.x < b.x ? a.x : b.x) + lo, (a.y < b.y ? a.y : b.y) + lo,
             (a.x < b.x ? b.x : a.x) + lo + w, (a.y < b.y ? b.y : a.y) + lo + w};
    int bw = box.right - box.left, bh = box.bottom - box.top;
    // Neighbouring stamps overlap, and a mode such as R2_XORPEN would undo itself on pixels mixed
    // twice, so the stamps only set flags.
    std::vector<unsigned char> mask(static_cast<size_t>(bw) * bh, 0);
    int err = (dx > dy ? dx : -dy) / 2;
    int x = a.x, y = a.y;
    for (int i = 0; i < steps; ++i) {
        for (int yy = y + lo; yy < y + lo + w; ++yy)
            for (int xx = x + lo; xx < x + lo + w; ++xx)
                mask[static_cast<size_t>(yy - box.top) * bw + (xx - box.left)] = 1;
        int e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
    cv.forEach(box, [&](COLORREF& px, int px_x, int px_y) {
        if (mask[static_cast<size_t>(px_y - box.top) * bw + (px_x - box.left)])
            px = cv.fix(Rop2(pen.rop2, pen.color, px));
    });
}

} // namespace pl::gdi

using namespace pl::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    // Stored before the update, so the caller gets the previous position.
    if (lppt) *lppt = dc->st.cur;
    dc->st.cur = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
    DC* dc = AsDC(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->st.cur;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    POINT from = dc->toSurface(dc->st.cur.x, dc->st.cur.y);
    POINT to = dc->toSurface(x, y);
    // Set after the start point has been taken from it, and before the canvas check, so the
    // position moves even when nothing can be drawn.
    dc->st.cur = POINT{x, y};
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    DashState dash;
    StrokeLine(cv, from, to, MakePenPaint(*dc), dash);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
    DC* dc = AsDC(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    PenPaint pen = MakePenPaint(*dc);
    // One phase for the whole polyline lets dashes run on around corners. Each joint is painted
    // once, as the start of the next segment.
    DashState dash;
    for (int i = 1; i < cpt; ++i)
        StrokeLine(cv, dc->toSurface(apt[i - 1].x, apt[i - 1].y), dc->toSurface(apt[i].x, apt[i].y),
                   pen, dash);
    return TRUE;
}

// Goes through LineTo, so the current position ends at the last point and, unlike in Polyline, the
// dash pattern starts afresh on each segment. Zero points succeed and change nothing.
BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt) {
    DC* dc = AsDC(hdc);
    if (!dc || !apt) return FALSE;
    for (DWORD i = 0; i < cpt; ++i)
        if (!LineTo(hdc, apt[i].x, apt[i].y)) return FALSE;
    return TRUE;
}
