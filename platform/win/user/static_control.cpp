// The "Static" class: text (left, centred, right, with or without mnemonic underline), icons
// from the resources, filled and framed rectangles and etched lines.
#include <cstdlib>
#include <string>

#include "platform/win/resources.h"
#include "platform/win/user/control_util.h"

namespace pl::user {

namespace {

// The handles are borrowed: the control deletes none of them, and its end drops just this record.
// Whoever supplied an image still has to free it.
struct Static {
    HFONT font = nullptr;
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

ControlStore<Static>& Statics() {
    static ControlStore<Static> store;
    return store;
}

// The type is a number in the low style bits, not a set of flags, so it must be masked and
// compared whole.
LONG Kind(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE) & SS_TYPEMASK; }

SIZE IconSize(HICON icon) {
    // Used when there is no icon or its bitmaps cannot be read.
    SIZE s{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    ICONINFO ii{};
    if (icon && GetIconInfo(icon, &ii)) {
        BITMAP bm{};
        // A monochrome icon has no colour bitmap, and its mask stacks two halves of equal height:
        // a mask of 32 by 64 belongs to an icon of 32 by 32.
        HBITMAP probe = ii.hbmColor ? ii.hbmColor : ii.hbmMask;
        if (probe && GetObjectA(probe, sizeof bm, &bm)) {
            s.cx = bm.bmWidth;
            s.cy = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        }
        // GetIconInfo makes new bitmaps for its caller. IconSize runs on each paint of an icon, so
        // leaving them would use up GDI handles.
        if (ii.hbmColor) DeleteObject(ii.hbmColor);
        if (ii.hbmMask) DeleteObject(ii.hbmMask);
    }
    return s;
}

// An icon named by the control's text: "#128" is the ordinal a template gives.
HICON IconFromText(HWND hwnd, const char* text) {
    if (!text || !*text) return nullptr;
    HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWL_HINSTANCE));
    // A control created without an instance takes its icons from the program itself.
    if (!inst) inst = GetModuleHandleA(nullptr);
    if (text[0] == '#') {
        long id = std::strtol(text + 1, nullptr, 10);
        return LoadIconA(inst, MAKEINTRESOURCEA(id));
    }
    return LoadIconA(inst, text);
}

// With SS_CENTERIMAGE the control keeps its size and Paint centres the icon in it; otherwise the
// window takes on the size of the icon.
void FitToIcon(HWND hwnd, HICON icon) {
    if (!icon || (GetWindowLongA(hwnd, GWL_STYLE) & SS_CENTERIMAGE)) return;
    SIZE s = IconSize(icon);
    SetWindowPos(hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Enabled text sets no colour here and uses what is in dc after Paint has called ControlColors, so
// that call has to come first.
void PaintText(HWND hwnd, Static& st, HDC dc, const RECT& r) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    LONG k = style & SS_TYPEMASK;
    UINT format = DT_EXPANDTABS;
    if (k == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
    else if (k == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
    else if (k == SS_SIMPLE) format |= DT_LEFT | DT_SINGLELINE;
    else if (k == SS_LEFTNOWORDWRAP) format |= DT_LEFT;
    else format |= DT_LEFT | DT_WORDBREAK;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works only on a single line, so word breaking is taken out again even for types
    // that asked for it above.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    HGDIOBJ old = SelectObject(dc, FontOrDefault(st.font));
    SetBkMode(dc, TRANSPARENT);
    std::string text = WindowText(hwnd);
    RECT tr = r;
    if (!IsWindowEnabled(hwnd)) {
        // Disabled text looks engraved: a highlight copy one pixel right and down, then the grey
        // text over it. In the other order the highlight would cover the grey.
        RECT shadow = tr;
        shadow.left += 1;
        shadow.top += 1;
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), -1, &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTextA(dc, text.c_str(), -1, &tr, format);
    SelectObject(dc, old);
}

// Rectangles, frames, etched lines and owner-drawn controls return from the switch, so the parent
// is asked for colours just for icons, bitmaps and text.
void Paint(HWND hwnd, Static& st, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    LONG k = Kind(hwnd);
    switch (k) {
    case SS_BLACKRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); return;
    case SS_BLACKFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); return;
    // One edge is drawn, so the control's height does not change the line.
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    // The parent draws the whole item, including its background, as nothing is filled beforehand.
    // Without a parent nothing appears.
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(ControlId(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = r;
        if (HWND parent = GetParent(hwnd))
            SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    default: break;
    }
    // WM_ERASEBKGND draws nothing, so this fill is what removes the old content. It must come
    // before the image or text.
    HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    if (bg) FillRect(dc, &r, bg);
    if (k == SS_ICON) {
        if (!st.icon) return;
        SIZE s = IconSize(st.icon);
        int x = 0, y = 0;
        if (GetWindowLongA(hwnd, GWL_STYLE) & SS_CENTERIMAGE) {
            // The client rectangle starts at 0,0, so right and bottom are its width and height. An
            // icon 32 wide in a control 100 wide starts at 34; a larger icon gets a negative start
            // and is cut on both sides.
            x = (r.right - s.cx) / 2;
            y = (r.bottom - s.cy) / 2;
        }
        DrawIconEx(dc, x, y, st.icon, s.cx, s.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    if (k == SS_BITMAP) {
        BITMAP bm{};
        if (!st.bitmap || !GetObjectA(st.bitmap, sizeof bm, &bm)) return;
        // The bitmap is drawn from the top left at its own size. It has to be selected out before
        // the memory DC goes, since a bitmap can be in only one DC at a time.
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, st.bitmap);
        BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        return;
    }
    PaintText(hwnd, st, dc, r);
}

// Messages outside the record's lifetime take the default path, so every case except WM_NCCREATE
// can use st without a test. Holding the shared pointer keeps the record alive even if the parent
// destroys the control while handling a click.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Static> st = Statics().get(hwnd);
    if (!st && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE: {
        Statics().create(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The sunken look becomes an extended style, so the border belongs to the window frame and
        // Paint does not deal with it.
        if (cs && (cs->style & SS_SUNKEN))
            SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The creation text names an icon only for this type; for text types it is simply shown.
        if (Kind(hwnd) == SS_ICON && cs) {
            st->icon = IconFromText(hwnd, cs->lpszName);
            FitToIcon(hwnd, st->icon);
        }
        return 0;
    }
    case WM_NCDESTROY: Statics().destroy(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the mouse passes through to the window beneath, so a label does not
        // block clicks meant for its parent.
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    case WM_SETTEXT: {
        // The default handler goes first because it stores the text that PaintText later reads
        // back. For an icon control, null or empty text clears the icon.
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (Kind(hwnd) == SS_ICON) {
            st->icon = IconFromText(hwnd, reinterpret_cast<const char*>(lParam));
            FitToIcon(hwnd, st->icon);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: {
        // The old icon goes back to the sender, who can then free it.
        HICON old = st->icon;
        st->icon = reinterpret_cast<HICON>(wParam);
        FitToIcon(hwnd, st->icon);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(st->icon);
    // Icon and bitmap have separate slots, and the style type decides which one is drawn. Other
    // image types change nothing and return null.
    case STM_SETIMAGE: {
        HANDLE old = nullptr;
        if (wParam == IMAGE_ICON) {
            old = st->icon;
            st->icon = reinterpret_cast<HICON>(lParam);
        } else if (wParam == IMAGE_BITMAP) {
            old = st->bitmap;
            st->bitmap = reinterpret_cast<HBITMAP>(lParam);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        // Anything but IMAGE_ICON is answered with the bitmap.
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(st->icon) : reinterpret_cast<LRESULT>(st->bitmap);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterStaticClass() {
    // STN_DBLCLK depends on CS_DBLCLKS, and centred or wrapped content needs the full redraw when
    // the size changes.
    RegisterControlClass("Static", StaticProc,
                         CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC);
}

} // namespace pl::user
