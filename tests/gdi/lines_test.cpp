// Lines: every direction, the unpainted end point, mix modes, pen widths and styles.
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// Draws lines with various pens and mix modes and checks the exact pixels painted. The rule behind
// most counts is that a line includes its start and omits its end point, so a run of n steps
// paints n pixels. Drawing starts at the current position set by MoveToEx, and LineTo moves that
// position to its end. Tests that select their own pen put a stock pen back before the pen is
// deleted.
struct LineCase {
    const char* name;
    POINT to;
};

// From (20, 20) by 6 pixels in each of the eight directions.
const LineCase kDirections[] = {
    {"east", {26, 20}},      {"west", {14, 20}},      {"south", {20, 26}},
    {"north", {20, 14}},     {"southeast", {26, 26}}, {"northwest", {14, 14}},
    {"northeast", {26, 14}}, {"southwest", {14, 26}},
};

// Gives -1, 0 or 1: for v = -6 it is 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

TEST(GdiLines, EveryDirectionPaintsAllButTheEndPoint) {
    for (const LineCase& c : kDirections) {
        SurfaceDC s;
        MoveToEx(s.dc, 20, 20, nullptr);
        ASSERT_TRUE(LineTo(s.dc, c.to.x, c.to.y));
        // One step along the line. Northeast, to (26, 14), gives (1, -1), so the six pixels run
        // from (20, 20) to (25, 15).
        int dx = Sign(c.to.x - 20), dy = Sign(c.to.y - 20);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(s.at(20 + i * dx, 20 + i * dy), RGB(0, 0, 0)) << c.name << " pixel " << i;
        EXPECT_EQ(s.at(c.to.x, c.to.y), RGB(255, 255, 255)) << c.name << " end point";
        EXPECT_EQ(s.count(RGB(0, 0, 0)), 6) << c.name;
        POINT cur;
        // The position must reach the end point although that pixel is unpainted; a following line
        // would start there and paint it.
        GetCurrentPositionEx(s.dc, &cur);
        EXPECT_EQ(cur.x, c.to.x);
        EXPECT_EQ(cur.y, c.to.y);
    }
}

TEST(GdiLines, ShallowSlopeStepsOncePerColumn) {
    SurfaceDC s;
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 10, 3);
    // The line goes 10 across and 3 down, so x advances on every step and each column holds
    // exactly one pixel, with no gaps or doubles.
    for (int x = 0; x < 10; ++x) {
        int painted = 0;
        for (int y = 0; y < 5; ++y)
            painted += s.at(x, y) == RGB(0, 0, 0);
        EXPECT_EQ(painted, 1) << "column " << x;
    }
    EXPECT_EQ(s.at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.at(10, 3), RGB(255, 255, 255));
}

TEST(GdiLines, ZeroLengthLineAndNullPenPaintNothing) {
    SurfaceDC s;
    MoveToEx(s.dc, 5, 5, nullptr);
    LineTo(s.dc, 5, 5);
    SelectObject(s.dc, GetStockObject(NULL_PEN));
    MoveToEx(s.dc, 0, 10, nullptr);
    LineTo(s.dc, 30, 10);
    // changed() returns an all-zero rectangle when no pixel differs, so a right edge of 0 means
    // nothing was drawn.
    EXPECT_EQ(s.changed().right, 0);
}

