// The "ListBox" class (and "ComboLBox", the combo box's drop-down list): single, multiple and
// extended selection, sorting, owner-drawing, item data, scrolling in both directions.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/rect_api.h"
#include "platform/win/scrollbar.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/listbox_internal.h"

namespace pl::user {

namespace {

// One entry. The selected flag counts in multiple and extended lists only; a single-selection list
// keeps its choice in ListBox::cursel and leaves the flags alone.
struct Item {
    std::string text;
    // The value of LB_SETITEMDATA. In a list without strings it is the entry itself, taken from
    // lParam on insertion.
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0; // LBS_OWNERDRAWVARIABLE only
};

// State of one list window. caret, anchor and cursel are indexes into items, so Insert and Delete
// must shift them whenever entries move; the scroll bars only mirror top and xoffset and are
// rewritten by UpdateScrollBars.
struct ListBox {
    std::vector<Item> items;
    int itemHeight = 16;
    // First entry shown. Its upper bound is MaxTop, which depends on the entry count, the heights
    // and the client height, so changes to these call for a new clamp.
    int top = 0;
    // The entry with the focus rectangle; 0 in an empty list as well, so check Count before using
    // it as an index.
    int caret = 0;
    // The fixed end of a range selection: Shift and dragging select from here to the caret.
    int anchor = 0;
    int cursel = -1; // single selection
    int extent = 0;  // LB_SETHORIZONTALEXTENT
    // Pixels scrolled to the right, from 0 to extent minus the client width.
    int xoffset = 0;
    bool focus = false;
    // True from a button press until the release or the loss of capture; without it WM_MOUSEMOVE
    // does not drag.
    bool tracking = false;
    // Taken from the creation style in WM_NCCREATE. UpdateScrollBars leaves a bar alone that was
    // not asked for there.
    bool wantV = false, wantH = false;
    HFONT font = nullptr;
    // Set by LBP_SETCOMBO for a drop-down list. It then receives the notifications in place of the
    // parent, and mouse input follows the drop-down rules in ListBoxProc.
    HWND combo = nullptr;
};

// One store for both window classes, built on first use and keyed by window handle.
ControlStore<ListBox>& Lists() {
    static ControlStore<ListBox> store;
    return store;
}

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool Multi(HWND h) { return (Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool Extended(HWND h) { return (Style(h) & LBS_EXTENDEDSEL) != 0; }
bool OwnerDraw(HWND h) { return (Style(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(HWND h) { return (Style(h) & LBS_OWNERDRAWVARIABLE) != 0; }
// An owner-drawn list without LBS_HASSTRINGS stores bare values. For it lParam must not be read as
// a string pointer, so this is asked before any text is touched.
bool HasStrings(HWND h) { return !OwnerDraw(h) || (Style(h) & LBS_HASSTRINGS); }
int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }
bool Valid(const ListBox& lb, int i) { return i >= 0 && i < Count(lb); }

HWND NotifyTarget(HWND hwnd, const ListBox& lb) { return lb.combo ? lb.combo : GetParent(hwnd); }

// Without LBS_NOTIFY a parent hears only about focus changes; a combo box hears every code.
// SendMessageA returns after the handler has run, and that handler may change the list or destroy
// the window, so callers finish their state changes first where they can.
void Notify(HWND hwnd, const ListBox& lb, WORD code) {
    if (!lb.combo && !(Style(hwnd) & LBS_NOTIFY) && code != LBN_SETFOCUS && code != LBN_KILLFOCUS) return;
    HWND to = NotifyTarget(hwnd, lb);
    if (to) SendMessageA(to, WM_COMMAND, MAKEWPARAM(ControlId(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

int ClientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}
int ClientWidth(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right - r.left;
}

// An index out of range falls back to the common height, which gives LB_GETITEMRECT an answer for
// entry 0 of an empty list.
int HeightOf(HWND hwnd, const ListBox& lb, int i) {
    if (Variable(hwnd) && Valid(lb, i)) return lb.items[static_cast<size_t>(i)].height;
    return lb.itemHeight;
}

// Entries that fit whole into the client area from the top entry on (at least one).
int VisibleCount(HWND hwnd, const ListBox& lb) {
    int h = ClientHeight(hwnd), n = 0, y = 0;
    for (int i = lb.top; i < Count(lb); ++i) {
        y += HeightOf(hwnd, lb, i);
        if (y > h) break;
        ++n;
    }
    // With equal heights the result is the room in the window, not the number of entries left: 100
    // pixels at height 16 give 6 even if only 2 entries exist. MaxTop and the scroll bars rely on
    // that.
    if (!Variable(hwnd) && lb.itemHeight > 0) n = std::max(1, h / lb.itemHeight);
    return std::max(1, n);
}

// The largest top that still fills the window. With equal heights, 10 entries and room for 6 give
// 4. With variable heights it walks back from the last entry for as long as the sum fits.
int MaxTop(HWND hwnd, const ListBox& lb) {
    if (!Variable(hwnd)) return std::max(0, Count(lb) - VisibleCount(hwnd, lb));
    int h = ClientHeight(hwnd), y = 0, i = Count(lb);
    while (i > 0 && y + HeightOf(hwnd, lb, i - 1) <= h) y += HeightOf(hwnd, lb, --i);
    // If even the last entry is taller than the window, i is still Count, one past the end; the
    // min makes the last entry the top. An empty list gives 0.
    return std::min(i, std::max(0, Count(lb) - 1));
}

// Client coordinates relative to the top entry. Entries above it get negative positions: with top
// 2 and height 16, entry 0 starts at -32. EnsureVisible and LB_GETITEMRECT may therefore ask for
// entries that are scrolled out.
RECT ItemRect(HWND hwnd, const ListBox& lb, int i) {
    // At least as wide as the horizontal extent, so that the highlight still reaches the right
    // edge after scrolling sideways.
    int width = std::max(ClientWidth(hwnd), lb.extent);
    int y = 0;
    if (i >= lb.top)
        for (int k = lb.top; k < i; ++k) y += HeightOf(hwnd, lb, k);
    else
        for (int k = i; k < lb.top; ++k) y -= HeightOf(hwnd, lb, k);
    return RECT{-lb.xoffset, y, width - lb.xoffset, y + HeightOf(hwnd, lb, i)};
}

// The entry at a client point, or -1 below the last entry; `outside` when the point is not in
// the client area (the entry is then the nearest one).
int ItemAt(HWND hwnd, const ListBox& lb, POINT pt, bool* outside) {
    int h = ClientHeight(hwnd);
    bool out = pt.y < 0 || pt.y >= h || pt.x < 0 || pt.x >= ClientWidth(hwnd);
    if (outside) *outside = out;
    if (Count(lb) == 0) return -1;
    // Above the window the nearest entry is the hidden one just before the top. Below the window
    // the loop goes on through the hidden entries, so the result can be one that is not on screen.
    if (pt.y < 0) return std::max(0, lb.top - 1);
    int y = 0;
    for (int i = lb.top; i < Count(lb); ++i) {
        y += HeightOf(hwnd, lb, i);
        if (pt.y < y) return i;
    }
    return -1;
}

// Must run after each change of count, height, size or position. With a page size set, a scroll
// bar stops at nMax - nPage + 1: 10 entries with 6 visible give 9 - 6 + 1 = 4, the same as MaxTop.
void UpdateScrollBars(HWND hwnd, ListBox& lb) {
    bool keep = (Style(hwnd) & LBS_DISABLENOSCROLL) != 0;
    if (lb.wantV) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | (keep ? SIF_DISABLENOSCROLL : 0u), 0,
                      std::max(0, Count(lb) - 1), static_cast<UINT>(VisibleCount(hwnd, lb)), lb.top, 0};
        // When all entries fit, an empty range hides the bar, or disables it under
        // LBS_DISABLENOSCROLL.
        if (Count(lb) <= VisibleCount(hwnd, lb) && !Variable(hwnd)) si.nMax = 0, si.nPage = 0;
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    if (lb.wantH) {
        int width = ClientWidth(hwnd);
        // Extent 300 in a width of 100 gives range 0 to 299 and page 100, so the last position is
        // 200, the limit SetXOffset uses.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | (keep ? SIF_DISABLENOSCROLL : 0u), 0,
                      lb.extent > width ? lb.extent - 1 : 0, static_cast<UINT>(lb.extent > width ? width : 0),
                      lb.xoffset, 0};
        SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    }
}

void Refresh(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void SetTop(HWND hwnd, ListBox& lb, int top) {
    // Callers may pass any number, such as top - page or Count, because the clamp is here. An
    // unchanged top returns early without a repaint; code that changed the entries must therefore
    // update the bars itself.
    top = std::clamp(top, 0, MaxTop(hwnd, lb));
    if (top == lb.top) return;
    lb.top = top;
    UpdateScrollBars(hwnd, lb);
    Refresh(hwnd);
}

void SetXOffset(HWND hwnd, ListBox& lb, int x) {
    x = std::clamp(x, 0, std::max(0, lb.extent - ClientWidth(hwnd)));
    if (x == lb.xoffset) return;
    lb.xoffset = x;
    UpdateScrollBars(hwnd, lb);
    Refresh(hwnd);
}

// Scrolls so that entry i is in view (partial: at least part of it).
void EnsureVisible(HWND hwnd, ListBox& lb, int i, bool partial) {
    if (!Valid(lb, i)) return;
    if (i < lb.top) {
        SetTop(hwnd, lb, i);
        return;
    }
    RECT r = ItemRect(hwnd, lb, i);
    int h = ClientHeight(hwnd);
    // With partial set, an entry that begins above the lower edge is good enough, even if its end
    // is cut off.
    if (r.bottom <= h || (partial && r.top < h)) return;
    // Moves the top down one entry at a time until the wanted one fits, since heights may differ.
    // At height 16 and client height 48, entry 4 ends at 80 with top 0 and at 48 with top 2, so
    // top becomes 2. An entry taller than the window ends up as the top itself.
    int top = lb.top;
    while (top < i) {
        ++top;
        ListBox probe = lb;
        probe.top = top;
        if (ItemRect(hwnd, probe, i).bottom <= h) break;
    }
    SetTop(hwnd, lb, top);
}

// Without strings lParam is a plain value and is never followed as a pointer. A null pointer
// counts as empty text.
std::string TextOf(HWND hwnd, LPARAM lParam) {
    if (!HasStrings(hwnd)) return std::string();
    const char* s = reinterpret_cast<const char*>(lParam);
    return s ? s : "";
}

// Returns the index of the new entry or LB_ERR. Sorting applies only to lists with strings; a bare
// value sent by LB_ADDSTRING goes to the end.
int Insert(HWND hwnd, ListBox& lb, int at, LPARAM lParam, bool sorted) {
    Item item;
    item.text = TextOf(hwnd, lParam);
    if (!HasStrings(hwnd)) item.data = static_cast<ULONG_PTR>(lParam);
    if (sorted && HasStrings(hwnd)) {
        // The new entry goes behind all that compare less or equal, so equal texts keep their
        // order of arrival. This expects the list to be in order already, which LB_INSERTSTRING
        // does not ensure.
        at = 0;
        while (at < Count(lb) && CompareNoCase(lb.items[static_cast<size_t>(at)].text, item.text) <= 0) ++at;
    } else if (at < 0 || at > Count(lb)) {
        // Only -1 means "append"; other indexes out of range are refused before anything has
        // changed.
        if (at != -1) return LB_ERR;
        at = Count(lb);
    }
    item.height = lb.itemHeight;
    if (Variable(hwnd)) {
        // The owner is asked before the entry is in the list. itemHeight starts with the common
        // height, which stays in force if the owner does not answer.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(ControlId(hwnd)), static_cast<UINT>(at),
                              static_cast<UINT>(ClientWidth(hwnd)), static_cast<UINT>(lb.itemHeight),
                              HasStrings(hwnd) ? 0 : static_cast<ULONG_PTR>(lParam)};
        if (HWND to = NotifyTarget(hwnd, lb)) SendMessageA(to, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        item.height = static_cast<int>(mis.itemHeight);
    }
    lb.items.insert(lb.items.begin() + at, item);
    // Indexes at or behind the new entry move with their entries: a selection at 2 becomes 3 after
    // an insertion at 1. No selection (-1) stays -1.
    if (!Multi(hwnd) && lb.cursel >= at) ++lb.cursel;
    // The first entry of an empty list must leave caret and anchor at 0, on itself, hence the test
    // for more than one.
    if (Count(lb) > 1 && lb.caret >= at) ++lb.caret;
    if (Count(lb) > 1 && lb.anchor >= at) ++lb.anchor;
    UpdateScrollBars(hwnd, lb);
    Refresh(hwnd);
    return at;
}

// Must run while the entry still exists, because the message carries its data for the owner to
// release. A list that is not owner-drawn sends nothing for entries whose data is zero.
void SendDelete(HWND hwnd, const ListBox& lb, int i) {
    if (!OwnerDraw(hwnd) && !lb.items[static_cast<size_t>(i)].data) return;
    DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(ControlId(hwnd)), static_cast<UINT>(i), hwnd,
                         lb.items[static_cast<size_t>(i)].data};
    if (HWND to = NotifyTarget(hwnd, lb)) SendMessageA(to, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

int Delete(HWND hwnd, ListBox& lb, int i) {
    if (!Valid(lb, i)) return LB_ERR;
    SendDelete(hwnd, lb, i);
    // The owner's handler for WM_DELETEITEM may have changed the list, so the index is checked
    // again before the erase.
    if (!Valid(lb, i)) return LB_ERR;
    lb.items.erase(lb.items.begin() + i);
    // Removing the selected entry leaves no selection; a later one moves up with its entry.
    if (lb.cursel == i) lb.cursel = -1;
    else if (lb.cursel > i) --lb.cursel;
    // Count is already the new one here. With 4 entries and the caret at 3, deleting entry 1 or
    // entry 3 both give 2; in an emptied list the caret is 0.
    if (lb.caret > i || lb.caret >= Count(lb)) lb.caret = std::max(0, lb.caret - 1);
    if (lb.anchor > i || lb.anchor >= Count(lb)) lb.anchor = std::max(0, lb.anchor - 1);
    lb.top = std::clamp(lb.top, 0, MaxTop(hwnd, lb));
    UpdateScrollBars(hwnd, lb);
    Refresh(hwnd);
    return Count(lb);
}

// The owner hears about each entry before the items are cleared. Entry height, font and horizontal
// extent survive.
void Reset(HWND hwnd, ListBox& lb) {
    for (int i = 0; i < Count(lb); ++i) SendDelete(hwnd, lb, i);
    lb.items.clear();
    lb.top = lb.caret = lb.anchor = 0;
    lb.cursel = -1;
    lb.xoffset = 0;
    UpdateScrollBars(hwnd, lb);
    Refresh(hwnd);
}

// A copy of the flags, taken before a change and compared afterwards to decide whether
// LBN_SELCHANGE is due.
std::vector<bool> Selection(const ListBox& lb) {
    std::vector<bool> s;
    for (const Item& it : lb.items) s.push_back(it.selected);
    return s;
}

// Takes the ends in either order and ignores the parts outside the list. Entries outside the range
// keep their state.
void SelectRange(ListBox& lb, int a, int b, bool on) {
    if (a > b) std::swap(a, b);
    for (int i = std::max(0, a); i <= b && i < Count(lb); ++i) lb.items[static_cast<size_t>(i)].selected = on;
}

void ClearAll(ListBox& lb) {
    for (Item& it : lb.items) it.selected = false;
}

// Selection by the user (mouse or keys) at entry i; true when the selection changed.
bool UserSelect(HWND hwnd, ListBox& lb, int i, bool shift, bool ctrl, bool toggleOnly) {
    if (!Valid(lb, i)) return false;
    // In a single-selection list caret and anchor follow the selection, and Shift and Ctrl make no
    // difference.
    if (!Multi(hwnd)) {
        bool changed = lb.cursel != i;
        lb.cursel = lb.caret = lb.anchor = i;
        return changed;
    }
    std::vector<bool> before = Selection(lb);
    // LBS_MULTIPLESEL: a click or the space bar toggles the one entry. Without toggleOnly, as for
    // a typed letter, only the caret moves.
    if (!Extended(hwnd)) {
        if (toggleOnly) lb.items[static_cast<size_t>(i)].selected = !lb.items[static_cast<size_t>(i)].selected;
        lb.caret = i;
    } else if (shift) {
        // Shift selects from the anchor to i and leaves the anchor in place: with anchor 2, entry
        // 5 gives 2 to 5, and then entry 0 gives 0 to 2. With Ctrl as well, the other entries keep
        // their state and the range takes on the anchor's state.
        bool on = !ctrl || lb.items[static_cast<size_t>(lb.anchor)].selected;
        if (!ctrl) ClearAll(lb);
        SelectRange(lb, lb.anchor, i, on);
        lb.caret = i;
    } else if (ctrl) {
        // Ctrl toggles one entry, keeps the rest and starts a new range there.
        if (toggleOnly) lb.items[static_cast<size_t>(i)].selected = !lb.items[static_cast<size_t>(i)].selected;
        lb.caret = i;
        if (toggleOnly) lb.anchor = i;
    } else {
        ClearAll(lb);
        lb.items[static_cast<size_t>(i)].selected = true;
        lb.caret = lb.anchor = i;
    }
    return Selection(lb) != before;
}

// i is -1 for an empty list that has the focus; only the focus rectangle is then drawn, at the
// place of the first entry.
void DrawEntry(HWND hwnd, ListBox& lb, HDC dc, int i, HBRUSH bg) {
    RECT r = i >= 0 ? ItemRect(hwnd, lb, i) : RECT{0, 0, ClientWidth(hwnd), lb.itemHeight};
    bool selected = i >= 0 && (Multi(hwnd) ? lb.items[static_cast<size_t>(i)].selected : lb.cursel == i);
    bool caretHere = lb.focus && (i < 0 || lb.caret == i || (!Multi(hwnd) && lb.combo == nullptr && lb.cursel == i && lb.caret == i));
    if (OwnerDraw(hwnd)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(ControlId(hwnd));
        dis.itemID = static_cast<UINT>(i);
        // For an empty list the owner gets itemID -1 and ODA_FOCUS, so it must check the ID before
        // it looks up data.
        dis.itemAction = i < 0 ? ODA_FOCUS : ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (caretHere ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = r;
        dis.itemData = i >= 0 ? lb.items[static_cast<size_t>(i)].data : 0;
        if (HWND to = NotifyTarget(hwnd, lb)) SendMessageA(to, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        // The owner draws everything, including highlight and focus rectangle, so none of the
        // drawing below may follow.
        return;
    }
    if (i < 0) {
        if (caretHere) DrawFocusRect(dc, &r);
        return;
    }
    FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : bg);
    // The device context serves all entries of one paint, so the colour is put back at the end;
    // otherwise highlighted text would colour the entries after it.
    COLORREF oldText = GetTextColor(dc);
    if (selected) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT tr = r;
    tr.left += 2;
    DrawTextA(dc, lb.items[static_cast<size_t>(i)].text.c_str(), -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    SetTextColor(dc, oldText);
    if (caretHere) DrawFocusRect(dc, &r);
}

void Paint(HWND hwnd, ListBox& lb, HDC dc) {
    HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORLISTBOX);
    if (!bg) bg = GetSysColorBrush(COLOR_WINDOW);
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area is filled here because WM_ERASEBKGND erases nothing.
    FillRect(dc, &client, bg);
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(lb.font));
    SetBkMode(dc, TRANSPARENT);
    int h = client.bottom;
    for (int i = lb.top; i < Count(lb); ++i) {
        RECT r = ItemRect(hwnd, lb, i);
        // Tests the upper edge, so a last entry that is only partly in view is still drawn.
        if (r.top >= h) break;
        DrawEntry(hwnd, lb, dc, i, bg);
        // An owner's WM_DRAWITEM handler can destroy the window; nothing more is drawn then.
        if (!IsWindow(hwnd)) return;
    }
    if (Count(lb) == 0 && lb.focus && OwnerDraw(hwnd)) DrawEntry(hwnd, lb, dc, -1, bg);
    else if (Count(lb) == 0 && lb.focus) DrawEntry(hwnd, lb, dc, -1, bg);
    SelectObject(dc, oldFont);
}

// The font sets the default height. With LBS_OWNERDRAWFIXED the owner may replace it once, at
// creation; an answer of 0 is ignored. Variable heights are asked for entry by entry in Insert.
void MeasureFixed(HWND hwnd, ListBox& lb) {
    lb.itemHeight = FontHeight(lb.font, 16);
    if (!(Style(hwnd) & LBS_OWNERDRAWFIXED)) return;
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(ControlId(hwnd)), 0,
                          static_cast<UINT>(ClientWidth(hwnd)), static_cast<UINT>(lb.itemHeight), 0};
    if (HWND to = NotifyTarget(hwnd, lb)) SendMessageA(to, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) lb.itemHeight = static_cast<int>(mis.itemHeight);
}

void KeyDown(HWND hwnd, ListBox& lb, WPARAM vk) {
    if (Count(lb) == 0) return;
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    // Multiple lists move from the caret, single ones from the selection. With nothing selected,
    // Down starts at -1 so that it lands on entry 0 and does not skip it.
    int from = Multi(hwnd) ? lb.caret : (lb.cursel < 0 ? (vk == VK_DOWN ? -1 : 0) : lb.cursel);
    // One less than a full page, so that one entry of the old page stays in view.
    int page = std::max(1, VisibleCount(hwnd, lb) - 1);
    int to = from;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: to = from - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(lb) - 1; break;
    case VK_SPACE:
        // In an extended list the space bar needs Ctrl to toggle.
        if (Multi(hwnd) && (!Extended(hwnd) || ctrl)) {
            if (UserSelect(hwnd, lb, lb.caret, false, true, true)) Notify(hwnd, lb, LBN_SELCHANGE);
            // The multiple-selection branch of UserSelect leaves the anchor alone, so it is set
            // here for both kinds.
            lb.anchor = lb.caret;
            Refresh(hwnd);
        }
        return;
    case VK_RETURN:
        // In a drop-down list Enter hands the highlighted entry to the combo box, which may be -1.
        if (lb.combo) SendMessageA(lb.combo, CBP_LISTPICK, static_cast<WPARAM>(lb.cursel), 0);
        return;
    default: return;
    }
    to = std::clamp(to, 0, Count(lb) - 1);
    bool changed;
    // These keys only move the caret: all movement in a multiple list, and Ctrl without Shift in
    // an extended one. The selection stays, so no notification follows.
    if (Multi(hwnd) && (!Extended(hwnd) || (ctrl && !shift))) {
        lb.caret = to;
        changed = false;
    } else {
        changed = UserSelect(hwnd, lb, to, shift, ctrl && Extended(hwnd), false);
    }
    EnsureVisible(hwnd, lb, to, false);
    Refresh(hwnd);
    // Comes last, so that the handler sees the new selection already scrolled into view.
    if (changed) Notify(hwnd, lb, LBN_SELCHANGE);
}

// Serves the press (first) and each move of a drag. The press sets the anchor unless Shift is
// held; later moves of an extended list select from it to the entry under the pointer.
void MouseSelect(HWND hwnd, ListBox& lb, POINT pt, bool first, WPARAM keys) {
    bool outside = false;
    int i = ItemAt(hwnd, lb, pt, &outside);
    if (!first) {
        // Dragging past an edge scrolls one entry on.
        if (pt.y < 0) i = std::max(0, lb.top - 1);
        // top + VisibleCount is the first entry not wholly in view: with top 0 and 6 visible it is
        // entry 6, and EnsureVisible then makes top 1.
        if (pt.y >= ClientHeight(hwnd) && Count(lb)) i = std::min(Count(lb) - 1, lb.top + VisibleCount(hwnd, lb));
    }
    if (!Valid(lb, i)) return;
    bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
    bool changed;
    if (Multi(hwnd) && !Extended(hwnd)) {
        // Only the press toggles; otherwise each small movement of the mouse would flip the entry
        // again.
        changed = first ? UserSelect(hwnd, lb, i, false, false, true) : false;
    } else if (Extended(hwnd) && !first) {
        std::vector<bool> before = Selection(lb);
        bool on = lb.items[static_cast<size_t>(lb.anchor)].selected;
        // The range is built anew for each move, so dragging back towards the anchor deselects
        // what was left behind. With Ctrl the other entries stay, and the range takes the state
        // that the press gave the anchor.
        if (!ctrl) ClearAll(lb);
        SelectRange(lb, lb.anchor, i, ctrl ? on : true);
        lb.caret = i;
        changed = Selection(lb) != before;
    } else {
        changed = UserSelect(hwnd, lb, i, shift, ctrl, true);
    }
    EnsureVisible(hwnd, lb, i, false);
    Refresh(hwnd);
    if (changed) Notify(hwnd, lb, LBN_SELCHANGE);
}

// Starts behind the given entry, wraps around and tests that entry last: with 5 entries and start
// 2 the order is 3, 4, 0, 1, 2. A start outside the list, such as -1, begins at entry 0.
int Find(const ListBox& lb, int start, const std::string& s, bool exact) {
    int n = Count(lb);
    if (n == 0) return LB_ERR;
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const std::string& t = lb.items[static_cast<size_t>(i)].text;
        if (exact ? CompareNoCase(t, s) == 0 : StartsWithNoCase(t, s)) return i;
    }
    return LB_ERR;
}

// The LB_ messages from the program. None of them sends an LBN_ notification, not even when the
// selection changes; those are for user input.
LRESULT Message(HWND hwnd, ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    // An index for most messages, but a capacity for LB_GETSELITEMS and a width in pixels for
    // LB_SETHORIZONTALEXTENT.
    int i = static_cast<int>(wParam);
    switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, lb, -1, lParam, (Style(hwnd) & LBS_SORT) != 0);
    case LB_INSERTSTRING: return Insert(hwnd, lb, i, lParam, false);
    case LB_DELETESTRING: return Delete(hwnd, lb, i);
    case LB_RESETCONTENT: Reset(hwnd, lb); return 0;
    case LB_GETCOUNT: return Count(lb);
    case LB_GETTEXT: {
        if (!Valid(lb, i)) return LB_ERR;
        const Item& it = lb.items[static_cast<size_t>(i)];
        if (!HasStrings(hwnd)) {
            // Without strings the caller's buffer receives the value itself, and the result is its
            // size in bytes.
            if (lParam) std::memcpy(reinterpret_cast<void*>(lParam), &it.data, sizeof it.data);
            return sizeof it.data;
        }
        // The terminating zero is copied but not counted in the result, so the buffer needs one
        // byte more than LB_GETTEXTLEN reports.
        if (lParam) std::memcpy(reinterpret_cast<char*>(lParam), it.text.c_str(), it.text.size() + 1);
        return static_cast<LRESULT>(it.text.size());
    }
    case LB_GETTEXTLEN:
        if (!Valid(lb, i)) return LB_ERR;
        return HasStrings(hwnd) ? static_cast<LRESULT>(lb.items[static_cast<size_t>(i)].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA: return Valid(lb, i) ? static_cast<LRESULT>(lb.items[static_cast<size_t>(i)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(lb, i)) return LB_ERR;
        lb.items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_SETSEL: {
        if (!Multi(hwnd)) return LB_ERR;
        // The parameters are the other way round here: wParam is the new state and lParam the
        // index, with -1 for all entries.
        int at = static_cast<int>(lParam);
        if (at == -1) {
            for (Item& it : lb.items) it.selected = wParam != 0;
        } else {
            if (!Valid(lb, at)) return LB_ERR;
            lb.items[static_cast<size_t>(at)].selected = wParam != 0;
        }
        Refresh(hwnd);
        return 0;
    }
    case LB_GETSEL:
        if (!Valid(lb, i)) return LB_ERR;
        return Multi(hwnd) ? (lb.items[static_cast<size_t>(i)].selected ? 1 : 0) : (lb.cursel == i ? 1 : 0);
    case LB_SETCURSEL:
        if (Multi(hwnd)) return LB_ERR;
        if (!Valid(lb, i)) {
            lb.cursel = -1;
            Refresh(hwnd);
            return i == -1 ? LB_ERR : LB_ERR;
        }
        // All three move together, as with a click, so that arrow keys go on from here.
        lb.cursel = lb.caret = lb.anchor = i;
        EnsureVisible(hwnd, lb, i, false);
        Refresh(hwnd);
        return i;
    case LB_GETCURSEL:
        // With multiple selection there is no single current entry, so the caret answers.
        if (Multi(hwnd)) return Count(lb) ? lb.caret : LB_ERR;
        return lb.cursel >= 0 ? lb.cursel : LB_ERR;
    case LB_GETSELCOUNT: {
        if (!Multi(hwnd)) return LB_ERR;
        return std::count_if(lb.items.begin(), lb.items.end(), [](const Item& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
        if (!Multi(hwnd)) return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // wParam is the capacity of the array, and the loop stops there even if more entries are
        // selected. The result is the number of indexes written.
        for (int k = 0; k < Count(lb) && n < i; ++k)
            if (lb.items[static_cast<size_t>(k)].selected) {
                if (out) out[n] = k;
                ++n;
            }
        return n;
    }
    case LB_SELITEMRANGEEX:
    case LB_SELITEMRANGE: {
        if (!Multi(hwnd)) return LB_ERR;
        int a, b;
        bool on = true;
        if (msg == LB_SELITEMRANGE) {
            on = wParam != 0;
            // Both ends are packed into lParam, so this message reaches only entries up to 65535.
            a = LOWORD(lParam);
            b = HIWORD(lParam);
        } else {
            a = static_cast<int>(wParam);
            b = static_cast<int>(lParam);
            // The order of the ends decides: 2 to 5 selects these entries, 5 to 2 deselects them.
            if (b < a) {
                on = false;
                std::swap(a, b);
            }
        }
        SelectRange(lb, a, b, on);
        Refresh(hwnd);
        return 0;
    }
    case LB_SETCARETINDEX:
        if (!Valid(lb, i)) return LB_ERR;
        lb.caret = i;
        // Caret and selection are one in a single-selection list.
        if (!Multi(hwnd)) lb.cursel = i;
        EnsureVisible(hwnd, lb, i, LOWORD(lParam) != 0);
        Refresh(hwnd);
        return 0;
    case LB_GETCARETINDEX: return Count(lb) ? lb.caret : (Multi(hwnd) ? 0 : LB_ERR);
    case LB_SETANCHORINDEX:
        if (!Valid(lb, i)) return LB_ERR;
        lb.anchor = i;
        return 0;
    case LB_GETANCHORINDEX: return lb.anchor;
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
        // An empty list accepts any index that is not negative; SetTop then clamps it to 0.
        if (i < 0 || (i >= Count(lb) && Count(lb) > 0)) return LB_ERR;
        SetTop(hwnd, lb, i);
        return 0;
    case LB_SETITEMHEIGHT: {
        int h = LOWORD(lParam);
        if (h <= 0 || h > 255) return LB_ERR;
        // With variable heights only entry i changes; otherwise the index is ignored and the
        // height applies to all.
        if (Variable(hwnd)) {
            if (!Valid(lb, i)) return LB_ERR;
            lb.items[static_cast<size_t>(i)].height = h;
        } else {
            lb.itemHeight = h;
        }
        // Lower entries mean that more of them fit, so the old top may now lie beyond MaxTop.
        lb.top = std::clamp(lb.top, 0, MaxTop(hwnd, lb));
        UpdateScrollBars(hwnd, lb);
        Refresh(hwnd);
        return 0;
    }
    case LB_GETITEMHEIGHT:
        if (Variable(hwnd)) return Valid(lb, i) ? lb.items[static_cast<size_t>(i)].height : LB_ERR;
        return lb.itemHeight;
    case LB_SETHORIZONTALEXTENT:
        lb.extent = std::max(0, i);
        // A smaller extent pulls the offset back: from 300 to 150 in a width of 100, an offset of
        // 200 becomes 50.
        lb.xoffset = std::clamp(lb.xoffset, 0, std::max(0, lb.extent - ClientWidth(hwnd)));
        UpdateScrollBars(hwnd, lb);
        Refresh(hwnd);
        return 0;
    case LB_GETHORIZONTALEXTENT: return lb.extent;
    case LB_GETITEMRECT: {
        RECT* r = reinterpret_cast<RECT*>(lParam);
        // Entry 0 of an empty list is allowed and gives the place where the first entry would go.
        if (!r || (!Valid(lb, i) && !(i == 0 && Count(lb) == 0))) return LB_ERR;
        *r = ItemRect(hwnd, lb, i);
        // The horizontal extent and offset are left out of the answer: the caller gets the client
        // width.
        r->left = 0;
        r->right = ClientWidth(hwnd);
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        bool outside = false;
        int at = ItemAt(hwnd, lb, pt, &outside);
        // In the blank space below the last entry the answer is that last entry, marked as outside
        // in the high word.
        if (at < 0) {
            at = Count(lb) ? Count(lb) - 1 : 0;
            outside = true;
        }
        return MAKELRESULT(at, outside ? 1 : 0);
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        // Bare values are compared as they are, over the whole list from entry 0; the start index
        // plays no part.
        if (!HasStrings(hwnd)) {
            for (int k = 0; k < Count(lb); ++k)
                if (lb.items[static_cast<size_t>(k)].data == static_cast<ULONG_PTR>(lParam)) return k;
            return LB_ERR;
        }
        const char* s = reinterpret_cast<const char*>(lParam);
        return Find(lb, i, s ? s : "", msg == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
        const char* s = reinterpret_cast<const char*>(lParam);
        int at = Find(lb, i, s ? s : "", false);
        if (at == LB_ERR) return LB_ERR;
        // In a multiple list the found entry joins the selection; in a single one it replaces it.
        if (Multi(hwnd)) {
            lb.items[static_cast<size_t>(at)].selected = true;
            lb.caret = at;
        } else {
            lb.cursel = lb.caret = at;
        }
        EnsureVisible(hwnd, lb, at, false);
        Refresh(hwnd);
        return at;
    }
    // Reserves nothing; the result is the number of entries the list would hold with the announced
    // ones added.
    case LB_INITSTORAGE: return Count(lb) + static_cast<int>(wParam);
    case LB_GETLOCALE:
    case LB_SETLOCALE: return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The shared pointer keeps the state alive until this call returns, even if a handler called
    // from here destroys the window and WM_NCDESTROY removes it from the store.
    std::shared_ptr<ListBox> st = Lists().get(hwnd);
    // A window receives messages before WM_NCCREATE and after WM_NCDESTROY, when there is no state
    // to work on.
    if (!st && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE: {
        auto lb = Lists().create(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        lb->wantV = cs && (cs->style & WS_VSCROLL);
        lb->wantH = cs && (cs->style & WS_HSCROLL);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_CREATE:
        MeasureFixed(hwnd, *st);
        if (!(Style(hwnd) & LBS_NOINTEGRALHEIGHT) && !Variable(hwnd)) {
            RECT r;
            GetWindowRect(hwnd, &r);
            // Asks for the size it already has. That sends WM_WINDOWPOSCHANGING, which can round
            // the height now that MeasureFixed has set the entry height.
            SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        UpdateScrollBars(hwnd, *st);
        return 0;
    case WM_NCDESTROY: Lists().destroy(hwnd); return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp && !(wp->flags & SWP_NOSIZE) && !(Style(hwnd) & LBS_NOINTEGRALHEIGHT) && !Variable(hwnd) && st->itemHeight > 0) {
            RECT wr, cr;
            GetWindowRect(hwnd, &wr);
            GetClientRect(hwnd, &cr);
            // Only the client area is rounded, so the borders are taken off first. With cy 105, a
            // frame of 4 and height 16, the inner 101 becomes 6 * 16 = 96 and cy 100. At least one
            // entry stays visible.
            int frame = (wr.bottom - wr.top) - (cr.bottom - cr.top);
            int inner = std::max(st->itemHeight, wp->cy - frame);
            wp->cy = frame + inner / st->itemHeight * st->itemHeight;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_SIZE:
        // A taller window shows more entries, which lowers MaxTop; without the clamp blank space
        // would appear below the last entry.
        st->top = std::clamp(st->top, 0, MaxTop(hwnd, *st));
        UpdateScrollBars(hwnd, *st);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        // The height of owner-drawn entries belongs to the owner, so a new font leaves it alone.
        if (!OwnerDraw(hwnd)) st->itemHeight = FontHeight(st->font, 16);
        UpdateScrollBars(hwnd, *st);
        if (lParam) Refresh(hwnd);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    // Claims the background as erased; Paint fills it, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        st->focus = true;
        Refresh(hwnd);
        Notify(hwnd, *st, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focus = false;
        Refresh(hwnd);
        Notify(hwnd, *st, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: Refresh(hwnd); return 0;
    case WM_VSCROLL: {
        int page = std::max(1, VisibleCount(hwnd, *st) - 1);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTop(hwnd, *st, st->top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, *st, st->top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, *st, st->top - page); break;
        case SB_PAGEDOWN: SetTop(hwnd, *st, st->top + page); break;
        case SB_TOP: SetTop(hwnd, *st, 0); break;
        // Count is past the last valid top on purpose; SetTop brings it down to MaxTop.
        case SB_BOTTOM: SetTop(hwnd, *st, Count(*st)); break;
        case SB_THUMBTRACK:
        // The message carries the position in 16 bits, so the thumb can name entries up to 32767.
        case SB_THUMBPOSITION: SetTop(hwnd, *st, static_cast<short>(HIWORD(wParam))); break;
        default: break;
        }
        return 0;
    }
    case WM_HSCROLL: {
        int width = ClientWidth(hwnd);
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: SetXOffset(hwnd, *st, st->xoffset - 8); break;
        case SB_LINERIGHT: SetXOffset(hwnd, *st, st->xoffset + 8); break;
        case SB_PAGELEFT: SetXOffset(hwnd, *st, st->xoffset - width); break;
        case SB_PAGERIGHT: SetXOffset(hwnd, *st, st->xoffset + width); break;
        case SB_LEFT: SetXOffset(hwnd, *st, 0); break;
        case SB_RIGHT: SetXOffset(hwnd, *st, st->extent); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetXOffset(hwnd, *st, static_cast<short>(HIWORD(wParam))); break;
        default: break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        int delta = static_cast<short>(HIWORD(wParam));
        // One notch forward is a delta of 120 and moves 3 entries up; negative deltas scroll down.
        SetTop(hwnd, *st, st->top - delta / WHEEL_DELTA * 3);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // In a drop-down list a press only highlights; the release picks the entry. A press
        // outside the list closes it.
        if (st->combo) {
            bool outside = false;
            int at = ItemAt(hwnd, *st, pt, &outside);
            if (outside) SendMessageA(st->combo, CBP_LISTCANCEL, 0, 0);
            else if (at >= 0) st->cursel = st->caret = at, Refresh(hwnd);
            return 0;
        }
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus runs focus handlers, here and in the window that loses the focus, and one of
        // them may destroy this window.
        if (!IsWindow(hwnd)) return 0;
        st->tracking = true;
        // With the capture, moves outside the window still arrive, which the scrolling in
        // MouseSelect depends on.
        SetCapture(hwnd);
        MouseSelect(hwnd, *st, pt, true, wParam);
        // The second press of a double click selects like the first. LBN_SELCHANGE may have ended
        // the window by then, hence the test.
        if (msg == WM_LBUTTONDBLCLK && IsWindow(hwnd)) Notify(hwnd, *st, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (st->combo) {
            bool outside = false;
            int at = ItemAt(hwnd, *st, pt, &outside);
            // The highlight follows the pointer without any button. Testing for a new entry saves
            // a repaint on each small move.
            if (!outside && at >= 0 && at != st->cursel) {
                st->cursel = st->caret = at;
                Refresh(hwnd);
            }
            return 0;
        }
        if (st->tracking && (wParam & MK_LBUTTON)) MouseSelect(hwnd, *st, pt, false, wParam);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (st->combo) {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            bool outside = false;
            int at = ItemAt(hwnd, *st, pt, &outside);
            if (!outside && at >= 0) SendMessageA(st->combo, CBP_LISTPICK, static_cast<WPARAM>(at), 0);
            return 0;
        }
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure.
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    case WM_CAPTURECHANGED:
        st->tracking = false;
        // lParam is the window that gains the capture. If it goes anywhere else, the drop-down
        // list has lost its hold on the mouse and asks the combo box to cancel.
        if (st->combo && reinterpret_cast<HWND>(lParam) != hwnd) SendMessageA(st->combo, CBP_LISTCANCEL, 0, 0);
        return 0;
    case WM_KEYDOWN: KeyDown(hwnd, *st, wParam); return 0;
    case WM_CHAR: {
        // Control characters such as Enter and Tab are no search text, and a list of bare values
        // has nothing to search.
        if (wParam < 32 || !HasStrings(hwnd)) return 0;
        std::string prefix(1, static_cast<char>(wParam & 0x7F));
        int from = Multi(hwnd) ? st->caret : st->cursel;
        // The search starts behind the current entry, so typing the same letter again goes on to
        // the next match and wraps at the end.
        int at = Find(*st, from, prefix, false);
        if (at == LB_ERR) return 0;
        bool changed = UserSelect(hwnd, *st, at, false, false, false);
        EnsureVisible(hwnd, *st, at, false);
        Refresh(hwnd);
        if (changed) Notify(hwnd, *st, LBN_SELCHANGE);
        return 0;
    }
    case LBP_SETCOMBO: st->combo = reinterpret_cast<HWND>(wParam); return 0;
    case WM_MOUSEACTIVATE:
        // Clicking the drop-down list must not activate it, so the activation stays where it is.
        if (st->combo) return MA_NOACTIVATE;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
        if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) return Message(hwnd, *st, msg, wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// Both classes share one window procedure; what makes a list a drop-down is LBP_SETCOMBO, not its
// class name. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
void RegisterListBoxClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = ListBoxProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "ListBox";
    RegisterClassExA(&wc);
    // The structure is used again with only style and name changed. CS_SAVEBITS suits a window
    // that covers others for a short time, as it lets the system restore what was beneath.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpszClassName = kComboListClass;
    RegisterClassExA(&wc);
}

} // namespace pl::user
