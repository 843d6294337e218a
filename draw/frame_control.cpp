/*
 * Draws a button face and then the glyph on it, in a raised or a flat look picked by one style
 * bit. Draw settles the effective style, selects a pen and a brush for the length of the call and
 * hands both to a FacePainter, whose methods recolour them as they go. In the flat look the fills
 * are worked out first, then the face is painted, and last a pixel of that face is read back to
 * choose the glyph's colour, so the face has to come before the glyph.
 */
#include "draw/frame_control.h"

#include "draw/brush_selector.h"
#include "draw/color_model.h"
#include "draw/pen_selector.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/styles.h"

void DrawTriangle(CDC* pDC, int x, int y, int rows, bool apexDown) {
    for (int i = 0; i < rows; ++i) {
        const int yi = apexDown ? y - i : y + i;
        pDC->MoveTo(x - i, yi);
        // LineTo leaves out its end point, hence the + 1: with x = 10 and i = 2 the line goes from
        // 8 to 13 and paints 8 to 12.
        pDC->LineTo(x + i + 1, yi);
    }
}

namespace {

// One call of Draw: the effective style, the working rectangle and the selectors.
struct FacePainter {
    CDC* pDC;
    DWORD style;       // the effective style
    DWORD storedStyle; // m_dwStyle, for FCS_NOTINBAR
    CPenSelector& pen;
    CBrushSelector& brush;
    // Draw sets these for the flat look only; in the classic look they stay 0 and are not read.
    COLORREF highlight = 0, pressedFill = 0, hotFill = 0;

    bool flat() const { return (style & FCS_FLAT) != 0; }
    bool classic() const { return !flat(); }
    bool pressed() const { return (style & (FCS_PUSHED | FCS_PUSHEDLOWER)) != 0; }
    bool disabled() const { return (style & FCS_DISABLED) != 0; }

    // The flat face on r: the hot fill (or the pressed fill when this part is pressed), the idle
    // outline, or nothing at all under FCS_NOIDLEFRAME.
    void FlatFace(int left, int top, int right, int bottom, bool partPressed) {
        if (!disabled() && (style & FCS_HOT)) {
            pen.SetColor(highlight);
            brush.SetColor(partPressed ? pressedFill : hotFill);
            pDC->Rectangle(left, top, right, bottom);
        } else if (!(style & FCS_NOIDLEFRAME)) {
            // Rectangle fills as well as outlines: the idle face gets the button-face brush that
            // Draw selected, because hot and idle parts do not mix within one call.
            pen.SetColor(
                GetSysColor((storedStyle & FCS_NOTINBAR) ? COLOR_BTNSHADOW : COLOR_WINDOW));
            pDC->Rectangle(left, top, right, bottom);
        }
    }

    void ClassicFace(int left, int top, int right, int bottom, bool partPressed) {
        RECT r{left, top, right, bottom};
        pDC->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (partPressed ? DFCS_PUSHED : 0));
    }

