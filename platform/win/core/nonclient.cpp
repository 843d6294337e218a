// The non-client area of the classic look: frame widths, hit testing and painting of borders,
// edges, captions and their buttons. The menu bar and scroll bars are painted by hooks.
#include <algorithm>

#include "platform/win/core/wm_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/gdi/shaded_fill.h"
#include "platform/win/gdi/syscolors.h"

namespace pl::core {

namespace {

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with
// just a thin border would seem to have a caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The widest kind of frame wins. A captioned window contains the WS_DLGFRAME bit, so without
// WS_THICKFRAME it gets the dialog frame. DefaultNcPaint chooses its drawing in the same order,
// and the two must agree.
int FrameWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return 1;
    return 0;
}

int CaptionHeight(const Window& w) {
    if (!HasCaption(w.style)) return 0;
    return GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

bool NcActive(const Window& w) { return w.ncActive; }

} // namespace

// A child window has no menu bar, even if its menu field is set. The hook receives the full window
// width and its answer is used as it is; without a hook the bar is one standard row.
int MenuBarHeight(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || (w->style & WS_CHILD) || !w->menu) return 0;
    if (Hooks().menuBarHeight) return Hooks().menuBarHeight(hwnd, w->rect.right - w->rect.left);
    return GetSystemMetrics(SM_CYMENU);
}

// Works from styles alone, without a window, so a menu counts as one standard row.
// DefaultClientRect takes off the same parts but asks for the real menu height. A change to the
// frame parts belongs in both. WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3 on each side.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu) {
    int f = FrameWidth(style, exStyle);
    RECT in{f, f, f, f};
    if (HasCaption(style))
        in.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (hasMenu) in.top += GetSystemMetrics(SM_CYMENU);
    int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : (exStyle & WS_EX_STATICEDGE) ? 1 : 0;
    in.left += edge;
    in.top += edge;
    in.right += edge;
    in.bottom += edge;
    if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

