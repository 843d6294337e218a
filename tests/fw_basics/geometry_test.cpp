// CPoint, CSize and CRect: the framework's geometry values and their operators.
#include <gtest/gtest.h>

#include "platform/fw/crect.h"

namespace {

// Takes the plain pointer types the platform functions take.
LONG WidthOf(LPCRECT r) {
    return r->right - r->left;
}
void Grow(LPRECT r) {
    // Writes through the pointer, so a caller can tell that its own rectangle was changed and not
    // a copy.
    r->right += 1;
}

TEST(CSizeTest, Arithmetic) {
    CSize s(3, 4);
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(s, (CSize{3, 4}));
    s += CSize(1, 1);
    EXPECT_EQ(s, (CSize{4, 5}));
    s -= CSize(2, 3);
    EXPECT_EQ(s, (CSize{2, 2}));
    EXPECT_EQ(s + CSize(1, 2), (CSize{3, 4}));
    EXPECT_EQ(s - CSize(1, 2), (CSize{1, 0}));
    // Negation returns a new value; s keeps (2, 2) for the check that follows.
    EXPECT_EQ(-s, (CSize{-2, -2}));
    EXPECT_NE(s, (CSize{2, 3}));
    // Packed as messages carry them: signed 16-bit halves.
    EXPECT_EQ(CSize(DWORD(0xFFFE0005)), (CSize{5, -2}));
    EXPECT_EQ(CSize(), (CSize{0, 0}));
}

TEST(CPointTest, ArithmeticAndPackedForm) {
    CPoint p(10, 20);
    p.Offset(1, 2);
    EXPECT_EQ(p, CPoint(11, 22));
    p += CSize(-1, -2);
    EXPECT_EQ(p, CPoint(10, 20));
    p -= CPoint(5, 5);
    EXPECT_EQ(p, CPoint(5, 15));
    EXPECT_EQ(p + CSize(1, 1), CPoint(6, 16));
    EXPECT_EQ(p - CSize(1, 1), CPoint(4, 14));
    // The difference of two points is a size, whereas a point less a size is again a point.
    const CSize d = CPoint(7, 9) - CPoint(2, 4);
    EXPECT_EQ(d, CSize(5, 5));
    EXPECT_EQ(-p, CPoint(-5, -15));
    EXPECT_EQ(CSize(1, 2) + CPoint(3, 4), CPoint(4, 6));
    // WORD(-3) is 0xFFFD in the low half; it must be sign-extended to come back as -3 and not as
    // 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(WORD(-3), 40)), CPoint(-3, 40));
    EXPECT_NE(p, CPoint(5, 16));
}

TEST(CRectTest, SizeCornersAndCentre) {
    const CRect r(10, 5, 110, 25);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Size(), CSize(100, 20));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 5));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 25));
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 15));
    // Halves truncate toward zero, also for negative sums.
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2));
    // A size is added to the corner, giving 1 + 3 and 2 + 4. In the next line the second point is
    // itself the bottom right corner.
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    EXPECT_EQ(CRect(CPoint(1, 2), CPoint(3, 4)), CRect(1, 2, 3, 4));
    const RECT plain{1, 2, 3, 4};
    EXPECT_EQ(CRect(&plain), CRect(1, 2, 3, 4));
    // The cast selects the pointer constructor, which turns null into a zero rectangle.
    EXPECT_EQ(CRect(static_cast<LPCRECT>(nullptr)), CRect(0, 0, 0, 0));
}

