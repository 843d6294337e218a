// Painting the menu bar in the classic look: the menu colour, item texts with their mnemonics,
// the hot item raised, the open item sunken, a maximised MDI child's icon and buttons.
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

// The font is put back at the end, but the background mode and text colour stay changed on the DC.
// The rectangle comes by value, so nothing done here moves the caller's copy.
void DrawLabel(HDC dc, const std::string& text, RECT r, UINT format, bool grayed, bool onHighlight,
               COLORREF color) {
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    // The light copy goes one pixel right and down first, and the grey text is then drawn over it.
    // The other order would put the light copy on top. On a highlight only the grey text is drawn.
    if (grayed && !onHighlight) {
        RECT shade = r;
        OffsetRect(&shade, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(dc, text.c_str(), -1, &shade, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(dc, grayed ? GetSysColor(COLOR_GRAYTEXT) : color);
    }
    DrawTextA(dc, text.c_str(), -1, &r, format);
    SelectObject(dc, old);
}

namespace {

// Tries the window's own small icon, then the class's small icon, then its large one. Null means
// the child has none, and the caller then draws nothing in that place.
HICON ChildIcon(HWND child) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(child, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(GetClassLongA(child, GCL_HICONSM)));
    if (!icon) icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(GetClassLongA(child, GCL_HICON)));
    return icon;
}

void PaintChildParts(HDC dc, const BarLayout& layout, const BarLook& look, bool mine) {
    if (HICON icon = ChildIcon(layout.maxChild)) {
        const RECT& r = layout.childIcon;
        // The icon is centred in its slot's height: a slot from 2 to 22 gives 2 + (20 - 16) / 2 =
        // 4 as the top.
        DrawIconEx(dc, r.left + 2, r.top + (r.bottom - r.top - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
    }
    if (mine && look.selected == kChildSystemSlot) {
        RECT r = layout.childIcon;
        DrawEdge(dc, &r, look.open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    struct Part {
        RECT r;
        UINT glyph;
        int hit;
    };
    const Part parts[] = {{layout.childMin, DFCS_CAPTIONMIN, HTMINBUTTON},
                          {layout.childRestore, DFCS_CAPTIONRESTORE, HTMAXBUTTON},
                          {layout.childClose, DFCS_CAPTIONCLOSE, HTCLOSE}};
    for (const Part& p : parts) {
        RECT r = p.r;
        // pressedButton is 0 while no button is held, which matches none of the three hit codes,
        // so all are then drawn raised.
        DrawFrameControl(dc, &r, DFC_CAPTION, p.glyph | (mine && look.pressedButton == p.hit ? DFCS_PUSHED : 0));
    }
}

} // namespace

void PaintBar(HWND frame, HDC dc, const RECT& barInWindow) {
    BarLayout layout;
    if (!LayoutBar(frame, layout)) return;
    const Menu* menu = FromHandle(GetMenu(frame));
    // FillRect takes the copy, which covers the bar as the caller gave it; the items below use
    // rectangles from the layout instead.
    RECT fill = barInWindow;
    FillRect(dc, &fill, GetSysColorBrush(COLOR_MENU));
    const BarLook& look = Look();
    const bool mine = look.frame == frame;
    // Bounded by both lists, so a layout and a menu of different lengths cannot be indexed past
    // either end.
    for (size_t i = 0; i < layout.items.size() && i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.isSeparator()) continue;
        RECT r = layout.items[i];
        const int slot = static_cast<int>(i);
        const bool selected = mine && look.selected == slot;
        // The hot look gives way to any selection of the menu loop, including the child icon's
        // slot, which is why the test is for a negative value first and equality second.
        const bool hot = mine && look.selected < 0 && look.hot == slot;
        const bool hilite = (item.flags & MF_HILITE) != 0;
        COLORREF color = GetSysColor(COLOR_MENUTEXT);
        RECT text = r;
        // MF_HILITE on an item paints it in the highlight colours only while the loop has not
        // selected it; a selected item gets the raised or sunken edge instead.
        if (hilite && !selected) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            color = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (selected && look.open) {
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
            // The text moves one pixel with the sunken edge, so the item looks pressed in.
            OffsetRect(&text, 1, 1);
        } else if (selected || hot) {
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        }
        DrawLabel(dc, SplitText(item.text).label, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                  item.isGrayed(), hilite && !selected, color);
    }
    if (layout.maxChild) PaintChildParts(dc, layout, look, mine);
}

} // namespace pl::menu
