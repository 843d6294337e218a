// Rectangles, fills, pattern operations, pixels and ellipses.
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// White is also what an untouched pixel of a default surface reads as in these tests.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kPen = RGB(200, 0, 0);
const COLORREF kBrush = RGB(0, 0, 200);

// Selects a pen and a brush for one scope and puts the previous ones back at its end. Declare it
// after the DC and the objects it selects: destruction runs in reverse, so they leave the DC
// before their owners are destroyed, and a selected object cannot be deleted.
struct PenAndBrush {
    PenAndBrush(HDC dc, HGDIOBJ pen, HGDIOBJ brush) : dc(dc) {
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    ~PenAndBrush() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }
    HDC dc;
    HGDIOBJ oldPen, oldBrush;
};

} // namespace

TEST(GdiShapes, RectangleOutlinesInsideAndFillsTheRest) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 1, kPen));
    Owned brush(CreateSolidBrush(kBrush));
    PenAndBrush sel(s.dc, pen.obj, brush.obj);
    // Right and bottom are exclusive: the outline runs over columns 10 to 19 and rows 5 to 11.
    ASSERT_TRUE(Rectangle(s.dc, 10, 5, 20, 12));
    RECT box = s.changed();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 12);
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(s.at(x, 5), kPen);
        EXPECT_EQ(s.at(x, 11), kPen);
    }
    for (int y = 5; y < 12; ++y) {
        EXPECT_EQ(s.at(10, y), kPen);
        EXPECT_EQ(s.at(19, y), kPen);
    }
    // The 10 by 7 box loses one pixel on each side to the pen, which leaves 8 by 5 for the brush.
    EXPECT_EQ(s.count(kBrush), 8 * 5);
    EXPECT_EQ(s.at(11, 6), kBrush);
    EXPECT_EQ(s.at(18, 10), kBrush);
}

TEST(GdiShapes, RectangleWithNullBrushOnlyOutlines) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 1, kPen));
    PenAndBrush sel(s.dc, pen.obj, GetStockObject(NULL_BRUSH));
    Rectangle(s.dc, 0, 0, 6, 4);
    // Two full rows of 6, plus the 2 pixels left on each side column of a 4-high box, make 16; the
    // corners are counted once.
    EXPECT_EQ(s.count(kPen), 2 * 6 + 2 * 2);
    EXPECT_EQ(s.at(2, 2), kWhite);
}

TEST(GdiShapes, RectangleWithNullPenFillsOneLessOnRightAndBottom) {
    SurfaceDC s;
    Owned brush(CreateSolidBrush(kBrush));
    PenAndBrush sel(s.dc, GetStockObject(NULL_PEN), brush.obj);
    // Without a pen the fill still stops short of the last column and row, so {2, 2, 8, 6} paints
    // columns 2 to 6 and rows 2 to 4.
    Rectangle(s.dc, 2, 2, 8, 6);
    RECT box = s.changed();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
}

TEST(GdiShapes, WidePenRectangleStaysInside) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 2, kPen));
    Owned brush(CreateSolidBrush(kBrush));
    PenAndBrush sel(s.dc, pen.obj, brush.obj);
    // The two-pixel pen covers columns 10 and 11 instead of straddling the edge, so the brush
    // starts at 12 and keeps 10 - 4 = 6 pixels each way.
    Rectangle(s.dc, 10, 10, 20, 20);
    RECT box = s.changed();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(s.at(11, 15), kPen);
    EXPECT_EQ(s.at(12, 15), kBrush);
    EXPECT_EQ(s.count(kBrush), 6 * 6);
}

TEST(GdiShapes, FillRectIsRightAndBottomExclusiveAndIgnoresTheMixMode) {
    SurfaceDC s;
    // If FillRect honoured this mode, the brush would be combined with the white below it and the
    // exact colour would not appear.
    SetROP2(s.dc, R2_XORPEN);
    Owned brush(CreateSolidBrush(RGB(1, 2, 3)));
    RECT r{3, 4, 9, 7};
    EXPECT_EQ(FillRect(s.dc, &r, static_cast<HBRUSH>(brush.obj)), 1);
    EXPECT_EQ(s.count(RGB(1, 2, 3)), 6 * 3);
    RECT box = s.changed();
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.bottom, 7);
    // Left equals right, so the rectangle has no width and the count stays at 18.
    RECT empty{5, 5, 5, 9};
    FillRect(s.dc, &empty, static_cast<HBRUSH>(brush.obj));
    EXPECT_EQ(s.count(RGB(1, 2, 3)), 6 * 3);
    EXPECT_EQ(FillRect(s.dc, &r, nullptr), 0);
}

TEST(GdiShapes, FrameRectAndInvertRect) {
    SurfaceDC s;
    Owned brush(CreateSolidBrush(kPen));
    RECT r{2, 2, 7, 6};
    FrameRect(s.dc, &r, static_cast<HBRUSH>(brush.obj));
    // The frame is one pixel thick and lies inside the rectangle: two rows of 5 and 2 more pixels
    // on each side make 14.
    EXPECT_EQ(s.count(kPen), 5 * 2 + 2 * 2);
    EXPECT_EQ(s.at(3, 3), kWhite);
    InvertRect(s.dc, &r);
    EXPECT_EQ(s.at(3, 3), RGB(0, 0, 0));
    // The complement also sets the unused top byte of a COLORREF, so it is masked off before
    // comparing.
    EXPECT_EQ(s.at(2, 2), (~kPen) & 0xFFFFFF);
    EXPECT_EQ(s.at(7, 6), kWhite);
}

