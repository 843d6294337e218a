// Device contexts: memory and surface DCs, their state, SaveDC/RestoreDC and the coordinate
// spaces (window and viewport origins and extents).
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/surface_dc.h"

namespace pl::gdi {

namespace {

// Computes v * num / den in double, so the product cannot overflow an int, and rounds to nearest
// with halves away from zero: Scale(1, 1, 2) is 1 and Scale(-1, 1, 2) is -1. A zero den returns v
// unscaled.
int Scale(int v, int num, int den) {
    if (den == 0) return v;
    return static_cast<int>(std::llround(static_cast<double>(v) * num / den));
}

// Meant for a new DC only: the reset drops the old handles without lowering their selected counts,
// which on a DC in use would leave those objects counted as selected.
void InitState(DC& dc) {
    dc.st = DCState{};
    SelectInto(dc, Stock(BLACK_PEN));
    SelectInto(dc, Stock(WHITE_BRUSH));
    SelectInto(dc, Stock(SYSTEM_FONT));
}

// Takes back one selection count. A handle that no longer resolves is skipped, so an object that
// is already gone does no harm.
void Release(HGDIOBJ h) {
    if (Object* o = Lookup(h)) --o->selected;
}

} // namespace

// A memory DC draws on whichever bitmap is selected, so the result changes with the selection and
// can be null. Other DCs return the surface given at creation.
Surface* DC::surface() const {
    if (!memory) return external;
    Bitmap* b = bitmap();
    return b ? &b->surface : nullptr;
}

Bitmap* DC::bitmap() const {
    return memory ? AsBitmap(st.bitmap) : nullptr;
}

// Subtracts the window origin, scales by viewport over window extent, then adds the viewport
// origin. In MM_LOMETRIC with zero origins, y = 254 gives 254 * -96 / 254 = -96, because y grows
// upwards there.
POINT DC::toDevice(int x, int y) const {
    if (st.mapMode == MM_TEXT)
        return POINT{x - st.winOrg.x + st.vpOrg.x, y - st.winOrg.y + st.vpOrg.y};
    return POINT{Scale(x - st.winOrg.x, st.vpExt.cx, st.winExt.cx) + st.vpOrg.x,
                 Scale(y - st.winOrg.y, st.vpExt.cy, st.winExt.cy) + st.vpOrg.y};
}

// The inverse of toDevice, with the extents swapped. Rounding can lose detail on a round trip: in
// MM_HIMETRIC with zero origins, 10 units map to pixel 0, which maps back to 0.
POINT DC::toLogical(int dx, int dy) const {
    if (st.mapMode == MM_TEXT)
        return POINT{dx - st.vpOrg.x + st.winOrg.x, dy - st.vpOrg.y + st.winOrg.y};
    return POINT{Scale(dx - st.vpOrg.x, st.winExt.cx, st.vpExt.cx) + st.winOrg.x,
                 Scale(dy - st.vpOrg.y, st.winExt.cy, st.vpExt.cy) + st.winOrg.y};
}

// Orders the mapped corners, because a negative extent or swapped arguments would otherwise give
// left > right or top > bottom. Callers that care about mirroring must find it out themselves, as
// StretchBlt does.
RECT DC::rectToDevice(int l, int t, int r, int b) const {
    POINT a = toDevice(l, t);
    POINT c = toDevice(r, b);
    RECT out{a.x < c.x ? a.x : c.x, a.y < c.y ? a.y : c.y, a.x < c.x ? c.x : a.x,
             a.y < c.y ? c.y : a.y};
    return out;
}

// Device coordinates count from the DC's origin on the surface, so adding the origin gives surface
// coordinates.
RECT DC::rectToSurface(int l, int t, int r, int b) const {
    RECT d = rectToDevice(l, t, r, b);
    return RECT{d.left + origin.x, d.top + origin.y, d.right + origin.x, d.bottom + origin.y};
}

// Converts a length, not a position: origins play no part, and a backwards axis does not make the
// result negative. In MM_TEXT the value is returned as it is, sign included.
int DC::scaleX(int v) const {
    return st.mapMode == MM_TEXT ? v : std::abs(Scale(v, st.vpExt.cx, st.winExt.cx));
}

int DC::scaleY(int v) const {
    return st.mapMode == MM_TEXT ? v : std::abs(Scale(v, st.vpExt.cy, st.winExt.cy));
}

// Effective clip = visible region, cut to the surface, cut to the application's clip. It is a
// stored result, so it must be rebuilt after a change to the origin, the visible region, the clip
// or the surface.
void UpdateClip(DC& dc) {
    Surface* s = dc.surface();
    dc.effective = dc.visible;
    // Without a surface the rectangle is empty, and so is the effective clip.
    dc.effective.intersect(RECT{0, 0, s ? s->width : 0, s ? s->height : 0});
    if (dc.st.clip) {
        // The clip is kept in device coordinates and a copy is shifted, so the stored clip follows
        // the origin when SetSurfaceDCGeometry moves it.
        Region c = *dc.st.clip;
        c.offset(dc.origin.x, dc.origin.y);
        dc.effective.intersect(c);
    }
}

// The DC keeps only a pointer to the surface, which must therefore outlive it. The effective clip
// is computed last, from the geometry and the fresh state.
HDC CreateSurfaceDC(pl::Surface* surface, POINT origin, const pl::Region& visible) {
    if (!surface) return nullptr;
    auto dc = std::make_unique<DC>();
    // Moving the unique_ptr into Register does not move the DC itself, so raw stays usable once a
    // handle has come back.
    DC* raw = dc.get();
    raw->external = surface;
    raw->origin = origin;
    raw->visible = visible;
    HDC h = static_cast<HDC>(Register(std::move(dc)));
    if (!h) return nullptr;
    InitState(*raw);
    UpdateClip(*raw);
    return h;
}

// Memory DCs are refused, since their surface is the selected bitmap. Drawing state and the
// application's clip are kept, and only the effective clip is rebuilt.
void SetSurfaceDCGeometry(HDC hdc, POINT origin, const pl::Region& visible) {
    DC* dc = AsDC(hdc);
    if (!dc || dc->memory) return;
    dc->origin = origin;
    dc->visible = visible;
    UpdateClip(*dc);
}

pl::Surface* SurfaceOfDC(HDC hdc) {
    DC* dc = AsDC(hdc);
    return dc ? dc->surface() : nullptr;
}

pl::Surface* SurfaceOfBitmap(HBITMAP hbm) {
    Bitmap* b = AsBitmap(hbm);
    return b ? &b->surface : nullptr;
}

} // namespace pl::gdi

