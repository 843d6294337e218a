// The list view's state behind "SysListView32" in icon mode: its items and their states, the
// grid of icon-spacing cells they are arranged in, the view origin, and hover selection.
#pragma once

#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace pl::comctl {

inline constexpr int kListDefaultSpacing = 75;
inline constexpr UINT kListDefaultHoverTime = 400;
inline constexpr UINT_PTR kListHoverTimer = 0x4C56; // the hover timer's id
inline constexpr int kListLabelPad = 2;             // between a label's edge and its text

struct ListItem {
    std::string text;
    LPARAM lParam = 0;
    UINT state = 0; // LVIS_ bits
};

struct ListView {
    HWND hwnd = nullptr;
    std::vector<ListItem> items;
    SIZE spacing{kListDefaultSpacing, kListDefaultSpacing};
    DWORD exStyle = 0;
    POINT origin{0, 0}; // the view's top-left corner, in view coordinates
    HFONT font = nullptr;
    COLORREF bkColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    COLORREF textBkColor = CLR_DEFAULT;
    bool focused = false;
    bool pressed = false;
    int anchor = -1; // where a shift-extended selection starts
    UINT hoverTime = kListDefaultHoverTime;
    bool hoverArmed = false;
    bool tracking = false; // asked for WM_MOUSELEAVE
    POINT lastMouse{-1, -1};
    bool updatingBars = false;
};

ListView* ListViewOf(HWND hwnd);
DWORD ListStyle(const ListView& lv);
HFONT ListFont(const ListView& lv);
int Count(const ListView& lv);
bool Valid(const ListView& lv, int index);
// Sends a notification to the parent; the header's sender fields are filled here.
LRESULT NotifyList(const ListView& lv, UINT code, NMHDR* hdr);
bool ListAlive(const ListView& lv, HWND hwnd);

// ---- items and states (listview_items.cpp) -----------------------------------------------------
int InsertListItem(ListView& lv, const LVITEMA& item);
bool DeleteListItem(ListView& lv, int index);
void DeleteAllListItems(ListView& lv);
// Changes the masked state bits of one item with LVN_ITEMCHANGING/LVN_ITEMCHANGED; a single-
// selection list drops the other selections, and only one item has the focus.
bool SetListItemState(ListView& lv, int index, UINT state, UINT mask);
// -1: every item.
bool SetStateAll(ListView& lv, int index, UINT state, UINT mask);
int NextListItem(ListView& lv, int start, UINT flags);
int FocusedItem(const ListView& lv);
// Selects and focuses one item alone (the others lose their selection); -1 clears.
void SelectOnly(ListView& lv, int index);

// ---- geometry (listview_layout.cpp) ------------------------------------------------------------
RECT ListClient(const ListView& lv);
int ColumnsPerRow(const ListView& lv);
int RowCount(const ListView& lv);
// The item's cell, its label and its (empty: no image list) icon, in client coordinates.
RECT CellRect(const ListView& lv, int index);
RECT ListLabelRect(const ListView& lv, int index);
RECT IconRect(const ListView& lv, int index);
SIZE ViewExtent(const ListView& lv);
int ListHitTest(const ListView& lv, POINT pt, UINT* flags);
void UpdateListScrollBars(ListView& lv);
// Moves the view origin (clamped to what there is to show); true when it moved.
bool ScrollListTo(ListView& lv, POINT origin);
bool EnsureListVisible(ListView& lv, int index, bool partialOk);
void RelayoutList(ListView& lv);
void InvalidateItem(const ListView& lv, int index);

// ---- painting and input ------------------------------------------------------------------------
void PaintList(ListView& lv, HDC dc, const RECT& clip);
LRESULT ListInput(ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

} // namespace pl::comctl
