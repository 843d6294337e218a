// The classic look in one place: three-dimensional edges, frame controls (push buttons, check
// boxes, radio buttons, scroll arrows, size grips, caption buttons, menu glyphs) and the
// dotted focus rectangle, all in the system colours.
#include <algorithm>
#include <cmath>

#include "platform/win/gdi/raster.h"
#include "platform/win/styles.h"

using namespace pl::gdi;

namespace {

COLORREF Sys(int index) {
    return GetSysColor(index);
}

// The edges, glyphs and dots here end up in this fill. The rectangle is in logical coordinates
// with right and bottom excluded; an empty one or an unusable canvas draws nothing.
void Solid(HDC hdc, const RECT& r, COLORREF c) {
    DC* dc = AsDC(hdc);
    if (!dc || pl::RectEmpty(r)) return;
    Canvas cv(*dc);
    if (cv.ok()) cv.fill(dc->rectToSurface(r.left, r.top, r.right, r.bottom), c);
}

// One logical unit on each side, mapped by Solid like any other rectangle.
void Dot(HDC hdc, int x, int y, COLORREF c) {
    Solid(hdc, RECT{x, y, x + 1, y + 1}, c);
}

// One ring of an edge: top and left in `tl`, bottom and right in `br`; the bottom-right colour
// owns the two far corners.
void Ring(HDC hdc, const RECT& r, UINT sides, COLORREF tl, COLORREF br) {
    if (sides & BF_TOP) Solid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
    if (sides & BF_LEFT) Solid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
    if (sides & BF_BOTTOM) Solid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (sides & BF_RIGHT) Solid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
}

// Moves only the sides named, so after a partial edge the next ring and the fill still reach the
// border on the sides without a line.
void Inset(RECT& r, UINT sides) {
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

// A checkerboard of two colours, as the pressed-in (checked) faces show.
void Dithered(HDC hdc, const RECT& r, COLORREF a, COLORREF b) {
    // The parity comes from the coordinates themselves and not from the corner of r, so areas
    // dithered side by side continue one pattern.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            Dot(hdc, x, y, ((x + y) & 1) ? b : a);
}

// Triangle pointing in a direction (0 up, 1 down, 2 left, 3 right) with `rows` rows, its apex
// centred on (cx, cy) along the pointing axis.
void Arrow(HDC hdc, int cx, int cy, int dir, int rows, COLORREF c) {
    // Row i is 2 * i + 1 wide, and along shifts the rows so that they lie around the centre.
    // Pointing up with 4 rows and cy 10, the rows at 8, 9, 10 and 11 are 1, 3, 5 and 7 wide.
    for (int i = 0; i < rows; ++i) {
        int along = i - rows / 2;
        switch (dir) {
        case 0:
            Solid(hdc, RECT{cx - i, cy + along, cx + i + 1, cy + along + 1}, c);
            break;
        case 1:
            Solid(hdc, RECT{cx - i, cy - along, cx + i + 1, cy - along + 1}, c);
            break;
        case 2:
            Solid(hdc, RECT{cx + along, cy - i, cx + along + 1, cy + i + 1}, c);
            break;
        default:
            Solid(hdc, RECT{cx - along, cy - i, cx - along + 1, cy + i + 1}, c);
            break;
        }
    }
}

// The classic 7 x 7 check mark with its top-left at (x, y).
void CheckMark(HDC hdc, int x, int y, COLORREF c) {
    // Each string is a row from top to bottom. Only the X cells are painted, so the background
    // shows through the rest.
    static const char* rows[] = {"......X", ".....XX", "X...XXX", "XX.XXX.",
                                 "XXXXX..", ".XXX...", "..X...."};
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
            if (rows[j][i] == 'X') Dot(hdc, x + i, y + j, c);
}

// The largest square that fits, kept at the left and centred vertically: 13 wide and 20 high from
// the origin gives (0, 3) to (13, 16).
RECT Square(const RECT& r) {
    int size = std::min(r.right - r.left, r.bottom - r.top);
    int x = r.left, y = r.top + (r.bottom - r.top - size) / 2;
    return RECT{x, y, x + size, y + size};
}

// Draws the edge and face through DrawEdge, then the checked pattern inside. The caller's
// rectangle shrinks to the interior only when DFCS_ADJUSTRECT asks for it.
BOOL PushButton(HDC hdc, LPRECT rc, UINT state) {
    RECT r = *rc;
    UINT edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
    UINT flags = BF_RECT | BF_SOFT;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    // The plain face is left out for a transparent button, and for one checked but not pressed,
    // because the dither below covers that interior.
    if (!(state & DFCS_TRANSPARENT) && (!(state & DFCS_CHECKED) || (state & DFCS_PUSHED)))
        flags |= BF_MIDDLE;
    // BF_ADJUST is passed whatever the caller wants, since the dither needs the interior in r.
    DrawEdge(hdc, &r, edge, flags | BF_ADJUST);
    if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED) && !(state & DFCS_TRANSPARENT))
        Dithered(hdc, r, Sys(COLOR_3DHILIGHT), Sys(COLOR_3DFACE));
    if (state & DFCS_ADJUSTRECT) *rc = r;
    return TRUE;
}

