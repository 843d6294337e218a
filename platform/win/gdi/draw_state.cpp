// DrawState: icons, bitmaps, text and caller-drawn images in the normal, one-colour (DSS_MONO),
// embossed (DSS_DISABLED) and dithered (DSS_UNION) states.
#include <cstring>

#include "platform/win/gdi/icons.h"
#include "platform/win/gdi/raster.h"
#include "platform/win/styles.h"

using namespace pl::gdi;

namespace {

// Paints a one-colour rendering of `shape` in the given state.
void PaintState(DC& dc, HBRUSH brush, int x, int y, int w, int h, const std::vector<uint8_t>& shape,
                UINT state) {
    // Highlight goes down first, one pixel right and down, and the shadow colour then covers the
    // overlap; the reverse order would spoil the embossing. This state wins over DSS_MONO when
    // both are set, and the brush is not used.
    if (state & DSS_DISABLED) {
        PaintShapeColor(dc, x + 1, y + 1, w, h, shape, GetSysColor(COLOR_3DHILIGHT));
        PaintShapeColor(dc, x, y, w, h, shape, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    if (state & DSS_MONO) {
        // Without a brush from the caller, the one selected in the DC is used.
        PaintShape(dc, x, y, w, h, shape, brush ? brush : dc.st.brush);
        return;
    }
}

// Keeps the shape's pixels where xx + yy is even, such as (0,0), (2,0) and (1,1), and paints them
// in the highlight colour. The pattern is counted from the shape's own corner, so it moves with
// the image.
void Dither(DC& dc, int x, int y, int w, int h, const std::vector<uint8_t>& shape) {
    std::vector<uint8_t> half(shape.size());
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            size_t k = static_cast<size_t>(yy) * w + xx;
            half[k] = shape[k] && ((xx + yy) & 1) == 0;
        }
    PaintShapeColor(dc, x, y, w, h, half, GetSysColor(COLOR_HIGHLIGHT));
}

// Renders something into a white w x h buffer and returns which pixels it changed.
template <class F> std::vector<uint8_t> ShapeOf(HDC like, int w, int h, F&& draw) {
    // All zeros means nothing was drawn, so a failed allocation below yields an empty shape and
    // not an error.
    std::vector<uint8_t> shape(static_cast<size_t>(w) * h, 0);
    HDC mem = CreateCompatibleDC(like);
    HBITMAP bm = CreateCompatibleBitmap(like, w, h);
    if (!mem || !bm) {
        if (mem) DeleteDC(mem);
        if (bm) DeleteObject(bm);
        return shape;
    }
    HGDIOBJ old = SelectObject(mem, bm);
    RECT all{0, 0, w, h};
    // White is the reference for the comparison below: whatever the callback draws in pure white
    // cannot be told from untouched background and drops out.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(mem);
    if (pl::Surface* s = pl::gdi::AsBitmap(bm) ? &pl::gdi::AsBitmap(bm)->surface : nullptr)
        for (size_t i = 0; i < shape.size(); ++i)
            shape[i] = (s->pixels[i] & 0xFFFFFF) != 0xFFFFFF;
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return shape;
}

} // namespace

// The low four bits of uFlags choose how lData is read: icon handle, bitmap handle, string pointer
// or data for the callback. The state bits then decide between drawing the image itself and
// reducing it to a shape for PaintState.
BOOL DrawStateA(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData,
                int x, int y, int cx, int cy, UINT uFlags) {
    DC* dc = AsDC(hdc);
    if (!dc) return FALSE;
    UINT type = uFlags & 0x000F;
    UINT state = uFlags & 0x0FF0;
    // Only these two states replace the image's own colours.
    bool special = (state & (DSS_MONO | DSS_DISABLED)) != 0;
    switch (type) {
    case DST_ICON: {
        HICON h = reinterpret_cast<HICON>(lData);
        Icon* icon = AsIcon(h);
        if (!icon) return FALSE;
        // The box can cut the icon but not enlarge it: for an icon 32 wide, cx = 16 gives 16, and
        // both 48 and 0 give 32.
        int w = cx > 0 ? std::min(cx, icon->width()) : icon->width();
        int hh = cy > 0 ? std::min(cy, icon->height()) : icon->height();
        if (!special) {
            // Natural size, cut to the box asked for.
            int saved = SaveDC(hdc);
            // DrawIconEx gets no size and draws the full icon, so the clip does the cutting.
            // RestoreDC takes the clip away again.
            IntersectClipRect(hdc, x, y, x + w, y + hh);
            DrawIconEx(hdc, x, y, h, 0, 0, 0, nullptr, DI_NORMAL);
            RestoreDC(hdc, saved);
            if (state & DSS_UNION) {
                std::vector<uint8_t> shape = IconShape(*icon);
                // The icon's shape has rows as long as the icon is wide, while the painters expect
                // rows of w, so the visible corner is copied row by row.
                std::vector<uint8_t> cut(static_cast<size_t>(w) * hh);
                for (int yy = 0; yy < hh; ++yy)
                    for (int xx = 0; xx < w; ++xx)
                        cut[static_cast<size_t>(yy) * w + xx] =
                            shape[static_cast<size_t>(yy) * icon->width() + xx];
                Dither(*dc, x, y, w, hh, cut);
            }
            return TRUE;
        }
        std::vector<uint8_t> shape = IconShape(*icon);
        // White parts of the icon are left out of the embossing and let the background show.
        if (state & DSS_DISABLED)
            for (size_t i = 0; i < shape.size(); ++i)
                if ((icon->color.pixels[i] & 0xFFFFFF) == 0xFFFFFF) shape[i] = 0;
        std::vector<uint8_t> cut(static_cast<size_t>(w) * hh);
        for (int yy = 0; yy < hh; ++yy)
            for (int xx = 0; xx < w; ++xx)
                cut[static_cast<size_t>(yy) * w + xx] =
                    shape[static_cast<size_t>(yy) * icon->width() + xx];
        PaintState(*dc, hbrFore, x, y, w, hh, cut, state);
        return TRUE;
    }
    case DST_BITMAP: {
        HBITMAP hb = reinterpret_cast<HBITMAP>(lData);
        Bitmap* b = AsBitmap(hb);
        if (!b) return FALSE;
        int w = cx > 0 ? std::min(cx, b->surface.width) : b->surface.width;
        int hh = cy > 0 ? std::min(cy, b->surface.height) : b->surface.height;
        if (!special) {
            HDC mem = CreateCompatibleDC(hdc);
            if (!mem) return FALSE;
            HGDIOBJ old = SelectObject(mem, hb);
            // Selecting can fail, for instance while the bitmap is selected into another DC; then
            // nothing is copied and FALSE is returned.
            BOOL ok = old ? BitBlt(hdc, x, y, w, hh, mem, 0, 0, SRCCOPY) : FALSE;
            if (old) SelectObject(mem, old);
            DeleteDC(mem);
            return ok;
        }
        // The surface is read directly below, so pixels written through the section's pointer have
        // to be fetched first.
        if (b->isDib()) PullDib(*b);
        std::vector<uint8_t> shape(static_cast<size_t>(w) * hh);
        for (int yy = 0; yy < hh; ++yy)
            for (int xx = 0; xx < w; ++xx)
                shape[static_cast<size_t>(yy) * w + xx] =
                    (b->surface.row(yy)[xx] & 0xFFFFFF) != 0xFFFFFF;
        PaintState(*dc, hbrFore, x, y, w, hh, shape, state);
        return TRUE;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        auto text = reinterpret_cast<const char*>(lData);
        if (!text) return FALSE;
        // A zero length means the string ends at its null character.
        int len = wData ? static_cast<int>(wData) : static_cast<int>(std::strlen(text));
        UINT fmt = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP;
        if (type == DST_TEXT) fmt |= DT_NOPREFIX;
        if (state & DSS_HIDEPREFIX) fmt |= DT_HIDEPREFIX;
        if (state & DSS_PREFIXONLY) fmt |= DT_PREFIXONLY;
        RECT r{x, y, x + cx, y + cy};
        // If either side is missing, both are replaced by the measured size.
        if (cx <= 0 || cy <= 0) {
            RECT m{0, 0, 0, 0};
            DrawTextA(hdc, text, len, &m, fmt | DT_CALCRECT);
            r = RECT{x, y, x + (m.right - m.left), y + (m.bottom - m.top)};
        }
        int oldMode = SetBkMode(hdc, TRANSPARENT);
        COLORREF oldText = GetTextColor(hdc);
        // Same order as in PaintState: the highlight text goes first, and the shared call below
        // draws the shadow text over it.
        if (state & DSS_DISABLED) {
            RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
            SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
            DrawTextA(hdc, text, len, &shifted, fmt);
            SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
        } else if (state & DSS_MONO) {
            // Text is drawn in a colour, not with a brush, so only the brush's colour is taken. If
            // it cannot be read, the current text colour stays.
            LOGBRUSH lb{};
            if (GetObjectA(hbrFore ? hbrFore : dc->st.brush, sizeof lb, &lb))
                SetTextColor(hdc, lb.lbColor);
        }
        DrawTextA(hdc, text, len, &r, fmt);
        SetTextColor(hdc, oldText);
        SetBkMode(hdc, oldMode ? oldMode : OPAQUE);
        return TRUE;
    }
    case DST_COMPLEX: {
        // A callback has no natural size to fall back on, so the box is required.
        if (!qfnCallBack || cx <= 0 || cy <= 0) return FALSE;
        if (!special) {
            int saved = SaveDC(hdc);
            // Moves the origin so that the callback draws from (0, 0), just as it does in the
            // memory DC used for the other states.
            OffsetViewportOrgEx(hdc, x, y, nullptr);
            BOOL ok = qfnCallBack(hdc, lData, wData, cx, cy);
            RestoreDC(hdc, saved);
            return ok;
        }
        std::vector<uint8_t> shape =
            ShapeOf(hdc, cx, cy, [&](HDC mem) { qfnCallBack(mem, lData, wData, cx, cy); });
        PaintState(*dc, hbrFore, x, y, cx, cy, shape, state);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
