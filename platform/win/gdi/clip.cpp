// The application's clip of a DC: boxes, excluded and intersected rectangles, selected regions.
#include "platform/win/gdi/objects.h"

using namespace pl::gdi;
using pl::Region;

namespace {

// What the DC may paint before the application clips, in device coordinates.
Region BaseClip(const DC& dc) {
    // The visible region is in surface coordinates, so the origin is subtracted. Its bounding box
    // is enough here, because UpdateClip intersects with the exact visible region again.
    RECT b = dc.visible.bounds();
    if (pl::Surface* s = dc.surface()) b = pl::RectIntersection(b, RECT{0, 0, s->width, s->height});
    b.left -= dc.origin.x;
    b.right -= dc.origin.x;
    b.top -= dc.origin.y;
    b.bottom -= dc.origin.y;
    return Region(b);
}

// An unset clip means no restriction, but subtracting or uniting needs a region to start from, so
// the base clip is stored first. The reference points into the DC's state.
Region& ClipForEdit(DC& dc) {
    if (!dc.st.clip) dc.st.clip = BaseClip(dc);
    return *dc.st.clip;
}

// Finishes a clip edit: the effective region has to be rebuilt before its type is returned.
int Result(DC& dc) {
    UpdateClip(dc);
    return RegionType(dc.effective);
}

// A region given in device coordinates selected with a combine mode.
int Combine(DC& dc, const Region* rgn, int mode) {
    // Only a copy accepts a null region, and it removes the application's clip altogether.
    if (mode == RGN_COPY) {
        if (rgn)
            dc.st.clip = *rgn;
        else
            dc.st.clip.reset();
        return Result(dc);
    }
    if (!rgn) return ERROR;
    Region& c = ClipForEdit(dc);
    switch (mode) {
    case RGN_AND:
        c.intersect(*rgn);
        break;
    case RGN_OR:
        c.unite(*rgn);
        break;
    case RGN_DIFF:
        c.subtract(*rgn);
        break;
    // The part of rgn outside c must be taken before c changes. With c = 0..10 and rgn = 5..15,
    // other is 10..15, c shrinks to 0..5, and the union holds both.
    case RGN_XOR: {
        Region other = *rgn;
        other.subtract(c);
        c.subtract(*rgn);
        c.unite(other);
        break;
    }
    default:
        return ERROR;
    }
    return Result(dc);
}

} // namespace

int GetClipBox(HDC hdc, LPRECT lprect) {
    DC* dc = AsDC(hdc);
    if (!dc || !lprect) return ERROR;
    if (dc->effective.empty()) {
        *lprect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    RECT b = dc->effective.bounds();
    // The effective region is in surface coordinates, so the origin comes off before the logical
    // conversion. The corners are ordered afterwards, since an axis may run backwards.
    POINT a = dc->toLogical(b.left - dc->origin.x, b.top - dc->origin.y);
    POINT c = dc->toLogical(b.right - dc->origin.x, b.bottom - dc->origin.y);
    *lprect = RECT{a.x < c.x ? a.x : c.x, a.y < c.y ? a.y : c.y, a.x < c.x ? c.x : a.x,
                   a.y < c.y ? c.y : a.y};
    return RegionType(dc->effective);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = AsDC(hdc);
    if (!dc) return ERROR;
    ClipForEdit(*dc).subtract(dc->rectToDevice(left, top, right, bottom));
    return Result(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = AsDC(hdc);
    if (!dc) return ERROR;
    // With no clip yet, the rectangle alone becomes the clip; UpdateClip limits it to the visible
    // area.
    RECT r = dc->rectToDevice(left, top, right, bottom);
    if (dc->st.clip)
        dc->st.clip->intersect(r);
    else
        dc->st.clip = Region(r);
    return Result(*dc);
}

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
    DC* dc = AsDC(hdc);
    if (!dc) return ERROR;
    // A bad handle must fail here. Passed on as null with RGN_COPY it would remove the clip.
    if (hrgn && !AsRgn(hrgn)) return ERROR;
    Rgn* r = AsRgn(hrgn);
    return Combine(*dc, r ? &r->region : nullptr, mode);
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

// Returns -1 for a bad handle, 0 when no clip is set, which leaves hrgn untouched, and 1 after
// copying the clip in device coordinates.
int GetClipRgn(HDC hdc, HRGN hrgn) {
    DC* dc = AsDC(hdc);
    Rgn* r = AsRgn(hrgn);
    if (!dc || !r) return -1;
    if (!dc->st.clip) return 0;
    r->region = *dc->st.clip;
    return 1;
}

int OffsetClipRgn(HDC hdc, int x, int y) {
    DC* dc = AsDC(hdc);
    if (!dc) return ERROR;
    if (dc->st.clip) {
        // Subtracting the mapped zero point cancels the origins and leaves only the scaled
        // distance.
        int dx = dc->scaled() ? dc->toDevice(x, 0).x - dc->toDevice(0, 0).x : x;
        int dy = dc->scaled() ? dc->toDevice(0, y).y - dc->toDevice(0, 0).y : y;
        dc->st.clip->offset(dx, dy);
    }
    return Result(*dc);
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DC* dc = AsDC(hdc);
    if (!dc) return -1;
    POINT p = dc->toSurface(x, y);
    return dc->effective.contains(p.x, p.y) ? TRUE : FALSE;
}

// The rectangle is tested in surface coordinates, the space of the effective region, so the
// visible area and the surface bounds count as well as the application's clip.
BOOL RectVisible(HDC hdc, const RECT* lprect) {
    DC* dc = AsDC(hdc);
    if (!dc || !lprect) return FALSE;
    return dc->effective.intersects(
               dc->rectToSurface(lprect->left, lprect->top, lprect->right, lprect->bottom))
               ? TRUE
               : FALSE;
}