    // The glyph's colour. The flat look reads back the probe point: on a face just filled with
    // the hot fill the glyph is black.
    COLORREF GlyphColor(int probeX, int probeY) const {
        if (classic()) return GetSysColor(disabled() ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        COLORREF base = GetSysColor(COLOR_BTNTEXT);
        if (!disabled() && pDC->GetPixel(probeX, probeY) == hotFill) base = RGB(0, 0, 0);
        // In the flat look pressed wins over disabled, and both win over the black chosen for a
        // hot face.
        if (pressed()) return RGB(240, 240, 240);
        if (disabled()) return GetSysColor(COLOR_GRAYTEXT);
        return base;
    }

    void UpDown(int left, int top, int right, int bottom) {
        // For top 0 and bottom 15 mid is 7. The flat halves are rows 0-7 and 7-14 and share the
        // outline on row 7; the classic ones are rows 0-6 and 8-14, which leaves row 7 for the
        // dividing line. With an even height the classic lower half starts at mid itself.
        const int mid = (top + bottom) / 2;
        const bool upper = (style & FCS_PUSHED) != 0;
        const bool lower = (style & FCS_PUSHEDLOWER) != 0;
        // While one half is pressed the other is not repainted and keeps the pixels it already
        // has.
        if (!lower) {
            if (flat())
                FlatFace(left, top, right, mid + 1, upper);
            else
                ClassicFace(left, top, right, mid, upper);
        }
        if (classic() && !pressed()) {
            pDC->MoveTo(left, mid);
            pDC->LineTo(right, mid);
        }
        if (!upper) {
            if (flat())
                FlatFace(left, mid, right, bottom, lower);
            else
                ClassicFace(left, mid + (bottom - top) % 2, right, bottom, lower);
        }
        pen.SetColor(GlyphColor(left + 1, top + 1));
        if (!lower) {
            const int a = (upper && classic()) ? 1 : 0;
            const int b = (upper || flat()) ? 1 : 0;
            // With top 0 and bottom 16 the idle classic triangles cover rows 2 to 4 and, below, 11
            // to 13.
            DrawTriangle(pDC, (left + right) / 2 + a, (3 * top + bottom) / 4 - 2 + b, 3, false);
        }
        if (!upper) {
            const int c = (lower && classic()) ? 1 : 0;
            DrawTriangle(pDC, (left + right) / 2 + c, (top + 3 * bottom) / 4 + 1 + c, 3, true);
        }
    }

    void Arrow(int left, int top, int right, int bottom, bool down) {
        pen.SetColor(GlyphColor(left + 1, top + 1));
        const int x = (left + right) / 2 + ((pressed() && classic()) ? 1 : 0);
        int y = (top + bottom) / 2 + ((pressed() || flat()) ? 2 : 1);
        // Moves the apex up so that both directions fill the same four rows: for top 0 and bottom
        // 16, idle and classic, y is 9 for down and 6 for up, and each covers rows 6 to 9.
        if (!down) y -= 3;
        DrawTriangle(pDC, x, y, 4, down);
    }

    void Ellipsis(int left, int top, int right, int bottom) {
        const COLORREF old = pDC->SetTextColor(GlyphColor(left + 1, top + 1));
        pDC->SetBkMode(TRANSPARENT);
        const int e = (pressed() || flat()) ? 2 : 1;
        const int f = (pressed() && classic()) ? 1 : 0;
        RECT r{left + e, top, right, bottom + f};
        pDC->DrawText("...", 3, &r, DT_SINGLELINE | DT_BOTTOM);
        pDC->SetTextColor(old);
    }

    void Cross(int left, int top, int right, int bottom) {
        int x1 = (2 * left + right) / 3 - 1;
        int x2 = (left + 2 * right) / 3;
        int y1 = (2 * top + bottom) / 3 - 1;
        int y2 = (top + 2 * bottom) / 3 - 1;
        if (flat()) {
            ++x2;
            ++y2;
        } else if (pressed()) {
            ++x1, ++y1, ++x2, ++y2;
        }
        // The probe is read before the strokes go over the face. Each diagonal is drawn twice, one
        // pixel apart: on an idle classic face from 0 to 15 both ways, the cross covers columns 4
        // to 10 and rows 4 to 9.
        pen.SetColor(GlyphColor(x1, y1 + 1));
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2 + 1);
        pDC->MoveTo(x1 + 1, y1);
        pDC->LineTo(x2 + 1, y2 + 1);
        pDC->MoveTo(x2 - 1, y1);
        pDC->LineTo(x1 - 1, y2 + 1);
        pDC->MoveTo(x2, y1);
        pDC->LineTo(x1, y2 + 1);
    }
};

} // namespace

void CFrameControl::Draw(CDC* pDC, DWORD dwStyleOverride) {
    const DWORD style = dwStyleOverride ? dwStyleOverride : m_dwStyle;
    int left = m_rect.left, top = m_rect.top, right = m_rect.right, bottom = m_rect.bottom;

    // The brush goes before the pen: each restores what was selected before it.
    CPenSelector pen(pDC->GetSafeHdc(), GetSysColor(COLOR_BTNFACE));
    CBrushSelector brush(pDC->GetSafeHdc(), GetSysColor(COLOR_BTNFACE));
    FacePainter p{pDC, style, m_dwStyle, pen, brush};

    if ((m_dwStyle & FCS_NOTINBAR) && p.classic()) {
        // Outside a bar the classic button gets an extra edge at its top and left.
        pDC->MoveTo(right - 1, top);
        pDC->LineTo(left, top);
        pDC->LineTo(left, bottom);
        pDC->SetPixel(right - 1, top, GetSysColor(COLOR_3DDKSHADOW));
        // The face shrinks by the edge just drawn, which it would otherwise paint over; m_rect
        // itself stays unchanged.
        ++left;
        ++top;
    }
    if (p.flat()) {
        p.highlight = GetSysColor(COLOR_HIGHLIGHT);
        // Both fills are paler, greyer forms of the highlight. A luminance of 128 becomes 128 + 63
        // = 191 here and 128 + 88 = 216 for the hot fill, so the pressed face is the darker one.
        p.pressedFill = AdjustLumSat(p.highlight, 50, -50);
        p.hotFill = AdjustLumSat(p.highlight, 70, -57);
    }

    const DWORD kind = style & FC_KINDMASK;
    if (kind == FC_UPDOWN) {
        p.UpDown(left, top, right, bottom);
        return;
    }
    if (p.flat())
        p.FlatFace(left, top, right, bottom, p.pressed());
    else
        p.ClassicFace(left, top, right, bottom, p.pressed());
    switch (kind) {
    case FC_ARROWUP:
    case FC_ARROWDOWN:
        p.Arrow(left, top, right, bottom, kind == FC_ARROWDOWN);
        break;
    case FC_ELLIPSIS:
        p.Ellipsis(left, top, right, bottom);
        break;
    case FC_CROSS:
        p.Cross(left, top, right, bottom);
        break;
    default:
        break;
    }
}