BOOL CheckBox(HDC hdc, const RECT& rc, UINT state) {
    RECT box = Square(rc);
    RECT r = box;
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        Ring(hdc, r, BF_RECT, Sys(COLOR_3DSHADOW), Sys(COLOR_3DSHADOW));
        // The flat frame is one pixel thick where the sunken edge takes two, so r has to be the
        // true interior for the fill and the check mark.
        Inset(r, BF_RECT);
    } else {
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    // The third state shows as a grey check on a dithered ground, and only a box that is also
    // checked counts.
    bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (mixed)
        Dithered(hdc, r, Sys(COLOR_3DHILIGHT), Sys(COLOR_3DFACE));
    else
        Solid(hdc, r, grey ? Sys(COLOR_3DFACE) : Sys(COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        int w = r.right - r.left, h = r.bottom - r.top;
        // Centres the 7 x 7 mark: a box of 13 with a sunken edge leaves 9, so the mark starts one
        // pixel in.
        CheckMark(hdc, r.left + (w - 7) / 2, r.top + (h - 7) / 2,
                  (state & DFCS_INACTIVE) || mixed ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_WINDOWTEXT));
    }
    return TRUE;
}

// Decides each pixel of the square by its distance from the centre. In mask form the disc is black
// and the rest white; otherwise pixels outside the circle are left untouched.
BOOL RadioButton(HDC hdc, const RECT& rc, UINT state) {
    RECT box = Square(rc);
    int size = box.right - box.left;
    if (size <= 0) return TRUE;
    // The centre lies between pixels for even sizes. For 13 it is 6 with a radius of 6.5, so
    // distances from 5.5 form the outer ring, those from 4.5 the inner ring, and the rest is the
    // interior.
    double c = (size - 1) / 2.0, outer = size / 2.0;
    bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    bool maskOnly = (state & 0xFF) == DFCS_BUTTONRADIOMASK;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            int px = box.left + x, py = box.top + y;
            if (d >= outer) {
                if (maskOnly) Dot(hdc, px, py, RGB(255, 255, 255));
                continue;
            }
            if (maskOnly) {
                Dot(hdc, px, py, RGB(0, 0, 0));
                continue;
            }
            // The diagonal from bottom left to top right divides the light from the shadow; pixels
            // exactly on it take the bottom-right colours.
            bool topLeft = x + y < size - 1;
            COLORREF col;
            if (d >= outer - 1)
                col = topLeft ? Sys(COLOR_3DSHADOW) : Sys(COLOR_3DHILIGHT);
            else if (d >= outer - 2)
                col = topLeft ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DLIGHT);
            else
                col = grey ? Sys(COLOR_3DFACE) : Sys(COLOR_WINDOW);
            // The dot grows with the button, about 2.17 pixels in radius for 13, and the lower
            // limit of 1.5 keeps it visible in small ones.
            if ((state & DFCS_CHECKED) && d < std::max(1.5, size / 6.0))
                col = (state & DFCS_INACTIVE) ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_WINDOWTEXT);
            Dot(hdc, px, py, col);
        }
    return TRUE;
}

// A glyph in the button text colour, or embossed grey when inactive.
template <class F> void Glyph(UINT state, F&& draw) {
    if (state & DFCS_INACTIVE) {
        // The highlight goes first, one pixel down and right, so that the grey glyph covers it
        // where they overlap. The callback therefore runs twice and must draw at the offset it is
        // given.
        draw(1, Sys(COLOR_3DHILIGHT));
        draw(0, Sys(COLOR_GRAYTEXT));
    } else {
        draw(0, Sys(COLOR_BTNTEXT));
    }
}