// The client rectangle for a window rectangle (both in the same coordinates).
RECT DefaultClientRect(HWND hwnd, const RECT& windowRect) {
    Window* w = Win(hwnd);
    RECT r = windowRect;
    if (!w) return r;
    // A minimized window has an empty client area at its top left corner.
    if (w->style & WS_MINIMIZE) return RECT{r.left, r.top, r.left, r.top};
    int f = FrameWidth(w->style, w->exStyle);
    r.left += f;
    r.top += f;
    r.right -= f;
    r.bottom -= f;
    r.top += CaptionHeight(*w);
    r.top += MenuBarHeight(hwnd);
    int edge = (w->exStyle & WS_EX_CLIENTEDGE) ? 2 : (w->exStyle & WS_EX_STATICEDGE) ? 1 : 0;
    r.left += edge;
    r.top += edge;
    r.right -= edge;
    r.bottom -= edge;
    if (w->style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame gets an empty client area, not an inverted one. With a
    // border and a client edge, a width from 0 to 3 gives left = 3 and right = 0, and right is
    // then set to 3.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Caption buttons, in window coordinates; empty rectangles for buttons the window lacks.
struct CaptionButtons {
    // The braces start all four as empty rectangles. No point lies in an empty one, and
    // PaintCaption skips it, so callers need not look at the styles again.
    RECT close{}, max{}, min{}, icon{};
};

// Lays the buttons out from the right edge inwards; hit testing and painting both use the result.
// With width 200, frame 3 and caption 19, a button is 16 by 14: close spans x 179 to 195, max 161
// to 177, min 145 to 161.
CaptionButtons CaptionButtonRects(const Window& w) {
    CaptionButtons b;
    int ch = CaptionHeight(w);
    if (!ch || !(w.style & WS_SYSMENU)) return b;
    int width = w.rect.right - w.rect.left;
    int f = FrameWidth(w.style, w.exStyle);
    bool tool = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    int bh = ch - 5, bw = tool ? bh : bh + 2;
    int top = f + 2;
    int x = width - f - 2 - bw;
    b.close = RECT{x, top, x + bw, top + bh};
    // Either box style brings both buttons. A tool window has neither, nor an icon.
    if (!tool && (w.style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
        x -= 2 + bw;
        b.max = RECT{x, top, x + bw, top + bh};
        x -= bw;
        b.min = RECT{x, top, x + bw, top + bh};
    }
    // A 16 by 16 square, centred in the caption without its bottom row. With frame 3 and caption
    // 19 it runs from (5, 4) to (21, 20).
    if (!tool) b.icon = RECT{f + 2, f + (ch - 1 - 16) / 2, f + 18, f + (ch - 1 - 16) / 2 + 16};
    return b;
}

// Takes a screen point and tests from the largest claim down: outside, client area, sizing frame,
// caption, menu bar, scroll bars. The order matters, because later tests rely on the earlier ones
// having failed.
LRESULT DefaultHitTest(HWND hwnd, POINT pt) {
    Window* w = Win(hwnd);
    if (!w) return HTNOWHERE;
    RECT wr = WindowRectOnScreen(*w);
    if (pt.x < wr.left || pt.x >= wr.right || pt.y < wr.top || pt.y >= wr.bottom) return HTNOWHERE;
    RECT cr = ClientRectOnScreen(*w);
    if (pt.x >= cr.left && pt.x < cr.right && pt.y >= cr.top && pt.y < cr.bottom) return HTCLIENT;
    // Whatever shows of a minimized window acts as its caption.
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    POINT p{pt.x - wr.left, pt.y - wr.top};
    int width = wr.right - wr.left, height = wr.bottom - wr.top;
    int f = FrameWidth(w->style, w->exStyle);
    if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
        // Corners reach along the frame by the height of a caption, which makes them easier to
        // grab than the frame's width alone would. With frame 4 and corner 19, the point (10, 2)
        // is HTTOPLEFT and (30, 2) is HTTOP. A maximized window skips this block.
        int corner = GetSystemMetrics(SM_CYCAPTION);
        bool left = p.x < f, right = p.x >= width - f, top = p.y < f, bottom = p.y >= height - f;
        if (left || right || top || bottom) {
            bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
            bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
            if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
            if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
            if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
            if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
            if (left) return HTLEFT;
            if (right) return HTRIGHT;
            if (top) return HTTOP;
            return HTBOTTOM;
        }
    }
    int ch = CaptionHeight(*w);
    if (ch && p.y >= f && p.y < f + ch) {
        CaptionButtons b = CaptionButtonRects(*w);
        auto in = [&](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
        if (in(b.close)) return HTCLOSE;
        if (in(b.max)) return HTMAXBUTTON;
        if (in(b.min)) return HTMINBUTTON;
        if (in(b.icon)) return HTSYSMENU;
        return HTCAPTION;
    }
    int menu = MenuBarHeight(hwnd);
    if (menu && p.y >= f + ch && p.y < f + ch + menu) return HTMENU;
    // The scroll bars lie just outside the client rectangle, which already leaves them out, so
    // they are found by stepping right or down from its edges.
    RECT clientInWindow{cr.left - wr.left, cr.top - wr.top, cr.right - wr.left, cr.bottom - wr.top};
    if ((w->style & WS_VSCROLL) && p.x >= clientInWindow.right &&
        p.x < clientInWindow.right + GetSystemMetrics(SM_CXVSCROLL) && p.y >= clientInWindow.top &&
        p.y < clientInWindow.bottom)
        return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && p.y >= clientInWindow.bottom &&
        p.y < clientInWindow.bottom + GetSystemMetrics(SM_CYHSCROLL) && p.x >= clientInWindow.left &&
        p.x < clientInWindow.right)
        return HTHSCROLL;
    // What remains is a frame that cannot be sized, the sunken edge, and the square where two
    // scroll bars meet.
    return HTBORDER;
}

// The window's own icons come before the class's of the same size, and small ones before big ones.
// The result may be null; PaintCaption then draws no icon and starts the text further left.
HICON SmallIconOf(const Window& w) {
    if (w.iconSmall) return w.iconSmall;
    if (w.cls->wc.hIconSm) return w.cls->wc.hIconSm;
    if (w.iconBig) return w.iconBig;
    return w.cls->wc.hIcon;
}

void PaintCaption(HWND hwnd, HDC dc, const Window& w) {
    int ch = CaptionHeight(w);
    if (!ch) return;
    int width = w.rect.right - w.rect.left;
    int f = FrameWidth(w.style, w.exStyle);
    // Stops one row short of the caption's height; that last row is the line in the button face
    // colour drawn below.
    RECT bar{f, f, width - f, f + ch - 1};
    bool active = NcActive(w);
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // One pass for the whole gradient: a caption is repainted often, and a fill per column (or
    // per band of columns of one shade) cost more than the rest of the frame.
    pl::gdi::FillShadedColumns(dc, bar, from, to);
    RECT line{f, f + ch - 1, width - f, f + ch};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));

    CaptionButtons b = CaptionButtonRects(w);
    // The text gets what the icon and buttons leave: textLeft and textRight move inwards as each
    // is drawn.
    int textLeft = bar.left + 3;
    if (!RectEmpty(b.icon)) {
        if (HICON icon = SmallIconOf(w)) {
            DrawIconEx(dc, b.icon.left, b.icon.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
            textLeft = b.icon.right + 3;
        }
    }
    int textRight = bar.right - 3;
    // The button held down with the cursor over it looks pushed.
    auto pushed = [&](LRESULT hit) -> UINT {
        return S().pressedCaptionWindow == hwnd && S().pressedCaptionHit == hit ? DFCS_PUSHED : 0;
    };
    if (!RectEmpty(b.close)) {
        DrawFrameControl(dc, &b.close, DFC_CAPTION, DFCS_CAPTIONCLOSE | pushed(HTCLOSE));
        textRight = b.close.left - 2;
    }
    if (!RectEmpty(b.max)) {
        RECT r = b.max;
        DrawFrameControl(dc, &r, DFC_CAPTION,
                         ((w.style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) | pushed(HTMAXBUTTON));
        r = b.min;
        DrawFrameControl(dc, &r, DFC_CAPTION,
                         ((w.style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) | pushed(HTMINBUTTON));
        textRight = b.min.left - 2;
    }
    LOGFONTA lf{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectA(&lf);
    // If the bold font could not be made, the stock font is used, and there is then nothing to
    // delete at the end.
    HGDIOBJ oldFont = SelectObject(dc, bold ? static_cast<HGDIOBJ>(bold) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT tr{textLeft, bar.top, textRight, bar.bottom};
    // DT_NOPREFIX shows an "&" in a title as it is, not as an underline, and a title that is too
    // long ends in dots.
    DrawTextA(dc, w.text.c_str(), -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldFont);
    if (bold) DeleteObject(bold);
    (void)hwnd;
}

// Paints from the outside in, in window coordinates. r shrinks past each ring of the frame, so the
// next one is drawn inside it.
void DefaultNcPaint(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    if (w->style & WS_THICKFRAME) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // The raised edge has already taken two pixels and BF_ADJUST has moved r past them, so the
        // loop fills the rest: a frame of 4 needs two more rings.
        for (int i = 0; i < GetSystemMetrics(SM_CXFRAME) - 2; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
            InflateRect(&r, -1, -1);
        }
    } else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&r, -1, -1);
    } else if (w->style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    PaintCaption(hwnd, dc, *w);
    if (w->menu && !(w->style & WS_CHILD)) {
        int f = FrameWidth(w->style, w->exStyle);
        int top = f + CaptionHeight(*w);
        RECT bar{f, top, (w->rect.right - w->rect.left) - f, top + MenuBarHeight(hwnd)};
        if (Hooks().paintMenuBar)
            Hooks().paintMenuBar(hwnd, dc, bar);
        else
            FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    }
    // The sunken edge goes round the client area and its scroll bars together, so the rectangle is
    // first widened by the bars. This matches DefaultClientRect, which takes off the edge before
    // the bars.
    RECT cr{w->client.left, w->client.top, w->client.right, w->client.bottom};
    if (w->style & WS_VSCROLL) cr.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) cr.bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        RECT e{cr.left - 2, cr.top - 2, cr.right + 2, cr.bottom + 2};
        DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
    } else if (w->exStyle & WS_EX_STATICEDGE) {
        RECT e{cr.left - 1, cr.top - 1, cr.right + 1, cr.bottom + 1};
        DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
    }
    if (w->style & (WS_VSCROLL | WS_HSCROLL)) {
        // A hook takes over both bars and the corner between them. Without one, plain fills cover
        // the same areas so that no old pixels remain there.
        if (Hooks().paintScrollBars) {
            Hooks().paintScrollBars(hwnd, dc);
        } else {
            if (w->style & WS_VSCROLL) {
                RECT sb{w->client.right, w->client.top, cr.right, w->client.bottom};
                FillRect(dc, &sb, GetSysColorBrush(COLOR_SCROLLBAR));
            }
            if (w->style & WS_HSCROLL) {
                RECT sb{w->client.left, w->client.bottom, w->client.right, cr.bottom};
                FillRect(dc, &sb, GetSysColorBrush(COLOR_SCROLLBAR));
            }
            if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
                RECT corner{w->client.right, w->client.bottom, cr.right, cr.bottom};
                FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
            }
        }
    }
    ReleaseDC(hwnd, dc);
}

} // namespace pl::core
