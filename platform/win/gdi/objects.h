// The drawing layer's objects and the one handle table they live in. Internal to platform/win/gdi
// (and the image lists): the public face is platform/win/gdi.h.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"

namespace pl::gdi {

// Not an OBJ_ value: GetObjectType answers 0 for icons, as the platform does.
constexpr DWORD kObjIcon = 0x100;

struct Object {
    explicit Object(DWORD t) : type(t) {}
    virtual ~Object() = default;
    DWORD type;
    bool stock = false;
    // How many DCs have it selected (a bitmap: at most one).
    int selected = 0;
};

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    LOGPEN lp{};
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    LOGBRUSH lb{};
    // A system-colour brush follows the colour table (-1 for an ordinary brush).
    int sysColor = -1;
    // Pattern brushes: a copy of the bitmap's pixels, and whether it was monochrome (then the DC's
    // text and background colours paint its black and white).
    std::shared_ptr<const Surface> pattern;
    COLORREF color() const;
};

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONTA lf{};
};

struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    Surface surface;
    int bitsPixel = 32;
    SIZE dimension{0, 0};
    struct DC* owner = nullptr; // the memory DC it is selected into (stock bitmap: none)
    // DIB sections: the caller-visible bits (bottom-up unless dibHeader.biHeight < 0).
    std::unique_ptr<uint8_t[]> dibBits;
    BITMAPINFOHEADER dibHeader{};
    std::vector<RGBQUAD> dibColors;
    bool isDib() const { return dibBits != nullptr; }
};

struct Rgn : Object {
    Rgn() : Object(OBJ_REGION) {}
    Region region;
};

struct Icon : Object {
    Icon() : Object(kObjIcon) {}
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0, yHotspot = 0;
    // The AND mask (monochrome; white = transparent) and the colour image (XOR). A monochrome icon
    // without a colour bitmap keeps the XOR half in `color` as black and white.
    Surface mask;
    Surface color;
    bool monoIcon = false;
    int width() const { return mask.width; }
    int height() const { return mask.height; }
};

// Everything SaveDC keeps.
struct DCState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF text = 0x000000;
    COLORREF bk = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;
    POINT cur{0, 0};
    POINT vpOrg{0, 0};
    POINT winOrg{0, 0};
    SIZE vpExt{1, 1};
    SIZE winExt{1, 1};
    POINT brushOrg{0, 0};
    // The application's clip in device coordinates; none = the whole drawable area.
    std::optional<Region> clip;
};

struct DC : Object {
    DC() : Object(OBJ_DC) {}
    bool memory = false;
    Surface* external = nullptr; // surface DCs
    POINT origin{0, 0};          // surface position of device (0, 0)
    Region visible;              // surface coordinates; memory DCs: the bitmap's extent
    DCState st;
    std::vector<DCState> saved;
    // visible ∩ (clip + origin), in surface coordinates; kept up to date by UpdateClip.
    Region effective;

    Surface* surface() const;
    Bitmap* bitmap() const;
    bool mono() const {
        Surface* s = surface();
        return s && s->monochrome;
    }
    // Logical to device, and device to surface.
    POINT toDevice(int x, int y) const;
    POINT toSurface(int x, int y) const {
        POINT p = toDevice(x, y);
        return POINT{p.x + origin.x, p.y + origin.y};
    }
    POINT toLogical(int dx, int dy) const; // device to logical
    // A logical rectangle in surface coordinates, normalised.
    RECT rectToSurface(int l, int t, int r, int b) const;
    RECT rectToDevice(int l, int t, int r, int b) const;
    bool scaled() const { return st.mapMode != MM_TEXT; }
    // Logical lengths scaled to device pixels (pens, fonts).
    int scaleX(int v) const;
    int scaleY(int v) const;
};

// ---- the table
// -----------------------------------------------------------------------------------
Object* Lookup(const void* handle);
template <class T> T* As(const void* handle, DWORD type) {
    Object* o = Lookup(handle);
    return o && o->type == type ? static_cast<T*>(o) : nullptr;
}
inline DC* AsDC(HDC h) {
    Object* o = Lookup(h);
    return o && (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? static_cast<DC*>(o) : nullptr;
}
inline Pen* AsPen(const void* h) {
    return As<Pen>(h, OBJ_PEN);
}
inline Brush* AsBrush(const void* h) {
    return As<Brush>(h, OBJ_BRUSH);
}
inline Font* AsFont(const void* h) {
    return As<Font>(h, OBJ_FONT);
}
inline Bitmap* AsBitmap(const void* h) {
    return As<Bitmap>(h, OBJ_BITMAP);
}
inline Rgn* AsRgn(const void* h) {
    return As<Rgn>(h, OBJ_REGION);
}
inline Icon* AsIcon(const void* h) {
    return As<Icon>(h, kObjIcon);
}

// Adds an object; NULL when the table is full.
void* Register(std::unique_ptr<Object> object);
// Frees an object regardless of selection (the caller checked).
void Unregister(const void* handle);
size_t LiveObjects();

// The stock objects, made on first use.
HGDIOBJ Stock(int index);
HBITMAP DefaultBitmap();

// Recomputes dc.effective after a change of clip, geometry or bitmap.
void UpdateClip(DC& dc);
// The region type (NULLREGION, SIMPLEREGION, COMPLEXREGION) of a region.
int RegionType(const Region& r);

// Selecting into a DC with selection counts kept; returns the previous object.
HGDIOBJ SelectInto(DC& dc, HGDIOBJ h);

// DIB sections: bits to pixels before drawing, pixels to bits after.
void PullDib(Bitmap& b);
void PushDib(Bitmap& b);

// Monochrome surfaces hold only black and white.
COLORREF ToMono(COLORREF c);
inline COLORREF ForSurface(const Surface& s, COLORREF c) {
    c &= 0xFFFFFF;
    return s.monochrome ? ToMono(c) : c;
}

} // namespace pl::gdi
