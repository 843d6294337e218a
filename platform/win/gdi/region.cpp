/*
 * Does set arithmetic on areas held as a list of half-open rectangles. Adding and removing area
 * both go through SubtractInto: subtract cuts each stored rectangle, while unite cuts the incoming
 * one against the stored ones and appends what is left, so the list stays disjoint. Edits that can
 * fragment the list then end in compact, which glues neighbours back together. The same area can
 * still be split in more than one way, so equality compares coverage and not the lists.
 */
#include "platform/win/gdi/region.h"

#include <algorithm>

namespace pl {

namespace {

// Appends the parts of `a` that lie outside `b` (at most four rectangles).
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT i = RectIntersection(a, b);
    if (RectEmpty(i)) {
        out.push_back(a);
        return;
    }
    // The top and bottom strips take the full width of a, the side strips only the rows of i, so
    // the pieces never overlap. Cutting {2,3,5,6} out of {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,2,6} and {5,3,10,6}.
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

} // namespace

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_[0];
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

bool Region::intersects(const RECT& q) const {
    for (const RECT& r : rects_)
        if (!RectEmpty(RectIntersection(r, q))) return true;
    return false;
}

void Region::unite(const RECT& r) {
    if (RectEmpty(r)) return;
    // Add only the parts of r not already covered, keeping the rectangles disjoint.
    std::vector<RECT> pieces{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) SubtractInto(p, have, next);
        pieces.swap(next);
        // Nothing left means r was already covered, so the list stays as it is.
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
    compact();
}

void Region::unite(const Region& other) {
    for (const RECT& r : other.rects_) unite(r);
}

void Region::subtract(const RECT& r) {
    if (RectEmpty(r) || rects_.empty()) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& have : rects_) SubtractInto(have, r, out);
    rects_.swap(out);
    compact();
}

void Region::subtract(const Region& other) {
    for (const RECT& r : other.rects_) subtract(r);
}

void Region::intersect(const RECT& q) {
    std::vector<RECT> out;
    for (const RECT& r : rects_) {
        RECT i = RectIntersection(r, q);
        if (!RectEmpty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

// Both lists are disjoint, so the pairwise overlaps are disjoint too and need no cutting.
void Region::intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = RectIntersection(a, b);
            if (!RectEmpty(i)) out.push_back(i);
        }
    rects_.swap(out);
    compact();
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::operator==(const Region& other) const {
    // Equal when each covers the other.
    Region a = *this;
    a.subtract(other);
    if (!a.empty()) return false;
    Region b = other;
    b.subtract(*this);
    return b.empty();
}

// Merges neighbours that share a full edge, so repeated edits do not fragment the region.
void Region::compact() {
    // The scan starts over after each merge, because a grown rectangle may now share a full edge
    // with one already passed over. {0,0,5,10} and {5,0,9,10} become {0,0,9,10}.
    bool merged = true;
    while (merged && rects_.size() > 1) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                RECT& a = rects_[i];
                const RECT& b = rects_[j];
                bool sameRows = a.top == b.top && a.bottom == b.bottom;
                bool sameCols = a.left == b.left && a.right == b.right;
                if (sameRows && (a.right == b.left || b.right == a.left)) {
                    a.left = std::min(a.left, b.left);
                    a.right = std::max(a.right, b.right);
                } else if (sameCols && (a.bottom == b.top || b.bottom == a.top)) {
                    a.top = std::min(a.top, b.top);
                    a.bottom = std::max(a.bottom, b.bottom);
                } else {
                    continue;
                }
                // The erase invalidates b and moves the later elements, so both loops are left at
                // once.
                rects_.erase(rects_.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
    }
}

} // namespace pl