TEST(GdiLines, MixModesCombinePenAndDestination) {
    // The modes work bit by bit on each channel: for the red values 0x30 and 0x55, XOR gives 0x65
    // and AND gives 0x10. Where ~ is used, the mask 0xFFFFFF drops the top byte, which is not part
    // of the colour.
    const COLORREF pen = RGB(0x30, 0xC0, 0x0F), dst = RGB(0x55, 0x0F, 0xF0);
    struct Case {
        int rop;
        COLORREF expected;
    } cases[] = {
        {R2_COPYPEN, pen},
        {R2_NOT, ~dst & 0xFFFFFF},
        {R2_XORPEN, (pen ^ dst) & 0xFFFFFF},
        {R2_NOTXORPEN, ~(pen ^ dst) & 0xFFFFFF},
        {R2_MASKPEN, pen & dst},
        {R2_MERGEPEN, pen | dst},
        {R2_NOTCOPYPEN, ~pen & 0xFFFFFF},
        {R2_NOP, dst},
        {R2_BLACK, 0},
        {R2_WHITE, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SurfaceDC s(8, 2, dst);
        Owned p(CreatePen(PS_SOLID, 1, pen));
        SelectObject(s.dc, p.obj);
        // SetROP2 returns the mode it replaces, which also shows that a new DC starts with
        // R2_COPYPEN.
        EXPECT_EQ(SetROP2(s.dc, c.rop), R2_COPYPEN);
        EXPECT_EQ(GetROP2(s.dc), c.rop);
        MoveToEx(s.dc, 0, 0, nullptr);
        LineTo(s.dc, 4, 0);
        EXPECT_EQ(s.at(2, 0), c.expected) << "R2 code " << c.rop;
        EXPECT_EQ(s.at(4, 0), dst) << "R2 code " << c.rop;
        // The pen is declared after the surface, so it is destroyed while the DC still exists. It
        // must be deselected first.
        SelectObject(s.dc, GetStockObject(BLACK_PEN));
    }
}

TEST(GdiLines, XorLineTwiceRestores) {
    SurfaceDC s(16, 16, RGB(12, 34, 56));
    SetROP2(s.dc, R2_XORPEN);
    Owned p(CreatePen(PS_SOLID, 3, RGB(200, 10, 90)));
    SelectObject(s.dc, p.obj);
    // Both passes cover the same pixels, and XOR with the same pen undoes itself: red goes from 12
    // to 12 ^ 200 = 196 and back to 12.
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(s.dc, 1, 1, nullptr);
        LineTo(s.dc, 14, 9);
    }
    EXPECT_EQ(s.count(RGB(12, 34, 56)), 16 * 16);
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
}

TEST(GdiLines, WidePenCoversItsWidthAcrossTheLine) {
    SurfaceDC s;
    Owned p(CreatePen(PS_SOLID, 3, RGB(0, 0, 255)));
    SelectObject(s.dc, p.obj);
    MoveToEx(s.dc, 10, 10, nullptr);
    LineTo(s.dc, 20, 10);
    RECT box = s.changed();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);
    // Width 3 is centred on row 10, giving rows 9 to 11. The ends are flat, so the area is 10
    // columns x 3 rows = 30 pixels.
    EXPECT_EQ(box.top, 9);
    EXPECT_EQ(box.bottom, 12);
    EXPECT_EQ(s.count(RGB(0, 0, 255)), 30);
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
}

TEST(GdiLines, DottedPenLeavesGapsTransparentOrInBackground) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SurfaceDC s;
        Owned p(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
        SelectObject(s.dc, p.obj);
        SetBkMode(s.dc, mode);
        SetBkColor(s.dc, RGB(255, 0, 0));
        MoveToEx(s.dc, 0, 0, nullptr);
        LineTo(s.dc, 40, 0);
        int on = s.count(RGB(0, 0, 0));
        EXPECT_GT(on, 0);
        EXPECT_LT(on, 40);
        // In OPAQUE mode the gaps take the background colour, so black and red together make up
        // all 40 pixels. The dot length itself is left open.
        EXPECT_EQ(s.count(RGB(255, 0, 0)), mode == OPAQUE ? 40 - on : 0);
        SelectObject(s.dc, GetStockObject(BLACK_PEN));
    }
}

TEST(GdiLines, PolylineJoinsSegmentsAndLeavesOnlyTheLastPointOut) {
    SurfaceDC s;
    POINT pts[] = {{2, 2}, {8, 2}, {8, 8}};
    ASSERT_TRUE(Polyline(s.dc, pts, 3));
    EXPECT_EQ(s.at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(s.at(8, 2), RGB(0, 0, 0));
    EXPECT_EQ(s.at(8, 7), RGB(0, 0, 0));
    EXPECT_EQ(s.at(8, 8), RGB(255, 255, 255));
    // Each segment paints 6 pixels, and the corner (8, 2) is counted once, as the start of the
    // second segment.
    EXPECT_EQ(s.count(RGB(0, 0, 0)), 12);
    // A single point makes no segment, so the call must fail.
    EXPECT_FALSE(Polyline(s.dc, pts, 1));
}