BOOL ScrollControl(HDC hdc, LPRECT rc, UINT state) {
    // The low byte says which control is meant, and the bits above it hold states such as pushed
    // or flat.
    UINT kind = state & 0xFF;
    RECT r = *rc;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        if (!(state & DFCS_TRANSPARENT)) Solid(hdc, r, Sys(COLOR_3DFACE));
        int size = std::min(r.right - r.left, r.bottom - r.top);
        // Diagonal ridges towards the bottom-right corner: one light line, two shadow lines.
        for (int k = 1; k < size; k += 4)
            for (int line = 0; line < 3; ++line) {
                // The length counts from the corner, so k = 1 gives lines of 1, 2 and 3 pixels and
                // k = 5 gives 5, 6 and 7. Lengths 4, 8 and so on stay undrawn and part the ridges.
                int len = k + line;
                if (len >= size) break;
                COLORREF col = line == 0 ? Sys(COLOR_3DHILIGHT) : Sys(COLOR_3DSHADOW);
                for (int i = 0; i < len; ++i)
                    Dot(hdc, r.right - len + i, r.bottom - 1 - i, col);
            }
        return TRUE;
    }
    bool pushed = (state & DFCS_PUSHED) != 0;
    if (pushed && !(state & DFCS_FLAT)) {
        // A pressed arrow button is flat, its glyph one pixel down and right.
        Solid(hdc, r, Sys(COLOR_3DFACE));
        Ring(hdc, r, BF_RECT, Sys(COLOR_3DSHADOW), Sys(COLOR_3DSHADOW));
    } else {
        RECT face = r;
        DrawEdge(hdc, &face, EDGE_RAISED,
                 BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
    }
    int dir = 1;
    switch (kind) {
    case DFCS_SCROLLUP:
        dir = 0;
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        dir = 1;
        break;
    case DFCS_SCROLLLEFT:
        dir = 2;
        break;
    case DFCS_SCROLLRIGHT:
        dir = 3;
        break;
    // An unknown kind has its button face by now and simply gets no arrow.
    default:
        return TRUE;
    }
    int size = std::min(r.right - r.left, r.bottom - r.top);
    // A button of 16 gets (16 - 4) / 3 = 4 rows, and a tiny one still gets a single row.
    int rows = std::max(1, (size - 4) / 3);
    // For an even width the middle falls between two pixels and the left one is taken: 16 from 0
    // gives 7, and 17 gives 8. A pressed button adds one more.
    int cx = (r.left + r.right) / 2 - ((r.right - r.left) % 2 == 0 ? 1 : 0) + (pushed ? 1 : 0);
    int cy = (r.top + r.bottom) / 2 - ((r.bottom - r.top) % 2 == 0 ? 1 : 0) + (pushed ? 1 : 0);
    if (dir == 0 || dir == 1) ++cx;
    // The offset o comes on top of the shift for a pressed button, so an inactive glyph keeps its
    // highlight in either position.
    Glyph(state, [&](int o, COLORREF col) { Arrow(hdc, cx + o, cy + o, dir, rows, col); });
    return TRUE;
}

