// The handle table, stock objects, pens and brushes, and the calls common to every object.
#include "platform/win/gdi/objects.h"

#include <cstring>

#include "platform/win/handle_limits.h"
#include "platform/win/handle_table.h"
#include "platform/win/styles.h"

namespace pl::gdi {

namespace {

// One table holds stock and application objects alike, so both count towards the same limit. As a
// function-local static it is built on the first call, even if that call comes from another file's
// static initialisation.
HandleTable<Object>& Table() {
    static HandleTable<Object> table(kDefaultGdiObjectLimit);
    return table;
}

uintptr_t Key(const void* h) {
    return reinterpret_cast<uintptr_t>(h);
}

// Indexed directly by stock index and by system colour index. A slot that is never filled stays
// null, and Stock() hands that null back for an index that is in range but has no object.
struct StockSet {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    HBITMAP defaultBitmap = nullptr;
    HBRUSH sysBrushes[PL_SYSCOLOR_COUNT] = {};
};

// The flag has to be set before ownership moves into the table. It makes DeleteObject report
// success without freeing, and lets SelectInto put the stock bitmap into several DCs at once.
void* MakeStock(std::unique_ptr<Object> o) {
    o->stock = true;
    return Register(std::move(o));
}

HGDIOBJ StockPen(UINT style, COLORREF c) {
    auto p = std::make_unique<Pen>();
    p->lp = LOGPEN{style, POINT{style == PS_NULL ? 0 : 1, 0}, c};
    return MakeStock(std::move(p));
}

HGDIOBJ StockBrush(UINT style, COLORREF c) {
    auto b = std::make_unique<Brush>();
    b->lb = LOGBRUSH{style, c, 0};
    return MakeStock(std::move(b));
}

HGDIOBJ StockFont(LONG height, LONG weight, BYTE pitch, const char* face) {
    auto f = std::make_unique<Font>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = DEFAULT_CHARSET;
    f->lf.lfPitchAndFamily = pitch;
    // lf starts zeroed, so copying at most LF_FACESIZE - 1 characters always leaves a terminating
    // zero.
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return MakeStock(std::move(f));
}

// The set is filled once, on the first call, and concurrent first callers wait for it. Code run
// from the initialiser must not call Stocks() or Stock(), because re-entering the initialisation
// of a static is undefined behaviour.
StockSet& Stocks() {
    static StockSet* set = [] {
        static StockSet s;
        s.objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        s.objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        s.objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        s.objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        s.objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        s.objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        s.objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        s.objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        s.objects[NULL_PEN] = StockPen(PS_NULL, 0);
        s.objects[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        s.objects[ANSI_FIXED_FONT] = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        s.objects[ANSI_VAR_FONT] =
            StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        s.objects[SYSTEM_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        // Shares the handle of SYSTEM_FONT, so that entry must already be filled.
        s.objects[DEVICE_DEFAULT_FONT] = s.objects[SYSTEM_FONT];
        s.objects[SYSTEM_FIXED_FONT] =
            StockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
        s.objects[DEFAULT_GUI_FONT] =
            StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
        auto bm = std::make_unique<Bitmap>();
        bm->surface.resize(1, 1, 0);
        bm->surface.monochrome = true;
        bm->bitsPixel = 1;
        s.defaultBitmap = static_cast<HBITMAP>(MakeStock(std::move(bm)));
        for (int i = 0; i < PL_SYSCOLOR_COUNT; ++i) {
            auto b = std::make_unique<Brush>();
            // The colour 0 is only a placeholder. With sysColor set, Brush::color() asks
            // GetSysColor on each call, so these handles stay valid when the colour table changes.
            b->lb = LOGBRUSH{BS_SOLID, 0, 0};
            b->sysColor = i;
            s.sysBrushes[i] = static_cast<HBRUSH>(MakeStock(std::move(b)));
        }
        return &s;
    }();
    return *set;
}

} // namespace

// Index 0 is a real system colour, hence the test for >= 0. The mask drops the high byte of a
// COLORREF, so 0x02FF0000 becomes 0xFF0000.
COLORREF Brush::color() const {
    return sysColor >= 0 ? static_cast<COLORREF>(GetSysColor(sysColor)) : (lb.lbColor & 0xFFFFFF);
}

// The table keeps ownership: the pointer is good only until the handle is unregistered, so callers
// look it up again rather than store it.
Object* Lookup(const void* handle) {
    if (!handle) return nullptr;
    return Table().get(Key(handle));
}

void* Register(std::unique_ptr<Object> object) {
    return reinterpret_cast<void*>(Table().add(std::move(object)));
}

void Unregister(const void* handle) {
    Table().remove(Key(handle));
}

size_t LiveObjects() {
    return Table().size();
}

HGDIOBJ Stock(int index) {
    // DEFAULT_GUI_FONT itself is a valid index, since the array has one element more than that
    // value.
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    return Stocks().objects[index];
}

HBITMAP DefaultBitmap() {
    return Stocks().defaultBitmap;
}

// Weighs the channels in thousandths (299 + 587 + 114 = 1000), so the threshold is 128 * 1000 and
// no fractions are needed. RGB(128, 128, 128) gives exactly 128000 and turns white; pure red gives
// 255 * 299 = 76245 and turns black.
COLORREF ToMono(COLORREF c) {
    int lum = GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114;
    return lum >= 128 * 1000 ? 0xFFFFFF : 0x000000;
}

int RegionType(const Region& r) {
    if (r.empty()) return NULLREGION;
    // Simple when the rectangles tile their bounds exactly (they are disjoint).
    RECT b = r.bounds();
    // Two 10x10 rectangles side by side cover 200 of a 20x10 box and count as simple; with a gap
    // of 10 between them they cover 200 of 300 and count as complex. The sums are 64-bit so that
    // large extents do not overflow.
    long long area = 0;
    for (const RECT& q : r.rects())
        area += static_cast<long long>(q.right - q.left) * (q.bottom - q.top);
    long long box = static_cast<long long>(b.right - b.left) * (b.bottom - b.top);
    return area == box ? SIMPLEREGION : COMPLEXREGION;
}

HGDIOBJ SelectInto(DC& dc, HGDIOBJ h) {
    Object* o = Lookup(h);
    if (!o) return nullptr;
    // Pens, brushes and fonts differ only in the slot they occupy, so the switch picks the slot
    // and the swap after it is shared. Bitmaps also change ownership and clip, and return from
    // inside their case.
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
    case OBJ_PEN:
        slot = reinterpret_cast<HGDIOBJ*>(&dc.st.pen);
        break;
    case OBJ_BRUSH:
        slot = reinterpret_cast<HGDIOBJ*>(&dc.st.brush);
        break;
    case OBJ_FONT:
        slot = reinterpret_cast<HGDIOBJ*>(&dc.st.font);
        break;
    case OBJ_BITMAP: {
        if (!dc.memory) return nullptr;
        auto* bm = static_cast<Bitmap*>(o);
        // A bitmap can be selected into one memory DC at a time; the stock bitmap into any.
        if (!bm->stock && bm->owner && bm->owner != &dc) return nullptr;
        HGDIOBJ previous = dc.st.bitmap;
        // Selecting the same bitmap again must stop here, or its count would be lowered and raised
        // and its owner reset for nothing.
        if (previous == h) return previous;
        // The outgoing bitmap gives up its owner as well as its count; otherwise no other memory
        // DC could select it afterwards.
        if (Bitmap* old = AsBitmap(previous)) {
            --old->selected;
            old->owner = nullptr;
        }
        ++bm->selected;
        if (!bm->stock) bm->owner = &dc;
        dc.st.bitmap = static_cast<HBITMAP>(h);
        // The application may have written to the DIB bits directly, so the surface is refreshed
        // before anything draws on it.
        if (bm->isDib()) PullDib(*bm);
        // The drawable area of a memory DC is its bitmap's extent. It must be set before
        // UpdateClip, which derives dc.effective from it.
        dc.visible.set(RECT{0, 0, bm->surface.width, bm->surface.height});
        UpdateClip(dc);
        return previous;
    }
    default:
        return nullptr;
    }
    HGDIOBJ previous = *slot;
    // Without this early return the result would be the same, but the counts would be touched
    // needlessly.
    if (previous == h) return previous;
    // The slot may be null or hold a handle that no longer resolves, so the old object is looked
    // up before its count is lowered.
    if (Object* old = Lookup(previous)) --old->selected;
    ++o->selected;
    *slot = h;
    return previous;
}

} // namespace pl::gdi

using namespace pl::gdi;

HGDIOBJ GetStockObject(int i) {
    return Stock(i);
}

HBRUSH GetSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= PL_SYSCOLOR_COUNT) return nullptr;
    return Stocks().sysBrushes[nIndex];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DC* dc = AsDC(hdc);
    if (!dc) return nullptr;
    // A region becomes the clip instead of occupying a slot. The value returned is therefore the
    // region type from SelectClipRgn cast to a handle, not a previous object, and must not be
    // selected back.
    if (Rgn* r = AsRgn(h)) {
        (void)r;
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    }
    return SelectInto(*dc, h);
}

