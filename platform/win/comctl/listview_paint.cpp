// Painting the list view: the background, each item's label centred in its cell, the selection
// (highlighted with the focus, button face without it under LVS_SHOWSELALWAYS) and the focus.
#include "platform/win/comctl/listview_state.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// Neither CLR_DEFAULT nor CLR_NONE is a colour to paint with, so both fall back to the system
// colour the caller names.
COLORREF Resolve(COLORREF c, int sysColor) {
    return c == CLR_DEFAULT || c == CLR_NONE ? GetSysColor(sysColor) : c;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

} // namespace

void PaintList(ListView& lv, HDC dc, const RECT& clip) {
    Fill(dc, clip, Resolve(lv.bkColor, COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, ListFont(lv));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    bool showAlways = (ListStyle(lv) & LVS_SHOWSELALWAYS) != 0;
    for (int i = 0; i < Count(lv); ++i) {
        RECT cell = CellRect(lv, i), shown{};
        // Cells outside the clip are skipped before their text is measured, which keeps a small
        // repaint cheap in a long list.
        if (!IntersectRect(&shown, &cell, &clip)) continue;
        const ListItem& it = lv.items[static_cast<size_t>(i)];
        RECT label = ListLabelRect(lv, i);
        bool selected = (it.state & (LVIS_SELECTED | LVIS_DROPHILITED)) != 0;
        COLORREF text = Resolve(lv.textColor, COLOR_WINDOWTEXT);
        // A drop target is highlighted even when the list lacks the focus; an ordinary selection
        // needs the focus here, or LVS_SHOWSELALWAYS in the next branch.
        if (selected && (lv.focused || (it.state & LVIS_DROPHILITED))) {
            Fill(dc, label, GetSysColor(COLOR_HIGHLIGHT));
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (selected && showAlways) {
            Fill(dc, label, GetSysColor(COLOR_BTNFACE));
            text = GetSysColor(COLOR_BTNTEXT);
        } else if (lv.textBkColor != CLR_DEFAULT && lv.textBkColor != CLR_NONE) {
            // Reached by items not drawn as selected, including selected ones in an unfocused list
            // without LVS_SHOWSELALWAYS.
            Fill(dc, label, lv.textBkColor);
        }
        SetTextColor(dc, text);
        DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &label,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // DrawFocusRect inverts pixels, so it must follow the label's fill and text.
        if (lv.focused && (it.state & LVIS_FOCUSED)) DrawFocusRect(dc, &label);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace pl::comctl