// Draws the button face, then the symbol in a box worked out from the button's size. It works on
// copies, so the caller's rectangle is not changed.
BOOL CaptionButton(HDC hdc, LPRECT rc, UINT state) {
    RECT r = *rc;
    RECT face = r;
    DrawEdge(hdc, &face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED,
             BF_RECT | BF_MIDDLE | BF_ADJUST);
    int w = r.right - r.left, h = r.bottom - r.top;
    int p = (state & DFCS_PUSHED) ? 1 : 0;
    // The glyph box: about two thirds of the button, centred.
    int gw = std::max(4, (w * 9) / 16), gh = std::max(4, (h * 9) / 14);
    // Giving the glyph the same parity as the button lets it sit exactly in the middle. A button
    // of 16 x 14 gives 9 x 9, narrowed to 8, which leaves 4 pixels on either side.
    if ((gw % 2) != (w % 2)) --gw;
    int gx = r.left + (w - gw) / 2 + p, gy = r.top + (h - gh) / 2 + p;
    UINT kind = state & 0xFF;
    Glyph(state, [&](int o, COLORREF col) {
        int x = gx + o, y = gy + o;
        switch (kind) {
        case DFCS_CAPTIONCLOSE: {
            // Both strokes run over the shorter side so that they stay at 45 degrees. They are two
            // pixels wide, so with n = 8 the cross is 9 wide and 8 high.
            int n = std::min(gw, gh);
            for (int i = 0; i < n; ++i) {
                Solid(hdc, RECT{x + i, y + i, x + i + 2, y + i + 1}, col);
                Solid(hdc, RECT{x + n - 1 - i, y + i, x + n + 1 - i, y + i + 1}, col);
            }
            break;
        }
        case DFCS_CAPTIONMIN:
            Solid(hdc, RECT{x, y + gh - 2, x + gw - 2, y + gh}, col);
            break;
        case DFCS_CAPTIONMAX:
            // The top line is two pixels thick to suggest a title bar; the other three are one.
            Solid(hdc, RECT{x, y, x + gw, y + 2}, col);
            Solid(hdc, RECT{x, y + gh - 1, x + gw, y + gh}, col);
            Solid(hdc, RECT{x, y, x + 1, y + gh}, col);
            Solid(hdc, RECT{x + gw - 1, y, x + gw, y + gh}, col);
            break;
        case DFCS_CAPTIONRESTORE: {
            // Each window takes two thirds of the glyph box, one in the top right corner and one
            // in the bottom left. A box of 8 x 9 gives windows of 5 x 6 that overlap.
            int bw = gw * 2 / 3, bh = gh * 2 / 3;
            RECT back{x + gw - bw, y, x + gw, y + bh};
            RECT front{x, y + gh - bh, x + bw, y + gh};
            for (const RECT& b : {back, front}) {
                Solid(hdc, RECT{b.left, b.top, b.right, b.top + 2}, col);
                Solid(hdc, RECT{b.left, b.bottom - 1, b.right, b.bottom}, col);
                Solid(hdc, RECT{b.left, b.top, b.left + 1, b.bottom}, col);
                Solid(hdc, RECT{b.right - 1, b.top, b.right, b.bottom}, col);
                if (&b == &back)
                    Solid(hdc,
                          RECT{front.left + 1, front.top + 2, front.right - 1, front.bottom - 1},
                          Sys(COLOR_3DFACE));
            }
            break;
        }
        case DFCS_CAPTIONHELP: {
            // A question mark drawn from strokes.
            int cxm = x + gw / 2;
            Solid(hdc, RECT{cxm - 2, y, cxm + 2, y + 1}, col);
            Solid(hdc, RECT{cxm - 3, y + 1, cxm - 1, y + 3}, col);
            Solid(hdc, RECT{cxm + 1, y + 1, cxm + 3, y + gh / 2}, col);
            Solid(hdc, RECT{cxm - 1, y + gh / 2, cxm + 1, y + gh - 3}, col);
            Solid(hdc, RECT{cxm - 1, y + gh - 2, cxm + 1, y + gh}, col);
            break;
        }
        default:
            break;
        }
    });
    return TRUE;
}

// Menu glyphs are black on white, so callers can use them as masks.
BOOL MenuGlyph(HDC hdc, const RECT& r, UINT state) {
    Solid(hdc, r, RGB(255, 255, 255));
    int w = r.right - r.left, h = r.bottom - r.top;
    COLORREF black = RGB(0, 0, 0);
    switch (state & 0xFF) {
    case DFCS_MENUCHECK:
        CheckMark(hdc, r.left + (w - 7) / 2, r.top + (h - 7) / 2, black);
        break;
    case DFCS_MENUBULLET: {
        // The centre lies between the pixels of a 6 x 6 square. Corner pixels are 3.54 away and
        // drop out, while their neighbours at 2.92 stay, which rounds the bullet.
        double c = 2.5, rad = 3.0;
        int x0 = r.left + (w - 6) / 2, y0 = r.top + (h - 6) / 2;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (std::hypot(x - c, y - c) < rad) Dot(hdc, x0 + x, y0 + y, black);
        break;
    }
    case DFCS_MENUARROW:
        Arrow(hdc, r.left + (w - 4) / 2 + 3, r.top + h / 2, 3, 4, black);
        break;
    case DFCS_MENUARROWRIGHT:
        // Direction 2 points left, despite the constant's name: this is the submenu arrow of
        // right-to-left menus.
        Arrow(hdc, r.left + (w - 4) / 2, r.top + h / 2, 2, 4, black);
        break;
    default:
        break;
    }
    return TRUE;
}

} // namespace