using namespace pl::gdi;

// The given DC is only checked for validity; none of its state is copied. Null is accepted.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !AsDC(hdc)) return nullptr;
    auto dc = std::make_unique<DC>();
    DC* raw = dc.get();
    raw->type = OBJ_MEMDC;
    // Must be set before the bitmap is selected, because surface() and bitmap() choose their
    // source by this flag.
    raw->memory = true;
    HDC h = static_cast<HDC>(Register(std::move(dc)));
    if (!h) return nullptr;
    InitState(*raw);
    SelectInto(*raw, DefaultBitmap());
    return h;
}

// The selected objects outlive the DC, so their counts are lowered and the bitmap's owner is
// cleared while the DC's state can still be read; Unregister comes last.
BOOL DeleteDC(HDC hdc) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    Release(dc->st.pen);
    Release(dc->st.brush);
    Release(dc->st.font);
    if (Bitmap* b = AsBitmap(dc->st.bitmap)) {
        --b->selected;
        b->owner = nullptr;
    }
    Unregister(hdc);
    return TRUE;
}

// Copies the whole state, clip included, and returns its level counted from 1. Saving does not
// raise the objects' selected counts, so a saved object may be gone when RestoreDC runs.
int SaveDC(HDC hdc) {
    DC* dc = AsDC(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    int n = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest level: with 3 saved, -1 means level 3 and -3
    // means level 1. Zero and -4 both fail the range check below.
    int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > n) return FALSE;
    // Copied out first, because the resize discards this level together with all newer ones.
    DCState s = dc->saved[static_cast<size_t>(level - 1)];
    dc->saved.resize(static_cast<size_t>(level - 1));
    // Objects deleted meanwhile fall back to the stock defaults.
    SelectInto(*dc, Lookup(s.pen) ? static_cast<HGDIOBJ>(s.pen) : Stock(BLACK_PEN));
    SelectInto(*dc, Lookup(s.brush) ? static_cast<HGDIOBJ>(s.brush) : Stock(WHITE_BRUSH));
    SelectInto(*dc, Lookup(s.font) ? static_cast<HGDIOBJ>(s.font) : Stock(SYSTEM_FONT));
    if (dc->memory && s.bitmap != dc->st.bitmap)
        SelectInto(*dc, Lookup(s.bitmap) ? static_cast<HGDIOBJ>(s.bitmap) : DefaultBitmap());
    // The selections above may have fallen back to stock objects. Taking over the handles now in
    // the DC keeps the restored state in step with what was really selected, instead of bringing
    // back dead handles.
    s.pen = dc->st.pen;
    s.brush = dc->st.brush;
    s.font = dc->st.font;
    s.bitmap = dc->st.bitmap;
    dc->st = std::move(s);
    // The clip, and for a memory DC the surface, may differ from before the restore.
    UpdateClip(*dc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DC* dc = AsDC(hdc);
    if (!dc) return 0;
    pl::Surface* s = dc->surface();
    int w = s ? s->width : 0, h = s ? s->height : 0;
    // A surface with a positive dpi is reported as a printer below; the others count as a display
    // at 96 dpi.
    int dpi = s && s->dpi > 0 ? s->dpi : 96;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return s && s->dpi > 0 ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 mm per inch, in integers: 960 pixels at 96 dpi give 960 *
        // 254 / 960 = 254.
        return w * 254 / (dpi * 10);
    case VERTSIZE:
        return h * 254 / (dpi * 10);
    case HORZRES:
    case PHYSICALWIDTH:
        return w;
    case VERTRES:
    case PHYSICALHEIGHT:
        return h;
    case BITSPIXEL:
        return dc->mono() ? 1 : 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return dc->mono() ? 2 : -1;
    case NUMFONTS:
        return 0;
    case ASPECTX:
    case ASPECTY:
        return 36;
    // The diagonal of the 36 x 36 aspect above: the square root of 2592 is about 50.9, rounded to
    // 51.
    case ASPECTXY:
        return 51;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    default:
        return 0;
    }
}

