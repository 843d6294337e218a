// The toolbar's own look, the classic one: raised and sunken 3-D edges (thin ones on a flat bar,
// only under the mouse or while pressed or checked), a dithered face on checked buttons, images
// from the image list (embossed when disabled), etched separators and drop-down arrows.
// A subclass may replace all of it by answering WM_PAINT itself.
#include "platform/win/comctl/toolbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

void FillColour(HDC dc, int left, int top, int right, int bottom, int colour) {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// The face of a checked button that is not pressed: highlight and face colours alternating.
void Dither(HDC dc, const RECT& r) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2)
            SetPixelV(dc, x, y, light);
}

void PaintEtchedSeparator(HDC dc, const ToolbarButton& b, const RECT& client) {
    const RECT& r = b.rect;
    if (b.state & TBSTATE_WRAP) { // a gap between rows: a horizontal line across the bar
        int y = (r.top + r.bottom) / 2 - 1;
        FillColour(dc, client.left + 2, y, client.right - 2, y + 1, COLOR_BTNSHADOW);
        FillColour(dc, client.left + 2, y + 1, client.right - 2, y + 2, COLOR_BTNHIGHLIGHT);
        return;
    }
    int x = (r.left + r.right) / 2 - 1;
    FillColour(dc, x, r.top + 1, x + 1, r.bottom - 1, COLOR_BTNSHADOW);
    FillColour(dc, x + 1, r.top + 1, x + 2, r.bottom - 1, COLOR_BTNHIGHLIGHT);
}

void PaintArrow(HDC dc, const RECT& arrow, bool enabled, bool down) {
    int cx = (arrow.left + arrow.right) / 2 + (down ? 1 : 0);
    int cy = (arrow.top + arrow.bottom) / 2 + (down ? 1 : 0);
    int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (int row = 0; row < 3; ++row) // a downward triangle of 5, 3 and 1 pixels
        FillColour(dc, cx - 2 + row, cy - 1 + row, cx + 3 - row, cy + row, colour);
}

void PaintImage(const Toolbar& tb, HDC dc, const ToolbarButton& b, const RECT& face, bool sunk) {
    if (!tb.images || b.image < 0 || b.image >= ImageList_GetImageCount(tb.images)) return;
    int w = tb.bitmap.cx, h = tb.bitmap.cy;
    ImageList_GetIconSize(tb.images, &w, &h);
    int x = face.left + (face.right - face.left - w) / 2 + (sunk ? 1 : 0);
    int y = face.top + (face.bottom - face.top - h) / 2 + (sunk ? 1 : 0);
    if (b.enabled() && !(b.state & TBSTATE_INDETERMINATE)) {
        ImageList_Draw(tb.images, b.image, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    HICON icon = ImageList_GetIcon(tb.images, b.image, ILD_NORMAL);
    if (!icon) return;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, w, h,
               DST_ICON | DSS_DISABLED);
    DestroyIcon(icon);
}

void PaintButton(const Toolbar& tb, HDC dc, int index, bool flat) {
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(index)];
    RECT face = b.rect, arrow{};
    bool split = HasArrowSection(tb, b);
    if (split) {
        arrow = RECT{b.rect.right - kDropArrowWidth, b.rect.top, b.rect.right, b.rect.bottom};
        face.right = arrow.left;
    }
    bool checked = (b.state & TBSTATE_CHECKED) != 0;
    bool pressed = (b.state & TBSTATE_PRESSED) != 0 || (tb.dropping == index && !split);
    bool hot = tb.hot == index && b.enabled();
    bool sunk = pressed || checked;
    bool arrowDown = tb.dropping == index && split;

    if (checked && !pressed) {
        RECT inner = face;
        InflateRect(&inner, -1, -1);
        Dither(dc, inner);
    }
    if (flat) {
        if (sunk)
            DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT);
        else if (hot)
            DrawEdge(dc, &face, BDR_RAISEDINNER, BF_RECT);
        if (split && (arrowDown || sunk))
            DrawEdge(dc, &arrow, BDR_SUNKENOUTER, BF_RECT);
        else if (split && hot)
            DrawEdge(dc, &arrow, BDR_RAISEDINNER, BF_RECT);
    } else {
        DrawEdge(dc, &face, sunk ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (split) DrawEdge(dc, &arrow, arrowDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    PaintImage(tb, dc, b, face, sunk);
    if (split) PaintArrow(dc, arrow, b.enabled(), arrowDown);
}

} // namespace

void PaintToolbar(const Toolbar& tb, HDC dc, const RECT& clip) {
    bool flat = (ToolbarStyle(tb) & TBSTYLE_FLAT) != 0;
    RECT client{};
    GetClientRect(tb.hwnd, &client);
    for (size_t i = 0; i < tb.buttons.size(); ++i) {
        const ToolbarButton& b = tb.buttons[i];
        RECT overlap{};
        if (b.hidden() || !IntersectRect(&overlap, &b.rect, &clip)) continue;
        if (b.separator()) {
            // A plain bar leaves its separators as gaps; a flat one etches a line into them.
            if (flat) PaintEtchedSeparator(dc, b, client);
            continue;
        }
        PaintButton(tb, dc, static_cast<int>(i), flat);
    }
}

} // namespace pl::comctl
