// Region objects: creation, combination, queries.
#include "platform/win/gdi/objects.h"

using namespace pl::gdi;
using pl::Region;

namespace {

// Puts the corners in order, so a rectangle given backwards still has area: (10, 8, 2, 3) becomes
// {2, 3, 10, 8}.
RECT Normalised(int x1, int y1, int x2, int y2) {
    return RECT{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
}

} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    auto r = std::make_unique<Rgn>();
    // Equal edges make an empty rectangle, which set drops, so the object is still created, with
    // an empty region.
    r->region.set(Normalised(x1, y1, x2, y2));
    return static_cast<HRGN>(Register(std::move(r)));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
    if (!lprect) return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    Rgn* r = AsRgn(hrgn);
    if (!r) return FALSE;
    r->region.set(Normalised(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
    Rgn* dst = AsRgn(hrgnDst);
    Rgn* a = AsRgn(hrgnSrc1);
    Rgn* b = AsRgn(hrgnSrc2);
    if (!dst || !a) return ERROR;
    // A copy needs one source only, so it is handled before hrgnSrc2 is checked.
    if (iMode == RGN_COPY) {
        dst->region = a->region;
        return RegionType(dst->region);
    }
    if (!b) return ERROR;
    // The result is built in a copy because hrgnDst may be the same region as a source. It also
    // leaves the destination unchanged when the mode is unknown.
    Region out = a->region;
    switch (iMode) {
    case RGN_AND:
        out.intersect(b->region);
        break;
    case RGN_OR:
        out.unite(b->region);
        break;
    case RGN_DIFF:
        out.subtract(b->region);
        break;
    // Takes b without a and a without b from the unchanged sources, then joins the two halves,
    // which cannot overlap.
    case RGN_XOR: {
        Region other = b->region;
        other.subtract(a->region);
        out.subtract(b->region);
        out.unite(other);
        break;
    }
    default:
        return ERROR;
    }
    dst->region = std::move(out);
    return RegionType(dst->region);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
    Rgn* r = AsRgn(hrgn);
    if (!r) return ERROR;
    r->region.offset(x, y);
    return RegionType(r->region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
    Rgn* r = AsRgn(hrgn);
    return r && r->region.contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
    Rgn* r = AsRgn(hrgn);
    if (!r || !lprect) return FALSE;
    return r->region.intersects(*lprect) ? TRUE : FALSE;
}

// An empty region gives the box {0, 0, 0, 0}; the return value tells it apart from a bad handle,
// which leaves lprc unwritten.
int GetRgnBox(HRGN hrgn, LPRECT lprc) {
    Rgn* r = AsRgn(hrgn);
    if (!r || !lprc) return ERROR;
    *lprc = r->region.bounds();
    return RegionType(r->region);
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
    Rgn* a = AsRgn(hrgn1);
    Rgn* b = AsRgn(hrgn2);
    if (!a || !b) return ERROR;
    return a->region == b->region ? TRUE : FALSE;
}
