// A region as a set of disjoint rectangles: clipping, update regions and visible regions.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace pl {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { unite(r); }

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bounds() const;
    bool contains(int x, int y) const;
    bool intersects(const RECT& r) const;

    void clear() { rects_.clear(); }
    void set(const RECT& r) {
        rects_.clear();
        unite(r);
    }
    void unite(const RECT& r);
    void unite(const Region& other);
    void subtract(const RECT& r);
    void subtract(const Region& other);
    void intersect(const RECT& r);
    void intersect(const Region& other);
    void offset(int dx, int dy);
    bool operator==(const Region& other) const;

private:
    void compact();
    std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);

} // namespace pl