BOOL DeleteObject(HGDIOBJ ho) {
    Object* o = Lookup(ho);
    if (!o) return FALSE;
    // DCs and icons live in the same table but have their own destroy calls, so they are refused
    // here.
    if (o->type == OBJ_DC || o->type == OBJ_MEMDC || o->type == kObjIcon) return FALSE;
    // Tested before the selection count, so deleting a stock object succeeds and does nothing even
    // while a DC is using it.
    if (o->stock) return TRUE;
    // A selected object is kept, since freeing it would leave a DC holding a dead handle.
    if (o->selected > 0) return FALSE;
    Unregister(ho);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
    Object* o = Lookup(h);
    if (!o || o->type == kObjIcon) return 0;
    return o->type;
}

int GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
    Object* o = Lookup(h);
    if (!o || c < 0) return 0;
    // Copies at most c bytes and returns the number copied. With a null buffer it returns the full
    // size whatever c is, so a caller can ask how much to allocate.
    auto give = [&](const void* data, int size) {
        if (!pv) return size;
        int n = c < size ? c : size;
        std::memcpy(pv, data, static_cast<size_t>(n));
        return n;
    };
    switch (o->type) {
    case OBJ_PEN:
        return give(&static_cast<Pen*>(o)->lp, sizeof(LOGPEN));
    case OBJ_BRUSH: {
        auto* b = static_cast<Brush*>(o);
        LOGBRUSH lb = b->lb;
        // Replaces the stored colour in a copy, so that a system-colour brush reports its current
        // colour rather than its placeholder.
        lb.lbColor = b->color();
        return give(&lb, sizeof(LOGBRUSH));
    }
    case OBJ_FONT:
        return give(&static_cast<Font*>(o)->lf, sizeof(LOGFONTA));
    case OBJ_BITMAP: {
        auto* b = static_cast<Bitmap*>(o);
        // The larger structure is given only to a buffer that can hold all of it. A size query
        // with a null buffer falls through and answers sizeof(BITMAP), even for a DIB section.
        if (b->isDib() && pv && c >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            // DIB rows are padded to 32 bits: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
            // words, so 12 bytes.
            ds.dsBm = BITMAP{0,
                             b->surface.width,
                             b->surface.height,
                             ((b->surface.width * b->bitsPixel + 31) / 32) * 4,
                             1,
                             static_cast<WORD>(b->bitsPixel),
                             b->dibBits.get()};
            ds.dsBmih = b->dibHeader;
            return give(&ds, sizeof(DIBSECTION));
        }
        BITMAP bm{0,
                  b->surface.width,
                  b->surface.height,
                  b->bitsPixel == 1 ? ((b->surface.width + 15) / 16) * 2
                                    : ((b->surface.width * b->bitsPixel + 15) / 16) * 2,
                  1,
                  static_cast<WORD>(b->bitsPixel),
                  b->isDib() ? b->dibBits.get() : nullptr};
        return give(&bm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DC* dc = AsDC(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->st.pen;
    case OBJ_BRUSH:
        return dc->st.brush;
    case OBJ_FONT:
        return dc->st.font;
    case OBJ_BITMAP:
        return dc->memory ? static_cast<HGDIOBJ>(dc->st.bitmap) : nullptr;
    default:
        return nullptr;
    }
}

BOOL UnrealizeObject(HGDIOBJ h) {
    return Lookup(h) ? TRUE : FALSE;
}

HPEN CreatePenIndirect(const LOGPEN* plpen) {
    if (!plpen) return nullptr;
    // Only the style bits are range-checked; other bits in lopnStyle are kept.
    UINT style = plpen->lopnStyle & PS_STYLE_MASK;
    if (style > PS_ALTERNATE) return nullptr;
    auto p = std::make_unique<Pen>();
    p->lp = *plpen;
    p->lp.lopnColor &= 0xFFFFFF;
    if (p->lp.lopnWidth.x < 0) p->lp.lopnWidth.x = 0;
    // Broken styles only exist one pixel wide; wider ones are drawn solid, as the platform does.
    if (p->lp.lopnWidth.x > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT)
        p->lp.lopnStyle = (p->lp.lopnStyle & ~PS_STYLE_MASK) | PS_SOLID;
    p->lp.lopnWidth.y = 0;
    return static_cast<HPEN>(Register(std::move(p)));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
    LOGPEN lp{static_cast<UINT>(iStyle), POINT{cWidth, 0}, color};
    return CreatePenIndirect(&lp);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
    if (!plbrush) return nullptr;
    switch (plbrush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
    case BS_HATCHED:
        break;
    case BS_PATTERN:
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    default:
        return nullptr;
    }
    if (plbrush->lbStyle == BS_HATCHED && plbrush->lbHatch > HS_DIAGCROSS) return nullptr;
    auto b = std::make_unique<Brush>();
    b->lb = *plbrush;
    b->lb.lbColor &= 0xFFFFFF;
    // lbHatch means nothing for solid and null brushes, so whatever the caller left there is not
    // stored.
    if (b->lb.lbStyle != BS_HATCHED) b->lb.lbHatch = 0;
    return static_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH lb{BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color) {
    // A negative iHatch becomes a huge unsigned value here and fails the HS_DIAGCROSS check in
    // CreateBrushIndirect.
    LOGBRUSH lb{BS_HATCHED, color, static_cast<ULONG_PTR>(iHatch)};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
    Bitmap* bm = AsBitmap(hbm);
    if (!bm || bm->surface.width <= 0 || bm->surface.height <= 0) return nullptr;
    // Brings in pixels written straight to the DIB bits before the copy is taken.
    if (bm->isDib()) PullDib(*bm);
    auto b = std::make_unique<Brush>();
    b->lb = LOGBRUSH{BS_PATTERN, 0, 0};
    // The brush owns a copy of the surface, so the bitmap can be redrawn or deleted later without
    // affecting the brush.
    b->pattern = std::make_shared<const pl::Surface>(bm->surface);
    return static_cast<HBRUSH>(Register(std::move(b)));
}

size_t pl::SetGdiObjectLimit(size_t limit) {
    return pl::gdi::Table().setLimit(limit);
}

// Stock objects are included once something has caused them to be made.
size_t pl::LiveGdiObjectCount() {
    return pl::gdi::Table().size();
}
