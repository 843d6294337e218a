// Closed shapes: rectangles, rounded rectangles, ellipses and polygons, outlined with the pen and
// filled with the brush, both under the DC's mix mode.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win/gdi/raster.h"

using namespace pl::gdi;

namespace {

// Where brush.at returns false the pixel is left as it was, so a brush can have gaps. Elsewhere
// its colour is mixed with the pixel under rop2 and passed through cv.fix before it is stored.
void BrushSpan(Canvas& cv, const BrushPaint& brush, int rop2, const RECT& r) {
    if (brush.none || pl::RectEmpty(r)) return;
    cv.forEach(r, [&](COLORREF& px, int x, int y) {
        COLORREF c;
        if (brush.at(x, y, c)) px = cv.fix(Rop2(rop2, c, px));
    });
}

void PenSpan(Canvas& cv, const PenPaint& pen, const RECT& r) {
    if (pen.none || pl::RectEmpty(r)) return;
    cv.forEach(r, [&](COLORREF& px, int, int) { px = cv.fix(Rop2(pen.rop2, pen.color, px)); });
}

// A convex-per-row shape: for each row from `top`, the covered columns [x0, x1] (x0 > x1: none).
struct Span {
    int x0, x1;
};

// Peels one pixel off the shape: a column stays only if its left, right, upper and lower
// neighbours are covered too. The first and last rows therefore come out empty. Three rows of [0,
// 4] leave [1, 3] in the middle one and {1, 0}, the empty span, in the others.
std::vector<Span> Erode(const std::vector<Span>& rows) {
    std::vector<Span> out(rows.size(), Span{1, 0});
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || i + 1 == rows.size()) continue;
        const Span &u = rows[i - 1], &m = rows[i], &d = rows[i + 1];
        if (u.x0 > u.x1 || d.x0 > d.x1 || m.x0 > m.x1) continue;
        out[i] = Span{std::max({m.x0 + 1, u.x0, d.x0}), std::min({m.x1 - 1, u.x1, d.x1})};
    }
    return out;
}

// Splits the shape into an outline and an interior by eroding it once per pixel of pen width. Each
// row is then painted as pen, brush, pen in ranges that do not overlap, which matters for mix
// modes such as XOR, where painting a pixel twice would undo it.
void PaintSpans(Canvas& cv, const DC& dc, int top, const std::vector<Span>& rows) {
    PenPaint pen = MakePenPaint(dc);
    BrushPaint brush = MakeBrushPaint(dc, dc.st.brush);
    std::vector<Span> inner = rows;
    if (!pen.none)
        for (int i = 0; i < pen.width; ++i)
            inner = Erode(inner);
    for (size_t i = 0; i < rows.size(); ++i) {
        int y = top + static_cast<int>(i);
        const Span& o = rows[i];
        if (o.x0 > o.x1) continue;
        const Span& n = inner[i];
        // No interior is left in this row, so the pen takes all of it.
        if (n.x0 > n.x1) {
            PenSpan(cv, pen, RECT{o.x0, y, o.x1 + 1, y + 1});
            if (pen.none) BrushSpan(cv, brush, dc.st.rop2, RECT{o.x0, y, o.x1 + 1, y + 1});
            continue;
        }
        PenSpan(cv, pen, RECT{o.x0, y, n.x0, y + 1});
        BrushSpan(cv, brush, dc.st.rop2, RECT{n.x0, y, n.x1 + 1, y + 1});
        PenSpan(cv, pen, RECT{n.x1 + 1, y, o.x1 + 1, y + 1});
    }
}

