// Regions: the set operations that clipping and update regions are built from.
#include <gtest/gtest.h>

#include "platform/win/gdi/region.h"

namespace {

long Area(const pl::Region& r) {
    long a = 0;
    // Overlaps would be counted twice, so the sum is the region's area only while its rectangles
    // are disjoint.
    for (const RECT& q : r.rects()) a += static_cast<long>(q.right - q.left) * (q.bottom - q.top);
    return a;
}

bool Disjoint(const pl::Region& r) {
    const auto& v = r.rects();
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (!pl::RectEmpty(pl::RectIntersection(v[i], v[j]))) return false;
    return true;
}

} // namespace

TEST(Region, UnionSubtractIntersectKeepRectanglesDisjoint) {
    pl::Region r(RECT{0, 0, 100, 100});
    r.unite(RECT{50, 50, 150, 150});
    EXPECT_TRUE(Disjoint(r));
    // Two squares of 10000 share 2500, which leaves 17500.
    EXPECT_EQ(Area(r), 100 * 100 * 2 - 50 * 50);
    EXPECT_EQ(r.bounds().right, 150);
    EXPECT_TRUE(r.contains(120, 120));
    // Inside the bounds but in neither square: the region is not its bounding box.
    EXPECT_FALSE(r.contains(120, 20));

    r.subtract(RECT{25, 25, 125, 125});
    EXPECT_TRUE(Disjoint(r));
    // The cut covers 75 x 75 of each square, which share 50 x 50 of it.
    EXPECT_EQ(Area(r), 100 * 100 * 2 - 50 * 50 - (75 * 75 * 2 - 50 * 50));
    EXPECT_FALSE(r.contains(60, 60));

    r.intersect(RECT{0, 0, 30, 30});
    // Of the 900 pixels, the cut from 25 onwards takes a 5 x 5 corner, leaving 875.
    EXPECT_EQ(Area(r), 30 * 30 - 5 * 5);
    r.offset(10, 20);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(9, 20));
}

TEST(Region, EmptyRectanglesAndEquality) {
    pl::Region r;
    // Left equals right, so the rectangle has no width and adds nothing.
    r.unite(RECT{5, 5, 5, 10});
    EXPECT_TRUE(r.empty());
    pl::Region a(RECT{0, 0, 10, 10});
    pl::Region b(RECT{0, 0, 10, 5});
    b.unite(RECT{0, 5, 10, 10});
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.rects().size(), 1u); // neighbours merge back into one rectangle
    b.subtract(RECT{0, 0, 10, 10});
    EXPECT_TRUE(b.empty());
    EXPECT_FALSE(a == b);
}
