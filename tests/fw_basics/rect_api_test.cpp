// The platform's rectangle functions: half-open rectangles, empty results, null arguments.
#include <gtest/gtest.h>

#include "platform/win/rect_api.h"

namespace {

// Checks the platform's rectangle functions, largely through tables of inputs and expected
// results. R builds the rectangles for the rows, and Same compares two of them and prints both
// when they differ. In the tables for intersection, union and subtraction the output starts as a
// rectangle of -7s, so a function that reports an empty result without writing it is caught.
RECT R(int l, int t, int r, int b) {
    return RECT{l, t, r, b};
}

testing::AssertionResult Same(const RECT& a, const RECT& b) {
    if (EqualRect(&a, &b)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ") != ("
           << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

TEST(RectApi, IsRectEmptyCountsRightAndBottomAsExclusive) {
    const struct {
        RECT r;
        BOOL empty;
    } cases[] = {
        {R(0, 0, 0, 0), TRUE},      {R(0, 0, 1, 1), FALSE},  {R(5, 5, 5, 10), TRUE},
        {R(5, 5, 10, 5), TRUE},     {R(10, 0, 5, 10), TRUE}, {R(0, 10, 10, 5), TRUE},
        {R(-3, -3, -2, -2), FALSE},
    };
    // The coordinates are added to the message because one source line serves every row and would
    // not show which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(IsRectEmpty(&c.r), c.empty)
            << c.r.left << ", " << c.r.top << ", " << c.r.right << ", " << c.r.bottom;
    // A null pointer counts as empty, in keeping with PtInRect, which finds no point inside it.
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(RectApi, PtInRectIncludesTopLeftOnly) {
    const RECT r = R(10, 5, 110, 25);
    EXPECT_TRUE(PtInRect(&r, POINT{10, 5}));
    EXPECT_TRUE(PtInRect(&r, POINT{109, 24}));
    EXPECT_FALSE(PtInRect(&r, POINT{110, 24}));
    EXPECT_FALSE(PtInRect(&r, POINT{109, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(RectApi, SetCopyInflateOffset) {
    RECT r;
    ASSERT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_TRUE(Same(r, R(1, 2, 3, 4)));
    RECT c;
    ASSERT_TRUE(CopyRect(&c, &r));
    EXPECT_TRUE(Same(c, r));
    ASSERT_TRUE(InflateRect(&c, 2, -1));
    // A positive amount grows and a negative one shrinks: left 1 - 2, top 2 + 1, right 3 + 2,
    // bottom 4 - 1. The height drops to zero and the call still succeeds.
    EXPECT_TRUE(Same(c, R(-1, 3, 5, 3)));
    ASSERT_TRUE(OffsetRect(&c, 10, -3));
    EXPECT_TRUE(Same(c, R(9, 0, 15, 0)));
    ASSERT_TRUE(SetRectEmpty(&c));
    EXPECT_TRUE(Same(c, R(0, 0, 0, 0)));
    // Null arguments are refused with FALSE.
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(&c, nullptr));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(EqualRect(&c, nullptr));
}

TEST(RectApi, IntersectRect) {
    const struct {
        RECT a, b, result;
        // The return value tells whether anything is left, so FALSE goes together with a zero
        // rectangle.
        BOOL ok;
    } cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 15, 15), R(5, 5, 10, 10), TRUE},
        {R(0, 0, 10, 10), R(2, 2, 4, 4), R(2, 2, 4, 4), TRUE},
        {R(0, 0, 10, 10), R(10, 0, 20, 10), R(0, 0, 0, 0), FALSE}, // touching edges only
        {R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 0, 0), FALSE},
        {R(0, 0, 10, 10), R(5, 5, 5, 8), R(0, 0, 0, 0), FALSE}, // an empty source
    };
    for (const auto& c : cases) {
        RECT out = R(-7, -7, -7, -7);
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.ok);
        EXPECT_TRUE(Same(out, c.result));
    }
    // The destination may be one of the sources.
    RECT a = R(0, 0, 10, 10);
    const RECT b = R(5, -5, 20, 5);
    // Writing to a source works only if no coordinate is overwritten before its last use. The
    // overlap runs from 5 to 10 across and from 0 to 5 down.
    EXPECT_TRUE(IntersectRect(&a, &a, &b));
    EXPECT_TRUE(Same(a, R(5, 0, 10, 5)));
}

TEST(RectApi, UnionRectLeavesEmptySourcesOut) {
    const struct {
        RECT a, b, result;
        BOOL ok;
    } cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 15, 15), R(0, 0, 15, 15), TRUE},
        {R(0, 0, 10, 10), R(20, 30, 20, 40), R(0, 0, 10, 10), TRUE},
        {R(50, 50, 50, 50), R(1, 2, 3, 4), R(1, 2, 3, 4), TRUE},
        {R(50, 50, 50, 50), R(1, 2, 1, 4), R(0, 0, 0, 0), FALSE},
    };
    // The position of an empty source must not stretch the union: (50, 50, 50, 50) with (1, 2, 3,
    // 4) gives the second unchanged. Two empty sources give zeros and FALSE.
    for (const auto& c : cases) {
        RECT out = R(-7, -7, -7, -7);
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.ok);
        EXPECT_TRUE(Same(out, c.result));
    }
}

TEST(RectApi, SubtractRectOnlyCutsWhatLeavesARectangle) {
    const struct {
        RECT a, b, result;
        BOOL ok;
    } cases[] = {
        {R(0, 0, 10, 10), R(0, 0, 10, 4), R(0, 4, 10, 10), TRUE},    // top band
        {R(0, 0, 10, 10), R(-5, 6, 15, 20), R(0, 0, 10, 6), TRUE},   // bottom band, overhanging
        {R(0, 0, 10, 10), R(0, -1, 3, 11), R(3, 0, 10, 10), TRUE},   // left band
        {R(0, 0, 10, 10), R(8, 0, 10, 10), R(0, 0, 8, 10), TRUE},    // right band
        {R(0, 0, 10, 10), R(2, 2, 4, 4), R(0, 0, 10, 10), TRUE},     // a hole: unchanged
        {R(0, 0, 10, 10), R(0, 3, 10, 6), R(0, 0, 10, 10), TRUE},    // a middle band: unchanged
        {R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 10, 10), TRUE}, // disjoint
        {R(0, 0, 10, 10), R(-1, -1, 11, 11), R(0, 0, 0, 0), FALSE},  // covered
        {R(0, 0, 0, 10), R(0, 0, 1, 1), R(0, 0, 0, 0), FALSE},       // empty source
    };
    // A cut happens when b spans a completely in one direction and also covers one of the
    // remaining edges. The left band spans the full height and reaches x = 3, so left moves from 0
    // to 3. A hole or a middle band would leave a shape that is no rectangle, so a comes back
    // whole and the call still returns TRUE.
    for (const auto& c : cases) {
        RECT out = R(-7, -7, -7, -7);
        EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.ok);
        EXPECT_TRUE(Same(out, c.result));
    }
}

} // namespace