// Rows of an ellipse inscribed in [l, r) x [t, b): the ellipse through the outermost pixel
// centres, widened by half a pixel so that it touches all four sides.
std::vector<Span> EllipseRows(int l, int t, int r, int b) {
    std::vector<Span> rows;
    // For a 5 x 5 box the centre is 2 and both radii are 2. Row 0 has k = 0 and half = 0.5, giving
    // [2, 2]; row 2 has half = 2.5, giving [0, 4].
    double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
    double ra = (r - l - 1) / 2.0, rb = (b - t - 1) / 2.0;
    for (int y = t; y < b; ++y) {
        // A box one row high has rb = 0; taking dy as 0 avoids the division and gives the full
        // width.
        double dy = rb > 0 ? (y - cy) / rb : 0.0;
        double k = 1.0 - dy * dy;
        if (k < 0) k = 0;
        double half = ra * std::sqrt(k) + 0.5;
        // The small tolerance keeps a column whose bound should be a whole number but was rounded
        // just past it. In the top row of a box 4 wide the bounds are exactly 1 and 2.
        rows.push_back(Span{static_cast<int>(std::ceil(cx - half - 1e-9)),
                            static_cast<int>(std::floor(cx + half + 1e-9))});
    }
    return rows;
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    RECT r = dc->rectToSurface(left, top, right, bottom);
    Canvas cv(*dc);
    if (!cv.ok() || r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
    PenPaint pen = MakePenPaint(*dc);
    BrushPaint brush = MakeBrushPaint(*dc, dc->st.brush);
    if (pen.none) {
        // Without an outline the platform leaves the last column and row unfilled.
        BrushSpan(cv, brush, dc->st.rop2, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
        return TRUE;
    }
    // Limits the pen to half the rectangle, rounded up, so the sides cannot reach past the
    // opposite edge: a pen of 5 on a rectangle 3 wide and 10 high is cut to 2.
    int w = std::min({pen.width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
    int midTop = r.top + w, midBottom = std::max(midTop, r.bottom - w);
    // The four sides do not overlap, so each pixel is mixed once.
    PenSpan(cv, pen, RECT{r.left, r.top, r.right, midTop});
    PenSpan(cv, pen, RECT{r.left, midBottom, r.right, r.bottom});
    PenSpan(cv, pen, RECT{r.left, midTop, r.left + w, midBottom});
    // Where the sides would meet, the right one starts after the left one: with a width of 3 and w
    // = 2, the left takes columns 0 and 1, the right column 2. The brush rectangle below is then
    // empty and paints nothing.
    PenSpan(cv, pen, RECT{std::max(r.left + w, r.right - w), midTop, r.right, midBottom});
    BrushSpan(cv, brush, dc->st.rop2, RECT{r.left + w, midTop, r.right - w, midBottom});
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    RECT r = dc->rectToSurface(left, top, right, bottom);
    Canvas cv(*dc);
    if (!cv.ok() || pl::RectEmpty(r)) return TRUE;
    PaintSpans(cv, *dc, r.top, EllipseRows(r.left, r.top, r.right, r.bottom));
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    RECT r = dc->rectToSurface(left, top, right, bottom);
    Canvas cv(*dc);
    if (!cv.ok() || pl::RectEmpty(r)) return TRUE;
    int ew = std::min(dc->scaleX(std::abs(width)), static_cast<int>(r.right - r.left));
    int eh = std::min(dc->scaleY(std::abs(height)), static_cast<int>(r.bottom - r.top));
    // An ellipse under two pixels either way cannot be split into corners. Rectangle does its own
    // mapping, so it gets the caller's logical coordinates and not r.
    if (ew < 2 || eh < 2) return Rectangle(hdc, left, top, right, bottom);
    // The corners are quarters of an ew x eh ellipse; the rows between are full width.
    std::vector<Span> corner = EllipseRows(0, 0, ew, eh);
    std::vector<Span> rows;
    int h = r.bottom - r.top;
    for (int i = 0; i < h; ++i) {
        // Picks the ellipse row for row i, or -1 for a straight row. With h = 10 and eh = 5, rows
        // 0 and 1 use ellipse rows 0 and 1, rows 7 to 9 use 2 to 4, and rows 2 to 6 are straight.
        int ci = i < eh / 2 ? i : (i >= h - (eh - eh / 2) ? eh - (h - i) : -1);
        if (ci < 0) {
            rows.push_back(Span{r.left, r.right - 1});
            continue;
        }
        const Span& c = corner[static_cast<size_t>(ci)];
        int leftInset = c.x0;
        int rightInset = (ew - 1) - c.x1;
        rows.push_back(Span{r.left + leftInset, r.right - 1 - rightInset});
    }
    PaintSpans(cv, *dc, r.top, rows);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
    DC* dc = AsDC(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    std::vector<POINT> pts;
    pts.reserve(static_cast<size_t>(cpt));
    for (int i = 0; i < cpt; ++i)
        pts.push_back(dc->toSurface(apt[i].x, apt[i].y));
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    BrushPaint brush = MakeBrushPaint(*dc, dc->st.brush);
    if (!brush.none) {
        int minY = pts[0].y, maxY = pts[0].y;
        for (const POINT& p : pts) {
            minY = std::min(minY, static_cast<int>(p.y));
            maxY = std::max(maxY, static_cast<int>(p.y));
        }
        bool winding = dc->st.polyFillMode == WINDING;
        for (int y = minY; y < maxY; ++y) {
            // Rows are sampled at their pixel centres. Vertices lie on whole coordinates, so none
            // falls on the sample line, and the test below skips horizontal edges without a
            // special case.
            double yc = y + 0.5;
            std::vector<std::pair<double, int>> xs;
            for (size_t i = 0; i < pts.size(); ++i) {
                const POINT& a = pts[i];
                const POINT& b = pts[(i + 1) % pts.size()];
                if ((a.y <= yc) == (b.y <= yc)) continue;
                double x = a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
                xs.emplace_back(x, b.y > a.y ? 1 : -1);
            }
            std::sort(xs.begin(), xs.end());
            int count = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // Crossings at 2, 4, 6 and 9 with directions +1, +1, -1, -1 count 1, 2, 1 under
                // winding, filling 2 to 9. The alternate rule counts 1, 2, 3 and fills 2 to 4 and
                // 6 to 9.
                count += winding ? xs[i].second : 1;
                bool inside = winding ? count != 0 : (count % 2) == 1;
                if (!inside) continue;
                // A pixel belongs to the span when its centre does: a crossing at 2.3 starts at
                // column 2, one at 2.7 at column 3. Spans that share a crossing meet without a gap
                // or an overlap.
                int x0 = static_cast<int>(std::ceil(xs[i].first - 0.5));
                int x1 = static_cast<int>(std::ceil(xs[i + 1].first - 0.5));
                BrushSpan(cv, brush, dc->st.rop2, RECT{x0, y, x1, y + 1});
            }
        }
    }
    PenPaint pen = MakePenPaint(*dc);
    // One dash state is passed along all the edges, including the closing one, and the outline is
    // drawn after the fill so that it lies on top.
    DashState dash;
    for (size_t i = 0; i < pts.size(); ++i)
        StrokeLine(cv, pts[i], pts[(i + 1) % pts.size()], pen, dash);
    return TRUE;
}