namespace {

// The one shape of every plain state setter and getter: a bad DC or a value out of range fails
// with `failed`, otherwise the old value comes back.
template <class T>
T SwapState(HDC hdc, T DCState::*field, T value, bool valid, T failed) {
    DC* dc = AsDC(hdc);
    if (!dc || !valid) return failed;
    return std::exchange(dc->st.*field, value);
}

template <class T>
T ReadState(HDC hdc, T DCState::*field, T failed) {
    DC* dc = AsDC(hdc);
    return dc ? dc->st.*field : failed;
}

} // namespace

UINT SetTextAlign(HDC hdc, UINT align) {
    return SwapState(hdc, &DCState::textAlign, align, true, 0u);
}
UINT GetTextAlign(HDC hdc) { return ReadState(hdc, &DCState::textAlign, 0u); }

int SetTextCharacterExtra(HDC hdc, int extra) {
    return SwapState(hdc, &DCState::charExtra, extra, true, 0);
}
int GetTextCharacterExtra(HDC hdc) { return ReadState(hdc, &DCState::charExtra, 0); }

// Clearing the top byte means a stored colour can never equal CLR_INVALID, so that result always
// signals failure.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return SwapState(hdc, &DCState::text, color & 0xFFFFFF, true, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return ReadState(hdc, &DCState::text, CLR_INVALID); }

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return SwapState(hdc, &DCState::bk, color & 0xFFFFFF, true, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return ReadState(hdc, &DCState::bk, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
    return SwapState(hdc, &DCState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}
int GetBkMode(HDC hdc) { return ReadState(hdc, &DCState::bkMode, 0); }

// The valid codes run without gaps from R2_BLACK, which is 1, to R2_WHITE, so the failure value 0
// is never a real mode.
int SetROP2(HDC hdc, int rop2) {
    return SwapState(hdc, &DCState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE, 0);
}
int GetROP2(HDC hdc) { return ReadState(hdc, &DCState::rop2, 0); }

int SetStretchBltMode(HDC hdc, int mode) {
    return SwapState(hdc, &DCState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE,
                     0);
}
int GetStretchBltMode(HDC hdc) { return ReadState(hdc, &DCState::stretchMode, 0); }

int SetPolyFillMode(HDC hdc, int mode) {
    return SwapState(hdc, &DCState::polyFillMode, mode, mode == ALTERNATE || mode == WINDING, 0);
}
int GetPolyFillMode(HDC hdc) { return ReadState(hdc, &DCState::polyFillMode, 0); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    if (lppt) *lppt = dc->st.brushOrg;
    dc->st.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt) {
    DC* dc = AsDC(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->st.brushOrg;
    return TRUE;
}

// ---- coordinate spaces ----------------------------------------------------------------------

int SetMapMode(HDC hdc, int mode) {
    DC* dc = AsDC(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int old = dc->st.mapMode;
    dc->st.mapMode = mode;
    // Fixed modes at 96 pixels per inch; y grows upwards in all of them but MM_TEXT.
    auto fixed = [&](int unitsPerInch) {
        dc->st.winExt = SIZE{unitsPerInch, unitsPerInch};
        dc->st.vpExt = SIZE{96, -96};
    };
    switch (mode) {
    case MM_TEXT:
        dc->st.winExt = SIZE{1, 1};
        dc->st.vpExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC:
        fixed(254);
        break;
    case MM_HIMETRIC:
        fixed(2540);
        break;
    case MM_LOENGLISH:
        fixed(100);
        break;
    case MM_HIENGLISH:
        fixed(1000);
        break;
    case MM_TWIPS:
        fixed(1440);
        break;
    default:
        // Coming from MM_TEXT the free modes start at 1:1. Coming from any other mode they keep
        // its extents, including a flipped y axis, until the caller sets new ones.
        if (old == MM_TEXT) {
            dc->st.winExt = SIZE{1, 1};
            dc->st.vpExt = SIZE{1, 1};
        }
        break;
    }
    return old;
}

int GetMapMode(HDC hdc) {
    DC* dc = AsDC(hdc);
    return dc ? dc->st.mapMode : 0;
}

namespace {

// Shared by both origins through the member pointer. The old value is written before the change.
// The effective clip needs no rebuild, because the clip is stored in device coordinates, which the
// logical mapping does not affect.
BOOL SetPoint(HDC hdc, POINT DCState::*field, int x, int y, LPPOINT old, bool relative) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    POINT& p = dc->st.*field;
    if (old) *old = p;
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL GetPoint(HDC hdc, POINT DCState::*field, LPPOINT out) {
    DC* dc = AsDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->st.*field;
    return TRUE;
}

BOOL SetExtent(HDC hdc, SIZE DCState::*field, int x, int y, LPSIZE old) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    SIZE& s = dc->st.*field;
    if (old) *old = s;
    // In MM_TEXT and the fixed modes the extents belong to the mode: the call succeeds and reports
    // the old value but changes nothing.
    if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
    // Extents serve as divisors in toDevice and toLogical, so zero is refused. The old extent has
    // already been written to the caller by then.
    if (x == 0 || y == 0) return FALSE;
    s = SIZE{x, y};
    return TRUE;
}

BOOL GetExtent(HDC hdc, SIZE DCState::*field, LPSIZE out) {
    DC* dc = AsDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->st.*field;
    return TRUE;
}

} // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return SetPoint(hdc, &DCState::vpOrg, x, y, lppt, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
    return GetPoint(hdc, &DCState::vpOrg, lppt);
}
// The shift is in device units, as the viewport origin is added after scaling.
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt) {
    return SetPoint(hdc, &DCState::vpOrg, dx, dy, lppt, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return SetPoint(hdc, &DCState::winOrg, x, y, lppt, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt) {
    return GetPoint(hdc, &DCState::winOrg, lppt);
}
// The shift is in logical units, as the window origin is subtracted before scaling.
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt) {
    return SetPoint(hdc, &DCState::winOrg, dx, dy, lppt, true);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    return SetExtent(hdc, &DCState::vpExt, x, y, lpsz);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE lpsz) {
    return GetExtent(hdc, &DCState::vpExt, lpsz);
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    return SetExtent(hdc, &DCState::winExt, x, y, lpsz);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE lpsz) {
    return GetExtent(hdc, &DCState::winExt, lpsz);
}

// Converts the points in place. A null array is accepted only when there is nothing to convert.
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
    DC* dc = AsDC(hdc);
    if (!dc || (!lppt && c > 0)) return FALSE;
    for (int i = 0; i < c; ++i)
        lppt[i] = dc->toDevice(lppt[i].x, lppt[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
    DC* dc = AsDC(hdc);
    if (!dc || (!lppt && c > 0)) return FALSE;
    for (int i = 0; i < c; ++i)
        lppt[i] = dc->toLogical(lppt[i].x, lppt[i].y);
    return TRUE;
}

// Gives the surface position of device point (0, 0), which the viewport and window origins do not
// affect.
BOOL GetDCOrgEx(HDC hdc, LPPOINT lppt) {
    DC* dc = AsDC(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->origin;
    return TRUE;
}
