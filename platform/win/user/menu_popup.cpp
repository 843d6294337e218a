// Pop-up menus on screen: measuring the entries (check column, label, accelerator text aligned
// right, sub-menu arrow), painting them, and the window class "#32768" that shows them.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

// Pop-up menus are sized and painted in two steps that share one PopupLayout. LayoutPopup turns
// the items into rectangles in client coordinates plus an outer window size, and PaintPopup draws
// from those same rectangles, so the layout must be made again when the items change. PopupProc
// keeps no state of its own: at each paint it asks PopupWindowState for the menu, layout and
// selection. RegisterPopupClass ties that procedure to the class name.
const char* const kPopupClass = "#32768";

namespace {

constexpr int kInset = 2;        // raised edge and a pixel of margin inside the client area
constexpr int kCheckColumn = 18; // the check mark's column before the label
constexpr int kArrowColumn = 16; // the sub-menu arrow's column after the accelerator text
constexpr int kAccelGap = 14;    // between the longest label and the accelerator texts
constexpr int kSeparatorHeight = 9;
constexpr int kGlyph = 13;

// Draws a menu glyph (black on white from DrawFrameControl) in one colour.
void DrawGlyph(HDC dc, const RECT& r, UINT state, COLORREF color) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bits = CreateCompatibleBitmap(dc, w, h);
    if (!mem || !bits) {
        if (mem) DeleteDC(mem);
        if (bits) DeleteObject(bits);
        return;
    }
    HGDIOBJ old = SelectObject(mem, bits);
    RECT g{0, 0, w, h};
    DrawFrameControl(mem, &g, DFC_MENU, state);
    // Only pure black pixels are copied, in the wanted colour, so the white around the glyph never
    // covers the selection bar already painted on dc.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(mem, x, y) == RGB(0, 0, 0)) SetPixel(dc, r.left + x, r.top + y, color);
    // The bitmap has to leave the DC before DeleteObject, which fails on a bitmap that is still
    // selected.
    SelectObject(mem, old);
    DeleteObject(bits);
    DeleteDC(mem);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HMENU menu = nullptr;
        const PopupLayout* layout = nullptr;
        int selected = -1;
        // With no state to show nothing is drawn, but BeginPaint and EndPaint still run: they
        // validate the window, and without them WM_PAINT would keep coming.
        if (PopupWindowState(hwnd, menu, layout, selected)) PaintPopup(dc, menu, *layout, selected);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // PaintPopup fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    // A click must not activate the pop-up, or the window that owns the menu would lose its active
    // caption.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_CANCELMODE: EndMenu(); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

PopupLayout LayoutPopup(HMENU hmenu) {
    PopupLayout out;
    const Menu* menu = FromHandle(hmenu);
    if (!menu) return out;
    MeasureDC measure;
    // The font can force taller rows than the system metric: with SM_CYMENU at 20 and text 13 high
    // this is max(18, 17) = 18.
    const int itemHeight = std::max(GetSystemMetrics(SM_CYMENU) - 2, measure.textHeight() + 4);
    int labelW = 0, accelW = 0;
    for (const MenuItem& item : menu->items) {
        if (item.isSeparator()) continue;
        const ItemText t = SplitText(item.text);
        labelW = std::max(labelW, measure.textWidth(StripMnemonic(t.label)));
        accelW = std::max(accelW, measure.textWidth(t.accel));
    }
    // For a widest label of 60 and accelerator text of 40 this is 4 + 18 + 60 + 14 + 40 + 16 =
    // 152. With no accelerator texts the gap goes too, leaving 98.
    const int clientW = 2 * kInset + kCheckColumn + labelW + (accelW ? kAccelGap + accelW : 0) + kArrowColumn;
    int y = kInset;
    for (const MenuItem& item : menu->items) {
        const int h = item.isSeparator() ? kSeparatorHeight : itemHeight;
        out.items.push_back(RECT{kInset, y, clientW - kInset, y + h});
        y += h;
    }
    const int clientH = y + kInset;
    out.textLeft = kInset + kCheckColumn;
    out.accelRight = clientW - kInset - kArrowColumn;
    // The border takes one pixel on each side, so a client width of 152 needs a window of 154.
    // PaintPopup subtracts the same 2 again.
    out.size = SIZE{clientW + 2, clientH + 2}; // WS_BORDER
    return out;
}

void PaintPopup(HDC dc, HMENU hmenu, const PopupLayout& layout, int selected) {
    const Menu* menu = FromHandle(hmenu);
    RECT client{0, 0, layout.size.cx - 2, layout.size.cy - 2};
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    RECT edge = client;
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    if (!menu) return;
    // Both bounds are checked because the menu may have gained or lost items since the layout was
    // made.
    for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT& r = layout.items[i];
        if (item.isSeparator()) {
            // A separator from 2 to 11 gives mid = 13 / 2 - 1 = 5: the dark line fills row 5 and
            // the light one row 6, which looks like a groove.
            const int mid = (r.top + r.bottom) / 2 - 1;
            RECT dark{r.left + 1, mid, r.right - 1, mid + 1};
            RECT light{r.left + 1, mid + 1, r.right - 1, mid + 2};
            FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
            FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            continue;
        }
        const bool sel = static_cast<int>(i) == selected;
        COLORREF color = GetSysColor(COLOR_MENUTEXT);
        if (sel) {
            RECT fill = r;
            FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
            color = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        const int glyphTop = r.top + (r.bottom - r.top - kGlyph) / 2;
        const COLORREF glyphColor = item.isGrayed() ? GetSysColor(COLOR_GRAYTEXT) : color;
        if (item.isChecked())
            DrawGlyph(dc, RECT{r.left + 2, glyphTop, r.left + 2 + kGlyph, glyphTop + kGlyph}, DFCS_MENUCHECK, glyphColor);
        const ItemText t = SplitText(item.text);
        // Label and accelerator text share one rectangle, aligned left and right. In the 152 wide
        // example it runs from 20 to 134, exactly 60 + 14 + 40, so the two can't meet.
        RECT text{layout.textLeft, r.top, layout.accelRight, r.bottom};
        DrawLabel(dc, t.label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, item.isGrayed(), sel, color);
        if (!t.accel.empty())
            DrawLabel(dc, t.accel, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, item.isGrayed(), sel, color);
        if (item.isPopup())
            DrawGlyph(dc, RECT{r.right - kArrowColumn, glyphTop, r.right - kArrowColumn + kGlyph, glyphTop + kGlyph},
                      DFCS_MENUARROW, glyphColor);
    }
}

void RegisterPopupClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    // A class background given as a system colour must be the colour index plus one, so that index
    // 0 differs from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    wc.lpszClassName = kPopupClass;
    RegisterClassExA(&wc);
}

} // namespace pl::menu