TEST(GdiShapes, PatBltOperations) {
    // The two colours differ in each channel, so the operations give different results. PATINVERT,
    // for example, gives red 0xF0 ^ 0x12 = 0xE2.
    const COLORREF dst = RGB(0x12, 0x34, 0x56), pat = RGB(0xF0, 0x0F, 0xAA);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {PATCOPY, pat},
        {PATINVERT, (pat ^ dst) & 0xFFFFFF},
        {DSTINVERT, ~dst & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SurfaceDC s(8, 8, dst);
        Owned brush(CreateSolidBrush(pat));
        HGDIOBJ old = SelectObject(s.dc, brush.obj);
        // A start of (1, 1) and a size of 3 by 2 cover columns 1 to 3 and rows 1 to 2, so (4, 2)
        // and (1, 3) are the first pixels beyond.
        EXPECT_TRUE(PatBlt(s.dc, 1, 1, 3, 2, c.rop));
        EXPECT_EQ(s.at(1, 1), c.expected) << std::hex << c.rop;
        EXPECT_EQ(s.at(3, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(s.at(4, 2), dst) << std::hex << c.rop;
        EXPECT_EQ(s.at(1, 3), dst) << std::hex << c.rop;
        SelectObject(s.dc, old);
    }
    SurfaceDC s(4, 4);
    // SRCCOPY needs a source bitmap and PatBlt has none to offer, so the call fails.
    EXPECT_FALSE(PatBlt(s.dc, 0, 0, 2, 2, SRCCOPY));
}

TEST(GdiShapes, PatBltAcceptsNegativeSizes) {
    SurfaceDC s(8, 8);
    SelectObject(s.dc, GetStockObject(BLACK_BRUSH));
    // Negative sizes reach left and up from the start point: 5 - 3 = 2 and 5 - 2 = 3. The start
    // column and row themselves are not painted.
    PatBlt(s.dc, 5, 5, -3, -2, PATCOPY);
    RECT box = s.changed();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 5);
}

TEST(GdiShapes, SetPixelAndGetPixelAreExact) {
    SurfaceDC s;
    const COLORREF odd = RGB(201, 199, 3);
    EXPECT_EQ(SetPixel(s.dc, 3, 4, odd), odd);
    EXPECT_EQ(GetPixel(s.dc, 3, 4), odd);
    EXPECT_EQ(s.at(3, 4), odd);
    EXPECT_TRUE(SetPixelV(s.dc, 0, 0, RGB(1, 1, 1)));
    // The default surface is 64 by 48, so x = 64 here and y = 48 below are the first coordinates
    // outside it.
    EXPECT_EQ(GetPixel(s.dc, 64, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(s.dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(s.dc, 0, 48, odd), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(GdiShapes, PixelsOnAMonochromeBitmapBecomeBlackOrWhite) {
    HDC mem = CreateCompatibleDC(nullptr);
    // The bitmap takes its depth from mem, which still holds its default one-bit bitmap, so this
    // one is monochrome too.
    HBITMAP bm = CreateCompatibleBitmap(mem, 4, 4);
    HGDIOBJ old = SelectObject(mem, bm);
    // SetPixel returns the colour actually stored, which here is not the one asked for.
    EXPECT_EQ(SetPixel(mem, 0, 0, RGB(250, 240, 230)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(mem, 1, 0, RGB(20, 10, 30)), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    // The bitmap has to leave the DC first, or DeleteObject would refuse it.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST(GdiShapes, EllipseStaysInItsBoxAndTouchesEachSide) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 1, kPen));
    Owned brush(CreateSolidBrush(kBrush));
    PenAndBrush sel(s.dc, pen.obj, brush.obj);
    Ellipse(s.dc, 10, 10, 30, 24);
    RECT box = s.changed();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 24);
    // The box is 20 by 14, so its centre is (20, 17). The outline meets the left side at that
    // height, while the corners lie outside the curve and stay white.
    EXPECT_EQ(s.at(20, 17), kBrush);
    EXPECT_EQ(s.at(10, 10), kWhite);
    EXPECT_EQ(s.at(29, 23), kWhite);
    EXPECT_EQ(s.at(10, 17), kPen);
}

TEST(GdiShapes, PolygonFillsInsideAndOutlinesEveryVertex) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 1, kPen));
    Owned brush(CreateSolidBrush(kBrush));
    PenAndBrush sel(s.dc, pen.obj, brush.obj);
    POINT tri[] = {{10, 10}, {30, 10}, {10, 30}};
    ASSERT_TRUE(Polygon(s.dc, tri, 3));
    EXPECT_EQ(s.at(10, 10), kPen);
    // Unlike the sides of a Rectangle, polygon vertices are inclusive, so the pixel at x = 30 is
    // drawn.
    EXPECT_EQ(s.at(30, 10), kPen);
    EXPECT_EQ(s.at(10, 30), kPen);
    EXPECT_EQ(s.at(14, 14), kBrush);
    // The slanted side is the line x + y = 40; 25 + 25 is beyond it, while 14 + 14 above is
    // inside.
    EXPECT_EQ(s.at(25, 25), kWhite);
}

TEST(GdiShapes, HatchBrushLeavesGapsInTransparentMode) {
    SurfaceDC s(16, 16);
    Owned brush(CreateHatchBrush(HS_CROSS, RGB(0, 0, 0)));
    RECT r{0, 0, 16, 16};
    // In this mode only the hatch lines are painted and the gaps keep what the surface held. Black
    // and white together must account for all 16 * 16 pixels.
    SetBkMode(s.dc, TRANSPARENT);
    FillRect(s.dc, &r, static_cast<HBRUSH>(brush.obj));
    int black = s.count(RGB(0, 0, 0));
    EXPECT_GT(black, 0);
    EXPECT_EQ(black + s.count(kWhite), 256);
    EXPECT_GT(s.count(kWhite), 0);
}
