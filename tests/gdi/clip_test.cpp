// Clipping (application clip, visible regions, device origins), coordinate spaces and dirty
// tracking.
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// These tests narrow a clip or shift an origin, paint far past the edges, then read the pixels
// back to see what got through. The DC calls take logical coordinates, while at(), count() and
// row() read the surface directly and so bypass the clip. A point passes from logical to device to
// surface coordinates, and the application's clip and the visible region must both admit it before
// it is painted. Rectangles include their left and top edges and exclude right and bottom ones,
// which the expected counts rely on.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(0, 0, 0);

// The rectangle reaches 1000 units either way from the logical origin, so on these small surfaces
// the clip alone decides which pixels turn black, even after origins are shifted.
void FillAll(HDC dc) {
    RECT all{-1000, -1000, 1000, 1000};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(GdiClip, ExcludeClipRectKeepsDrawingOut) {
    SurfaceDC s(20, 20);
    EXPECT_EQ(ExcludeClipRect(s.dc, 5, 5, 10, 10), COMPLEXREGION);
    FillAll(s.dc);
    // The hole spans 5 to 9 in both directions, 5 x 5 = 25 pixels, so (9, 9) stays white and (10,
    // 10) is painted.
    EXPECT_EQ(s.count(kWhite), 25);
    EXPECT_EQ(s.at(5, 5), kWhite);
    EXPECT_EQ(s.at(9, 9), kWhite);
    EXPECT_EQ(s.at(10, 10), kInk);
    // GetPixel obeys the clip too: (6, 6) lies in the hole, so the DC refuses to read it although
    // at() can.
    EXPECT_EQ(GetPixel(s.dc, 6, 6), CLR_INVALID);
}

TEST(GdiClip, IntersectClipRectAccumulates) {
    SurfaceDC s(20, 20);
    EXPECT_EQ(IntersectClipRect(s.dc, 2, 2, 12, 12), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(s.dc, 8, 0, 20, 10), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(s.dc, &box), SIMPLEREGION);
    // Left is max(2, 8) = 8, top max(2, 0) = 2, right min(12, 20) = 12 and bottom min(12, 10) =
    // 10.
    EXPECT_TRUE(SameRect(box, RECT{8, 2, 12, 10}));
    FillAll(s.dc);
    EXPECT_EQ(s.changed().left, 8);
    EXPECT_EQ(s.count(kInk), 4 * 8);
    // The new rectangle shares no pixel with (8, 2, 12, 10). Intersecting can only shrink the
    // clip, so nothing is left.
    EXPECT_EQ(IntersectClipRect(s.dc, 0, 0, 1, 1), NULLREGION);
    EXPECT_EQ(GetClipBox(s.dc, &box), NULLREGION);
}

TEST(GdiClip, SelectClipRgnReplacesAndNullResets) {
    SurfaceDC s(20, 20);
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(10, 10, 14, 14);
    // The destination may also be a source. The result is two separate 4 x 4 squares, which gives
    // the 2 x 16 = 32 black pixels below.
    CombineRgn(a, a, b, RGN_OR);
    EXPECT_EQ(SelectClipRgn(s.dc, a), COMPLEXREGION);
    FillAll(s.dc);
    EXPECT_EQ(s.count(kInk), 32);
    EXPECT_EQ(s.at(5, 5), kWhite);
    // GetClipRgn fills a region that already exists, so an empty one is made first. It returns 1
    // when an application clip is set and 0 when there is none.
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(s.dc, got), 1);
    EXPECT_TRUE(EqualRgn(got, a));
    EXPECT_EQ(SelectClipRgn(s.dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(s.dc, got), 0);
    FillAll(s.dc);
    EXPECT_EQ(s.count(kInk), 400);
    // The clip was just reset, so the difference starts from the whole surface. The removed square
    // lies inside it, which makes the region complex but leaves the bounding box at 20 x 20.
    EXPECT_EQ(ExtSelectClipRgn(s.dc, b, RGN_DIFF), COMPLEXREGION);
    RECT box;
    GetClipBox(s.dc, &box);
    EXPECT_TRUE(SameRect(box, RECT{0, 0, 20, 20}));
    for (HRGN r : {a, b, got})
        DeleteObject(r);
}

TEST(GdiClip, SurfaceDCPaintsOnlyItsVisibleRegionAtItsOrigin) {
    pl::Surface screen(40, 30, kWhite);
    // A "window" whose client area starts at (10, 5) and is partly covered on the right.
    pl::Region visible(RECT{10, 5, 30, 25});
    // What remains is x 10 to 24 and y 5 to 24 in surface coordinates, a single rectangle of 15 x
    // 20.
    visible.subtract(RECT{25, 5, 30, 25});
    HDC dc = pl::gdi::CreateSurfaceDC(&screen, POINT{10, 5}, visible);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(pl::gdi::SurfaceOfDC(dc), &screen);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    // DC point (0, 0) plus the origin (10, 5) is column 10 of row 5.
    EXPECT_EQ(screen.row(5)[10], RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The box comes back relative to the DC's origin: 25 - 10 = 15 wide and 25 - 5 = 20 high.
    EXPECT_TRUE(SameRect(box, RECT{0, 0, 15, 20}));
    FillAll(dc);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Every surface pixel is checked, so paint that leaks outside the visible region fails
            // just as a gap inside it does.
            bool inside = x >= 10 && x < 25 && y >= 5 && y < 25;
            EXPECT_EQ(screen.row(y)[x] == kInk, inside) << x << "," << y;
            ink += screen.row(y)[x] == kInk;
        }
    EXPECT_EQ(ink, 15 * 20);
    // The window moves; the application's clip stays in device coordinates.
    IntersectClipRect(dc, 0, 0, 2, 2);
    // Only the origin and visible region are replaced. Had the clip been held in surface
    // coordinates, it would have stayed at (10, 5, 12, 7) and the box below would show that.
    pl::gdi::SetSurfaceDCGeometry(dc, POINT{0, 0}, pl::Region(RECT{0, 0, 40, 30}));
    GetClipBox(dc, &box);
    EXPECT_TRUE(SameRect(box, RECT{0, 0, 2, 2}));
    EXPECT_TRUE(DeleteDC(dc));
    // A deleted handle no longer leads to a surface. The surface itself belongs to the test and
    // outlives the DC.
    EXPECT_EQ(pl::gdi::SurfaceOfDC(dc), nullptr);
}

TEST(GdiClip, ViewportAndWindowOriginsShiftLogicalCoordinates) {
    SurfaceDC s(30, 30);
    POINT old;
    EXPECT_TRUE(SetViewportOrgEx(s.dc, 10, 4, &old));
    EXPECT_EQ(old.x, 0);
    EXPECT_TRUE(SetWindowOrgEx(s.dc, 3, 1, nullptr));
    // device = logical - window origin + viewport origin
    SetPixel(s.dc, 5, 5, kInk);
    // x is 5 - 3 + 10 = 12 and y is 5 - 1 + 4 = 8.
    EXPECT_EQ(s.at(12, 8), kInk);
    EXPECT_EQ(GetPixel(s.dc, 5, 5), kInk);
    OffsetViewportOrgEx(s.dc, 1, 1, nullptr);
    POINT vp, wo;
    GetViewportOrgEx(s.dc, &vp);
    GetWindowOrgEx(s.dc, &wo);
    EXPECT_EQ(vp.x, 11);
    EXPECT_EQ(vp.y, 5);
    EXPECT_EQ(wo.x, 3);
    RECT box;
    GetClipBox(s.dc, &box);
    // The clip box is converted back to logical units with the viewport now at (11, 5): left 0 -
    // 11 + 3 = -8, top 0 - 5 + 1 = -4, right 30 - 8 = 22, bottom 30 - 4 = 26.
    EXPECT_TRUE(SameRect(box, RECT{-8, -4, 22, 26}));
    // Clip rectangles are logical too.
    IntersectClipRect(s.dc, 0, 0, 2, 2);
    FillAll(s.dc);
    // Logical (0, 0) is now device (8, 4). The pixel set earlier at (12, 8) lies further right and
    // down, so it cannot disturb the left and top edges.
    EXPECT_EQ(s.changed().left, 8);
    EXPECT_EQ(s.changed().top, 4);
}

TEST(GdiClip, AnisotropicMappingScales) {
    SurfaceDC s(40, 40);
    // SetMapMode returns the previous mode. It has to come first, because the extents can only be
    // changed freely once the mode allows scaling.
    EXPECT_EQ(SetMapMode(s.dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExtEx(s.dc, 100, 100, nullptr);
    SetViewportExtEx(s.dc, 20, 20, nullptr);
    RECT r{0, 0, 100, 50};
    FillRect(s.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box = s.changed();
    // The scale is 20 / 100, so 100 x 50 logical units become 20 x 10 pixels.
    EXPECT_TRUE(SameRect(box, RECT{0, 0, 20, 10}));
    POINT p{50, 50};
    LPtoDP(s.dc, &p, 1);
    EXPECT_EQ(p.x, 10);
    DPtoLP(s.dc, &p, 1);
    EXPECT_EQ(p.x, 50);
}

TEST(GdiClip, MemoryDCClipsToItsBitmapAndExclusions) {
    // The off-screen buffer's shape: a bitmap to (110, 25) with the strips above and to the left
    // of (10, 5, 110, 25) cut away.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(110, 25, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT box;
    EXPECT_EQ(GetClipBox(mem, &box), SIMPLEREGION);
    EXPECT_TRUE(SameRect(box, RECT{0, 0, 110, 25}));
    ExcludeClipRect(mem, 0, 0, 110, 5);
    ExcludeClipRect(mem, 0, 5, 10, 25);
    // The first cut takes rows 0 to 4, the second columns 0 to 9 of the other rows. What is left
    // is one rectangle again, hence a simple region.
    EXPECT_EQ(GetClipBox(mem, &box), SIMPLEREGION);
    EXPECT_TRUE(SameRect(box, RECT{10, 5, 110, 25}));
    FillAll(mem);
    pl::Surface* px = pl::gdi::SurfaceOfBitmap(bm);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->row(4)[50], 0u);
    EXPECT_EQ(px->row(5)[9], 0u);
    // SetPixel returns CLR_INVALID for a clipped point and the colour otherwise. (9, 10) is in the
    // left strip, (10, 5) is the first open pixel and (110, 5) is just past the bitmap.
    EXPECT_EQ(SetPixel(mem, 9, 10, kWhite), CLR_INVALID);
    EXPECT_EQ(SetPixel(mem, 10, 5, kWhite), kWhite);
    EXPECT_EQ(SetPixel(mem, 110, 5, kWhite), CLR_INVALID);
    // The bitmap must leave the DC before it is deleted, so the original object is selected back
    // first.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST(GdiClip, DrawingMarksItsClippedBoundsDirty) {
    pl::Surface screen(40, 30, kWhite);
    screen.trackDirty = true;
    HDC dc = pl::gdi::CreateSurfaceDC(&screen, POINT{5, 5}, pl::Region(RECT{5, 5, 20, 20}));
    RECT r{-5, 2, 30, 4};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_EQ(screen.dirty.size(), 1u);
    // Adding the origin gives (0, 7, 35, 9), and the visible region trims that to x 5 to 20.
    EXPECT_TRUE(SameRect(screen.dirty[0], RECT{5, 7, 20, 9}));
    screen.dirty.clear();
    // On the surface this starts at (35, 35), outside the visible region, so the fill must record
    // nothing.
    RECT outside{30, 30, 40, 40};
    FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(screen.dirty.empty());
    MoveToEx(dc, 0, 10, nullptr);
    LineTo(dc, 3, 10);
    ASSERT_EQ(screen.dirty.size(), 1u);
    // The line paints x 0 to 2 and omits its end point. Shifted by 5 that is columns 5 to 7 of row
    // 15.
    EXPECT_TRUE(SameRect(screen.dirty[0], RECT{5, 15, 8, 16}));
    DeleteDC(dc);
}

TEST(GdiClip, RegionCalls) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    // Each case gives the region type, the bounding box, a point that must be inside and one that
    // must be outside. For RGN_XOR the outside point (7, 7) lies in the overlap of both squares.
    // For RGN_COPY, (10, 10) is outside because right and bottom edges are excluded.
    struct Case {
        int mode, type;
        RECT box;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.type) << c.mode;
        EXPECT_EQ(GetRgnBox(d, &box), c.type) << c.mode;
        EXPECT_TRUE(SameRect(box, c.box)) << c.mode;
        EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
    }
    EXPECT_EQ(OffsetRgn(a, 5, 5), SIMPLEREGION);
    // After the offset the region is (5, 5, 15, 15). A probe from 19 misses it, while one from 14
    // shares just the pixel (14, 14).
    RECT probe{19, 19, 30, 30};
    EXPECT_FALSE(RectInRegion(a, &probe));
    probe = RECT{14, 14, 30, 30};
    EXPECT_TRUE(RectInRegion(a, &probe));
    // The corners are given in reverse and must be put in order, giving (5, 5, 15, 15), the same
    // as the shifted region.
    SetRectRgn(d, 15, 15, 5, 5);
    EXPECT_TRUE(EqualRgn(a, d));
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_AND), ERROR);
    for (HRGN r : {a, b, d})
        DeleteObject(r);
    EXPECT_EQ(GetRgnBox(a, &box), ERROR);
}

TEST(GdiClip, FillRgnAndFrameRgn) {
    SurfaceDC s(20, 20);
    HRGN r = CreateRectRgn(2, 2, 8, 8);
    FillRgn(s.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.count(kInk), 36);
    SetRectRgn(r, 10, 10, 16, 16);
    FrameRgn(s.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    // A one-pixel frame of a 6 x 6 square has 36 - 16 = 20 pixels, added to the 36 already filled.
    // The interior point (12, 12) stays white.
    EXPECT_EQ(s.count(kInk), 36 + 20);
    EXPECT_EQ(s.at(12, 12), kWhite);
    DeleteObject(r);
}
