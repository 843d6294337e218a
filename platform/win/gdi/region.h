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

// Inline: every drawing call clips with these, text once per glyph and clip rectangle.
inline bool RectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
inline RECT RectIntersection(const RECT& a, const RECT& b) {
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (RectEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

} // namespace pl