TEST(CRectTest, EmptyAndNull) {
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // A zero width is enough to be empty, but a null rectangle needs all four coordinates to be
    // zero.
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    // A right edge left of the left edge counts as empty too.
    EXPECT_TRUE(CRect(9, 0, 5, 5).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
}

TEST(CRectTest, PtInRect) {
    const CRect r(0, 0, 16, 20);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    // The right and bottom edges are exclusive, so (15, 19) is the last point inside a 16 by 20
    // rectangle.
    EXPECT_TRUE(r.PtInRect(CPoint(15, 19)));
    EXPECT_FALSE(r.PtInRect(CPoint(16, 19)));
    EXPECT_FALSE(r.PtInRect(CPoint(15, 20)));
}

TEST(CRectTest, InflateAndDeflateOverloads) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(1, 2);
    // Each amount applies to both opposite sides, so the width grows by 2 and the height by 4.
    EXPECT_EQ(r, CRect(9, 8, 21, 22));
    r.DeflateRect(1, 2);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    r.InflateRect(CSize(-1, -1));
    EXPECT_EQ(r, CRect(11, 11, 19, 19));
    r.DeflateRect(CSize(-1, -1));
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    // The four amounts move left, top, right and bottom outward: 10 - 1, 10 - 2, 20 + 3 and 20 +
    // 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 8, 23, 24));
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    const RECT sides{1, 2, 3, 4};
    // The rectangle is read as four amounts, one for each side, not as a position.
    r.InflateRect(&sides);
    EXPECT_EQ(r, CRect(9, 8, 23, 24));
    r.DeflateRect(&sides);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    // Adding a rectangle inflates, while adding a point or a size moves. Neither operator changes
    // r itself.
    EXPECT_EQ(r + &sides, CRect(9, 8, 23, 24));
    EXPECT_EQ(r - &sides, CRect(11, 12, 17, 16));
}

TEST(CRectTest, OffsetAndMove) {
    CRect r(0, 0, 10, 5);
    r.OffsetRect(3, 4);
    EXPECT_EQ(r, CRect(3, 4, 13, 9));
    r.OffsetRect(CPoint(-3, -4));
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
    r.OffsetRect(CSize(1, 1));
    EXPECT_EQ(r, CRect(1, 1, 11, 6));
    r += CPoint(1, 0);
    EXPECT_EQ(r, CRect(2, 1, 12, 6));
    r -= CSize(2, 1);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
    EXPECT_EQ(r + CPoint(5, 5), CRect(5, 5, 15, 10));
    EXPECT_EQ(r - CSize(5, 5), CRect(-5, -5, 5, 0));
    // Takes a target position, not a distance, and keeps the size of 10 by 5.
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 110, 205));
}

TEST(CRectTest, IntersectUnionSubtractAndOperators) {
    const CRect a(0, 0, 10, 10);
    const CRect b(5, 5, 15, 15);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 15, 15));
    // Without overlap the result is all zeros, not an inverted rectangle.
    EXPECT_EQ(a & CRect(20, 20, 30, 30), CRect(0, 0, 0, 0));
    CRect r;
    EXPECT_TRUE(r.IntersectRect(&a, &b));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    // These two meet at x = 10, which a does not include. The failed call also clears the result
    // left in r by the one before.
    EXPECT_FALSE(r.IntersectRect(&a, CRect(10, 0, 20, 10)));
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(r.UnionRect(&a, &b));
    EXPECT_EQ(r, CRect(0, 0, 15, 15));
    // The strip covers the full width of a, so what remains is still a rectangle.
    EXPECT_TRUE(r.SubtractRect(&a, CRect(0, 0, 10, 4)));
    EXPECT_EQ(r, CRect(0, 4, 10, 10));
    r = a;
    r &= b;
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    r |= a;
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    EXPECT_NE(r, b);
    EXPECT_TRUE(r.EqualRect(&a));
}

TEST(CRectTest, NormalizeRect) {
    CRect r(10, 20, 0, 5);
    EXPECT_TRUE(r.IsRectEmpty());
    // Swaps left with right and top with bottom where they are the wrong way round. A second call
    // finds nothing to swap.
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
}

TEST(CRectTest, ConvertsToThePlainPointerTypes) {
    CRect r(0, 0, 10, 10);
    EXPECT_EQ(WidthOf(r), 10);
    // A CRect that is not const converts to a writable pointer to its own coordinates, so the
    // change shows in r.
    Grow(r);
    EXPECT_EQ(r.Width(), 11);
    // The const reference checks that the read-only conversion works without write access.
    const CRect& cr = r;
    EXPECT_EQ(WidthOf(cr), 11);
    RECT plain = r; // slicing to the platform struct keeps the coordinates
    EXPECT_EQ(plain.right, 11);
}

} // namespace
