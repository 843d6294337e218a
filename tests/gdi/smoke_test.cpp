/*
 * Fills a rectangle with a solid brush and checks that its left and top edges are painted, its
 * right edge not.
 */
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

TEST(GdiSmoke, FillRectPaintsExactColour) {
    SurfaceDC s;
    HBRUSH b = CreateSolidBrush(RGB(10, 20, 30));
    RECT r{2, 3, 5, 7};
    EXPECT_EQ(FillRect(s.dc, &r, b), 1);
    EXPECT_EQ(s.at(2, 3), RGB(10, 20, 30));
    EXPECT_EQ(s.at(4, 6), RGB(10, 20, 30));
    EXPECT_EQ(s.at(5, 6), RGB(255, 255, 255));
    EXPECT_TRUE(DeleteObject(b));
}