// Turns the edge into at most two rings, an outer and an inner one, and draws them from the
// outside in, shrinking r each time. What is left of r is what BF_MIDDLE fills and BF_ADJUST hands
// back.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
    if (!AsDC(hdc) || !qrc) return FALSE;
    RECT r = *qrc;
    UINT sides = grfFlags & BF_RECT;
    bool mono = (grfFlags & BF_MONO) != 0, flat = (grfFlags & BF_FLAT) != 0;
    bool soft = (grfFlags & BF_SOFT) != 0;
    struct Line {
        COLORREF tl, br;
    };
    // Two places are enough, since each style adds at most one line for the outer part and one for
    // the inner.
    Line lines[2];
    int n = 0;
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (mono) {
        // With one part set there is a single frame line; the second, in the window colour,
        // appears only when both parts are asked for.
        if (outer || inner) lines[n++] = {Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME)};
        if (outer && inner) lines[n++] = {Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)};
    } else if (flat) {
        if (outer || inner) lines[n++] = {Sys(COLOR_3DSHADOW), Sys(COLOR_3DSHADOW)};
        if (outer && inner) lines[n++] = {Sys(COLOR_3DFACE), Sys(COLOR_3DFACE)};
    } else {
        // Soft edges swap the top-left colours of the two rings and leave the bottom-right ones
        // alone. EDGE_ETCHED joins a sunken outer with a raised inner ring: shadow then highlight
        // at the top left, highlight then shadow at the bottom right, which reads as a groove.
        if (outer == BDR_RAISEDOUTER)
            lines[n++] = {soft ? Sys(COLOR_3DHILIGHT) : Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW)};
        else if (outer == BDR_SUNKENOUTER)
            lines[n++] = {soft ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DSHADOW), Sys(COLOR_3DHILIGHT)};
        if (inner == BDR_RAISEDINNER)
            lines[n++] = {soft ? Sys(COLOR_3DLIGHT) : Sys(COLOR_3DHILIGHT), Sys(COLOR_3DSHADOW)};
        else if (inner == BDR_SUNKENINNER)
            lines[n++] = {soft ? Sys(COLOR_3DSHADOW) : Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT)};
    }
    if (grfFlags & BF_DIAGONAL) {
        // A diagonal edge: one line from corner to corner in the edge's first colour.
        if (n > 0) {
            int len = std::min(r.right - r.left, r.bottom - r.top);
            for (int i = 0; i < len; ++i)
                Dot(hdc, r.left + i, r.bottom - 1 - i, lines[0].br);
        }
        return TRUE;
    }
    for (int i = 0; i < n; ++i) {
        // A rectangle too small for both rings stops here, before a second ring is drawn with its
        // sides crossed.
        if (r.right <= r.left || r.bottom <= r.top) break;
        Ring(hdc, r, sides, lines[i].tl, lines[i].br);
        Inset(r, sides);
    }
    if (grfFlags & BF_MIDDLE) Solid(hdc, r, mono ? Sys(COLOR_WINDOW) : Sys(COLOR_3DFACE));
    if (grfFlags & BF_ADJUST) *qrc = r;
    return TRUE;
}

// Checks the handle and rectangle once for the painters below, which use the rectangle without a
// test, then passes on by type. An unknown type returns FALSE and draws nothing.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
    if (!AsDC(hdc) || !lprc) return FALSE;
    switch (uType) {
    case DFC_BUTTON: {
        UINT kind = uState & 0xFF;
        // Push is tested before the radio bits and wins if both are set; whatever matches neither
        // is drawn as a check box.
        if (kind & DFCS_BUTTONPUSH) return PushButton(hdc, lprc, uState);
        // Except for the mask, the low byte is replaced by the plain radio kind, so the image form
        // looks like an ordinary radio button. The state bits above it are kept.
        if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
            return RadioButton(hdc, *lprc,
                               kind == DFCS_BUTTONRADIOMASK ? uState
                                                            : (uState & ~0xFFu) | DFCS_BUTTONRADIO);
        return CheckBox(hdc, *lprc, uState);
    }
    case DFC_SCROLL:
        return ScrollControl(hdc, lprc, uState);
    case DFC_CAPTION:
        return CaptionButton(hdc, lprc, uState);
    case DFC_MENU:
    case DFC_POPUPMENU:
        return MenuGlyph(hdc, *lprc, uState);
    default:
        return FALSE;
    }
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
    DC* dc = AsDC(hDC);
    if (!dc || !lprc) return FALSE;
    // Mapped to surface pixels first, so the frame is one device pixel thick and the dots
    // alternate by device pixel under any mapping.
    RECT r = dc->rectToSurface(lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (pl::RectEmpty(r)) return TRUE;
    pl::Region frame(r);
    // Cutting out the interior leaves the frame as one region, so a corner does not belong to two
    // sides and get inverted twice.
    frame.subtract(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    // Every other pixel of the one-pixel frame is inverted, starting at the top-left corner,
    // so drawing the same rectangle again restores the picture exactly.
    int ox = r.left, oy = r.top;
    Canvas cv(*dc);
    if (!cv.ok()) return TRUE;
    for (const RECT& part : frame.rects())
        cv.forEach(part, [&](COLORREF& px, int px_x, int px_y) {
            // The parity is taken from the top-left corner of the whole frame and not of each
            // part, so the dots run on evenly from one part to the next. The mask keeps the
            // inverted value within the 24 colour bits.
            if (((px_x - ox + px_y - oy) & 1) == 0) px = cv.fix(~px & 0xFFFFFF);
        });
    return TRUE;
}
