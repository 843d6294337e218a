// The "ComboBox" class: a selection field (an edit child for CBS_DROPDOWN and CBS_SIMPLE, drawn
// text for CBS_DROPDOWNLIST), a drop button, and a list that drops down as a pop-up window on
// the screen. The window's full height, given on creation and in WM_WINDOWPOSCHANGING, is the
// height with the list dropped; the closed window is the selection field plus its edges.
#include <algorithm>
#include <string>

#include "platform/win/rect_api.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/listbox_internal.h"
#include "platform/win/user/press_tracker.h"

namespace pl::user {

namespace {

// Layout puts the field 3 pixels below the top edge, and the other 3 pixels lie under it.
// ClosedHeight adds both, so a field of 15 gives a closed window of 21.
constexpr int kEdges = 6; // the sunken edge and the inner margin, top and bottom together
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// One box's state, shared by the window procedure and the helpers below. `cursel` is the box's own
// selection; the list's highlight may run ahead of it while the list is open, and Close either
// takes that highlight over or drops it. `fullHeight` survives while the window itself is kept at
// its closed height.
struct Combo {
    HWND edit = nullptr;
    HWND list = nullptr;
    int cursel = -1;
    int fullHeight = 0;
    int fieldHeight = 0; // the selection field, without the edges
    int droppedWidth = 0;
    bool dropped = false;
    bool focus = false;
    bool resizing = false; // our own size changes are not new full heights
    bool extendedUi = false;
    HFONT font = nullptr;
    PressTracker press;
};

// One record per window, made in WM_NCCREATE and removed in WM_NCDESTROY. Callers get a shared
// pointer, so a record in use outlives its window.
ControlStore<Combo>& Combos() {
    static ControlStore<Combo> store;
    return store;
}

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
// The low two bits hold the kind as a number, not as separate flags: CBS_SIMPLE is 1, CBS_DROPDOWN
// 2 and CBS_DROPDOWNLIST 3. Testing single bits would take a drop-down list for a simple box.
DWORD Kind(HWND h) { return Style(h) & 3; }
bool Simple(HWND h) { return Kind(h) == CBS_SIMPLE; }
bool DropList(HWND h) { return Kind(h) == CBS_DROPDOWNLIST; }

void Notify(HWND hwnd, WORD code) { NotifyParent(hwnd, code); }

RECT ButtonRect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // A simple box has no button. The empty rectangle contains no point.
    if (Simple(hwnd)) return RECT{r.right, r.top, r.right, r.top};
    int w = GetSystemMetrics(SM_CXHTHUMB);
    return RECT{r.right - 2 - w, r.top + 2, r.right - 2, r.bottom - 2};
}

int ClosedHeight(const Combo& c) { return c.fieldHeight + kEdges; }

// Places the children for the current client size. In a drop-down box the edit starts at 3 and
// ends one pixel before the button: with the button's left at 82 it is 78 wide and ends at 81. The
// widths are clamped so that a very narrow box asks for 0 and not for a negative size. A drop-down
// list has no edit, so nothing moves.
void Layout(HWND hwnd, Combo& c) {
    RECT r;
    GetClientRect(hwnd, &r);
    if (Simple(hwnd)) {
        if (c.edit) MoveWindow(c.edit, 3, 3, r.right - 6, c.fieldHeight, TRUE);
        if (c.list) MoveWindow(c.list, 0, ClosedHeight(c), r.right, std::max(0, static_cast<int>(r.bottom) - ClosedHeight(c)), TRUE);
        return;
    }
    RECT b = ButtonRect(hwnd);
    if (c.edit) MoveWindow(c.edit, 3, 3, std::max(0, static_cast<int>(b.left) - 1 - 3), c.fieldHeight, TRUE);
}

// Gives the window its closed height (the full height is kept for dropping).
void ApplyClosedHeight(HWND hwnd, Combo& c) {
    // The list of a simple box lies inside the window, so the window keeps the height it was
    // given.
    if (Simple(hwnd)) {
        Layout(hwnd, c);
        return;
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    // SetWindowPos sends WM_WINDOWPOSCHANGING before it returns. Without this flag the handler
    // would store the closed height as the full height, and the list would shrink to its one-item
    // minimum.
    c.resizing = true;
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, ClosedHeight(c), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c.resizing = false;
    // Called directly so that the edit gets its place even if the size did not change and no
    // WM_SIZE came.
    Layout(hwnd, c);
}

// Asks for the length first, then reads into a buffer with one more byte for the terminator and
// cuts that byte off again. An index the list refuses gives an empty string.
std::string ItemText(const Combo& c, int i) {
    if (!c.list) return std::string();
    LRESULT n = SendMessageA(c.list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n < 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(c.list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return s;
}

void ShowSelectionInField(HWND hwnd, Combo& c) {
    if (c.edit) {
        SetWindowTextA(c.edit, c.cursel >= 0 ? ItemText(c, c.cursel).c_str() : "");
        // Selects the whole text, so that typing replaces it.
        SendMessageA(c.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sets the selection in the box, the list and the field together; -1 clears it. It sends no
// CBN_SELCHANGE: callers acting for the user send that themselves, while CB_SETCURSEL and
// CB_SELECTSTRING stay silent.
void SetSel(HWND hwnd, Combo& c, int i) {
    c.cursel = i;
    if (c.list) {
        SendMessageA(c.list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    ShowSelectionInField(hwnd, c);
}

int Count(const Combo& c) { return c.list ? static_cast<int>(SendMessageA(c.list, LB_GETCOUNT, 0, 0)) : 0; }

void Close(HWND hwnd, Combo& c, bool accept);

// `takeMouse`: the list gets the mouse at once, so that a click elsewhere closes it (a drop by
// the mouse hands it over when the button is released).
void Drop(HWND hwnd, Combo& c, bool takeMouse) {
    if (c.dropped || Simple(hwnd) || !c.list) return;
    // Sent before anything is measured, so that the parent can still fill the list or change its
    // selection. Its handler may also destroy the box or open the list, hence the test that
    // follows.
    Notify(hwnd, CBN_DROPDOWN);
    if (!IsWindow(hwnd) || c.dropped) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int itemHeight = static_cast<int>(SendMessageA(c.list, LB_GETITEMHEIGHT, 0, 0));
    // The list gets what the full height leaves below the closed box, but at least one item and 2
    // pixels for its border. A full height of 120 and a closed height of 21 give 99.
    int height = std::max(c.fullHeight - ClosedHeight(c), itemHeight + 2);
    int width = std::max(static_cast<int>(wr.right - wr.left), c.droppedWidth);
    int y = wr.bottom;
    // The list opens upward only when it would pass the bottom of the screen and fits above. On a
    // screen 600 high, a box from 560 to 581 with a list of 99 would reach 680, so the list starts
    // at 461. If neither side has room it stays below.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0) y = wr.top - height;
    // The highlight may have moved while the list was last open and then been cancelled, so it is
    // set back to the box's selection.
    SendMessageA(c.list, LB_SETCURSEL, static_cast<WPARAM>(c.cursel), 0);
    if (c.cursel >= 0) SendMessageA(c.list, LB_SETTOPINDEX, static_cast<WPARAM>(c.cursel), 0);
    c.dropped = true;
    SetWindowPos(c.list, HWND_TOPMOST, wr.left, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Repeated now that the list has its real size, since the number of rows that fit can limit
    // how far it scrolls.
    if (c.cursel >= 0) SendMessageA(c.list, LB_SETTOPINDEX, static_cast<WPARAM>(c.cursel), 0);
    if (takeMouse) SetCapture(c.list);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Hides the list, first taking over its highlighted item when `accept` is set. The parent hears
// CBN_SELCHANGE (only if the selection changed), then CBN_SELENDOK or CBN_SELENDCANCEL, then
// CBN_CLOSEUP. A cancel leaves `cursel` as it stands, including a value the arrow keys have
// already stored through Key.
void Close(HWND hwnd, Combo& c, bool accept) {
    if (!c.dropped) return;
    int picked = static_cast<int>(SendMessageA(c.list, LB_GETCURSEL, 0, 0));
    bool changed = false;
    if (accept && picked >= 0 && picked != c.cursel) {
        SetSel(hwnd, c, picked);
        changed = true;
    }
    // Cleared before the mouse is released and the parent is told, because both can lead back
    // here; a nested call then returns at the top.
    c.dropped = false;
    if (c.press.active()) c.press.cancel();
    if (GetCapture() == c.list) ReleaseCapture();
    // Each notification runs the parent's code, which may destroy the box. The record is still
    // held by ComboProc, but the windows must be tested again before they are used.
    if (!IsWindow(hwnd)) return;
    if (changed) Notify(hwnd, CBN_SELCHANGE);
    if (!IsWindow(hwnd)) return;
    Notify(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(hwnd)) return;
    ShowWindow(c.list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, CBN_CLOSEUP);
}

// Keys the combo handles itself, also when they reach its edit field. True when taken.
bool Key(HWND hwnd, Combo& c, WPARAM vk, UINT msg) {
    // WM_SYSKEYDOWN means Alt is down. A key passed on from the edit may come as a plain
    // WM_KEYDOWN, so the key state is asked too; a negative value means pressed.
    bool alt = msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    if ((vk == VK_F4 && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        // A simple box has nothing to open, so the key is left to whoever sent it.
        if (Simple(hwnd)) return false;
        if (c.dropped)
            Close(hwnd, c, true);
        else
            Drop(hwnd, c, true);
        return true;
    }
    // Other Alt combinations go on to the default handling, which serves menus and system keys.
    if (msg == WM_SYSKEYDOWN) return false;
    if (c.dropped) {
        if (vk == VK_RETURN) {
            Close(hwnd, c, true);
            return true;
        }
        if (vk == VK_ESCAPE) {
            Close(hwnd, c, false);
            return true;
        }
        // Home and End belong to the list only when there is no edit field; otherwise they move
        // the caret in the text.
        if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
            (DropList(hwnd) && (vk == VK_HOME || vk == VK_END))) {
            // The list works out the new position itself, and the result is read back. The list
            // already shows it, so only `cursel` and the field need updating. The parent is told
            // on each move, before the list closes.
            SendMessageA(c.list, WM_KEYDOWN, vk, 0);
            int now = static_cast<int>(SendMessageA(c.list, LB_GETCURSEL, 0, 0));
            if (now >= 0 && now != c.cursel) {
                c.cursel = now;
                ShowSelectionInField(hwnd, c);
                Notify(hwnd, CBN_SELCHANGE);
            }
            return true;
        }
        return false;
    }
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
        (DropList(hwnd) && (vk == VK_HOME || vk == VK_END))) {
        int n = Count(c);
        // An empty list must leave here: the clamp below would get an upper bound of -1, which
        // std::clamp does not allow. The key still counts as taken.
        if (n == 0) return true;
        int to = c.cursel;
        if (vk == VK_UP) to = c.cursel < 0 ? 0 : c.cursel - 1;
        if (vk == VK_DOWN) to = c.cursel + 1;
        if (vk == VK_PRIOR) to = c.cursel - 8;
        if (vk == VK_NEXT) to = c.cursel + 8;
        if (vk == VK_HOME) to = 0;
        if (vk == VK_END) to = n - 1;
        // Keeps each step inside the list. With 5 items and item 3 selected, Page Down asks for 11
        // and gets 4. With nothing selected, Down gives 0, and Page Up asks for -9 and also gets
        // 0.
        to = std::clamp(to, 0, n - 1);
        if (to != c.cursel) {
            SetSel(hwnd, c, to);
            Notify(hwnd, CBN_SELCHANGE);
        }
        return true;
    }
    return false;
}

void Paint(HWND hwnd, Combo& c, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    // Only the field part is drawn here; the list child covers the rest of a simple box.
    if (Simple(hwnd)) r.bottom = ClosedHeight(c);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The parent may choose the colours. A drop-down list asks as a list box, the kinds with an
    // edit field as an edit control.
    HBRUSH bg = ControlColors(hwnd, dc, DropList(hwnd) ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
    RECT inner = r;
    InflateRect(&inner, -2, -2);
    FillRect(dc, &inner, enabled ? (bg ? bg : GetSysColorBrush(COLOR_WINDOW)) : GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    if (!Simple(hwnd)) {
        RECT b = ButtonRect(hwnd);
        UINT state = DFCS_SCROLLCOMBOBOX;
        if (c.dropped || c.press.pressed()) state |= DFCS_PUSHED | DFCS_FLAT;
        if (!enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &b, DFC_SCROLL, state);
    }
    // In the other kinds the edit child draws the text.
    if (!DropList(hwnd)) return;
    RECT field{3, 3, ButtonRect(hwnd).left - 1, 3 + c.fieldHeight};
    // The field is highlighted only while the list is closed; once open, the list shows the
    // selection.
    bool hot = c.focus && !c.dropped;
    if (hot) FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, FontOrDefault(c.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = field;
    text.left += 2;
    std::string s = c.cursel >= 0 ? ItemText(c, c.cursel) : std::string();
    DrawTextA(dc, s.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back before the device context is given up, so the caller's font is not
    // left selected in it.
    SelectObject(dc, old);
    if (hot) DrawFocusRect(dc, &field);
}

int Find(const Combo& c, WPARAM start, LPARAM text, bool exact) {
    if (!c.list) return CB_ERR;
    return static_cast<int>(SendMessageA(c.list, exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, start, text));
}

// Serves the messages that concern the items. Most go straight to the list under their LB_ name;
// those that add or remove items also shift `cursel`, so that it stays on the same item.
LRESULT ListMessage(HWND hwnd, Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!c.list) return CB_ERR;
    switch (msg) {
    case CB_ADDSTRING: {
        LRESULT at = SendMessageA(c.list, LB_ADDSTRING, 0, lParam);
        // An item put at or before the selected one pushes it down. With item 2 selected, an
        // insertion at 1 or 2 makes it 3, and one at 3 changes nothing. A negative answer is an
        // error and shifts nothing.
        if (at >= 0 && c.cursel >= at) ++c.cursel;
        return at;
    }
    case CB_INSERTSTRING: {
        LRESULT at = SendMessageA(c.list, LB_INSERTSTRING, wParam, lParam);
        if (at >= 0 && c.cursel >= at) ++c.cursel;
        return at;
    }
    case CB_DELETESTRING: {
        int i = static_cast<int>(wParam);
        LRESULT left = SendMessageA(c.list, LB_DELETESTRING, wParam, 0);
        if (left < 0) return CB_ERR;
        // Deleting the selected item leaves no selection. An edit field keeps its text; a
        // drop-down list is repainted because it draws the item itself. Deleting item 1 while item
        // 4 is selected makes the selection 3.
        if (c.cursel == i) {
            c.cursel = -1;
            if (DropList(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
        } else if (c.cursel > i) {
            --c.cursel;
        }
        return left;
    }
    case CB_RESETCONTENT:
        SendMessageA(c.list, LB_RESETCONTENT, 0, 0);
        c.cursel = -1;
        if (c.edit) SetWindowTextA(c.edit, "");
        InvalidateRect(hwnd, nullptr, TRUE);
        return CB_OKAY;
    case CB_GETCOUNT: return Count(c);
    case CB_GETCURSEL: return c.cursel >= 0 ? c.cursel : CB_ERR;
    case CB_SETCURSEL: {
        int i = static_cast<int>(wParam);
        // An index outside the list, -1 included, clears the selection. The answer is CB_ERR even
        // when the caller meant to clear it.
        if (i < 0 || i >= Count(c)) {
            SetSel(hwnd, c, -1);
            return CB_ERR;
        }
        SetSel(hwnd, c, i);
        return i;
    }
    case CB_GETLBTEXT: return SendMessageA(c.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessageA(c.list, LB_GETTEXTLEN, wParam, 0);
    case CB_GETITEMDATA: return SendMessageA(c.list, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return SendMessageA(c.list, LB_SETITEMDATA, wParam, lParam) < 0 ? CB_ERR : TRUE;
    case CB_FINDSTRING: return Find(c, wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return Find(c, wParam, lParam, true);
    case CB_SELECTSTRING: {
        int at = Find(c, wParam, lParam, false);
        if (at < 0) return CB_ERR;
        SetSel(hwnd, c, at);
        return at;
    }
    case CB_GETTOPINDEX: return SendMessageA(c.list, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return SendMessageA(c.list, LB_SETTOPINDEX, wParam, 0) < 0 ? CB_ERR : 0;
    case CB_SETHORIZONTALEXTENT: SendMessageA(c.list, LB_SETHORIZONTALEXTENT, wParam, 0); return 0;
    case CB_GETHORIZONTALEXTENT: return SendMessageA(c.list, LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_INITSTORAGE: return SendMessageA(c.list, LB_INITSTORAGE, wParam, lParam);
    default: return CB_ERR;
    }
}

// The owner-draw messages of the list go on to the box's parent as the box's own: the parent
// sees a combo box item of the box's id.
template <class TItem>
LRESULT ForwardItem(HWND hwnd, HWND parent, UINT msg, UINT id, LPARAM lParam) {
    // Works on a copy, so the list's own record keeps the list's handle and type. What the parent
    // writes into the copy does not come back; only the return value does.
    TItem item = *reinterpret_cast<TItem*>(lParam);
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = id;
    item.hwndItem = hwnd;
    return SendMessageA(parent, msg, id, reinterpret_cast<LPARAM>(&item));
}

LRESULT ForwardOwnerDraw(HWND hwnd, UINT msg, LPARAM lParam) {
    HWND parent = GetParent(hwnd);
    if (!parent || !lParam) return 0;
    UINT id = static_cast<UINT>(GetWindowLongA(hwnd, GWL_ID));
    switch (msg) {
    case WM_DRAWITEM:
        return ForwardItem<DRAWITEMSTRUCT>(hwnd, parent, msg, id, lParam);
    case WM_DELETEITEM:
        return ForwardItem<DELETEITEMSTRUCT>(hwnd, parent, msg, id, lParam);
    case WM_COMPAREITEM:
        return ForwardItem<COMPAREITEMSTRUCT>(hwnd, parent, msg, id, lParam);
    // Only WM_MEASUREITEM gets here, since ComboProc passes on just these four messages.
    default: {
        // The measured height comes back in the list's own record.
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->CtlType = ODT_COMBOBOX;
        mis->CtlID = id;
        return SendMessageA(parent, WM_MEASUREITEM, id, lParam);
    }
    }
}

// Handles the box's messages and those its edit and list send back: WM_COMMAND from the children,
// CBP_LISTPICK and CBP_LISTCANCEL for the open list, CBP_EDITKEY for keys typed in the edit. The
// shared pointer `st` keeps the record alive for the whole call, even if a notification destroys
// the window. Messages before WM_NCCREATE or after WM_NCDESTROY find no record and get the default
// handling.
LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Combo> st = Combos().get(hwnd);
    if (!st && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE:
        Combos().create(hwnd);
        // The scroll-bar styles are the list's; the combo itself has no frame bars.
        SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        Combo& c = *st;
        // The height asked for counts the dropped list. It is saved before ApplyClosedHeight
        // shrinks the window at the end of this case.
        c.fullHeight = cs ? cs->cy : 100;
        c.fieldHeight = FontHeight(nullptr, 13) + 2;
        DWORD style = Style(hwnd);
        HINSTANCE inst = cs ? cs->hInstance : nullptr;
        if (!DropList(hwnd)) {
            DWORD es = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT;
            if (style & CBS_UPPERCASE) es |= ES_UPPERCASE;
            if (style & CBS_LOWERCASE) es |= ES_LOWERCASE;
            c.edit = CreateWindowExA(0, "Edit", "", es, 3, 3, 10, c.fieldHeight, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), inst, nullptr);
        }
        DWORD ls = LBS_NOTIFY | WS_VSCROLL | LBS_HASSTRINGS;
        // An owner-drawn box's list is owner-drawn; its items are strings only when asked for.
        if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            ls |= (style & CBS_OWNERDRAWVARIABLE) ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED;
            if (!(style & CBS_HASSTRINGS)) ls &= ~LBS_HASSTRINGS;
        }
        if (style & CBS_SORT) ls |= LBS_SORT;
        if (style & CBS_NOINTEGRALHEIGHT) ls |= LBS_NOINTEGRALHEIGHT;
        if (style & CBS_DISABLENOSCROLL) ls |= LBS_DISABLENOSCROLL;
        if (Simple(hwnd)) {
            // LBS_NOINTEGRALHEIGHT stops the list from rounding its height to whole rows, so it
            // fills the space Layout gives it.
            c.list = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", ls | WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 0, 0, 10, 10, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListId)), inst, nullptr);
        } else {
            // The list is a pop-up owned by the top-level window, so the box's parent does not
            // clip it. As the box is not its owner, LBP_SETCOMBO hands the list the box's handle.
            HWND top = GetAncestor(hwnd, GA_ROOT);
            c.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "", ls | WS_POPUP | WS_BORDER,
                                     0, 0, 10, 10, top, nullptr, inst, nullptr);
            if (c.list) SendMessageA(c.list, LBP_SETCOMBO, reinterpret_cast<WPARAM>(hwnd), 0);
        }
        ApplyClosedHeight(hwnd, c);
        // Without a list the box cannot work; -1 makes the creation fail.
        return c.list ? 0 : -1;
    }
    case WM_DESTROY:
        // The pop-up is not a child of the box and would stay until its owner goes, so it is
        // destroyed here. The list of a simple box is a child and goes with it.
        if (st->list && IsWindow(st->list) && !Simple(hwnd)) DestroyWindow(st->list);
        st->list = nullptr;
        return 0;
    case WM_NCDESTROY: Combos().destroy(hwnd); return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // A size set from outside is read as the full height and replaced by the closed one.
        // Asking for 120 with a field of 15 stores 120 and makes the window 21 high.
        if (wp && !(wp->flags & SWP_NOSIZE) && !Simple(hwnd) && !st->resizing) {
            st->fullHeight = wp->cy;
            wp->cy = ClosedHeight(*st);
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_SIZE: Layout(hwnd, *st); return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // While the list is open the box claims Enter and Escape, so that a dialog does not use
        // them for its default and cancel buttons.
        if (st->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFONT: {
        st->font = reinterpret_cast<HFONT>(wParam);
        if (st->edit) SendMessageA(st->edit, WM_SETFONT, wParam, lParam);
        if (st->list) SendMessageA(st->list, WM_SETFONT, wParam, lParam);
        // The field follows the font, and the closed height follows the field.
        st->fieldHeight = FontHeight(st->font, 13) + 2;
        ApplyClosedHeight(hwnd, *st);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    // Reports the background as done, since Paint fills it; erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        if (st->edit) EnableWindow(st->edit, wParam != 0);
        if (st->list && Simple(hwnd)) EnableWindow(st->list, wParam != 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        // The edit takes the focus, and its EN_SETFOCUS then sends the parent CBN_SETFOCUS.
        // WM_KILLFOCUS leaves the work to EN_KILLFOCUS in the same way.
        if (st->edit) {
            SetFocus(st->edit);
            return 0;
        }
        st->focus = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (st->edit) return 0;
        st->focus = false;
        Close(hwnd, *st, false);
        if (!IsWindow(hwnd)) return 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return ForwardOwnerDraw(hwnd, msg, lParam);
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        WORD code = HIWORD(wParam);
        if (from && from == st->edit) {
            switch (code) {
            case EN_SETFOCUS:
                if (!st->focus) {
                    st->focus = true;
                    Notify(hwnd, CBN_SETFOCUS);
                }
                break;
            case EN_KILLFOCUS: {
                HWND to = GetFocus();
                // Focus moving between the box, its edit and its list stays within the control.
                // `focus` remains set, so neither CBN_KILLFOCUS nor a second CBN_SETFOCUS is sent.
                if (to == hwnd || to == st->edit || to == st->list) break;
                st->focus = false;
                Close(hwnd, *st, false);
                if (!IsWindow(hwnd)) return 0;
                // A field without the focus shows no selection.
                if (st->edit) SendMessageA(st->edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
                Notify(hwnd, CBN_KILLFOCUS);
                break;
            }
            case EN_CHANGE:
                // Typing moves the highlight to an item starting with the text but leaves `cursel`
                // alone. After "Be" the list may highlight "Berlin": Enter takes it, Escape keeps
                // the typed text. Without a match the highlight stays.
                if (st->dropped) {
                    std::string text = WindowText(st->edit);
                    LRESULT at = SendMessageA(st->list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
                    if (at >= 0) SendMessageA(st->list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
                }
                Notify(hwnd, CBN_EDITCHANGE);
                break;
            case EN_UPDATE: Notify(hwnd, CBN_EDITUPDATE); break;
            default: break;
            }
            return 0;
        }
        // Only a simple box follows the list's notifications; the pick of a drop-down box arrives
        // as CBP_LISTPICK.
        if (from && from == st->list && Simple(hwnd)) {
            if (code == LBN_SELCHANGE) {
                int at = static_cast<int>(SendMessageA(st->list, LB_GETCURSEL, 0, 0));
                if (at != st->cursel) {
                    st->cursel = at;
                    ShowSelectionInField(hwnd, *st);
                    Notify(hwnd, CBN_SELCHANGE);
                }
            } else if (code == LBN_DBLCLK) {
                Notify(hwnd, CBN_DBLCLK);
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        Combo& c = *st;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND focusTo = c.edit ? c.edit : hwnd;
        // Giving the focus to the box passes it on to the edit, if there is one. The handlers this
        // sets off may destroy the window, hence the next test.
        if (GetFocus() != focusTo) SetFocus(hwnd);
        if (!IsWindow(hwnd) || Simple(hwnd)) return 0;
        RECT b = ButtonRect(hwnd);
        // Beside an edit field only the button opens the list; in a drop-down list the whole box
        // does.
        if (!PtInRect(&b, pt) && !DropList(hwnd)) return 0;
        if (c.dropped) {
            Close(hwnd, c, true);
            return 0;
        }
        Drop(hwnd, c, false);
        if (!IsWindow(hwnd)) return 0;
        // The combo keeps the mouse while the button is held: a drag into the list and a
        // release over an entry picks it.
        RECT whole;
        GetClientRect(hwnd, &whole);
        c.press.begin(hwnd, DropList(hwnd) ? whole : b, pt);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_MOUSEMOVE: {
        Combo& c = *st;
        if (!c.press.active()) return 0;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (c.press.move(pt)) InvalidateRect(hwnd, nullptr, TRUE);
        if (c.dropped) {
            POINT s = pt;
            // The list is a separate pop-up, so the point goes through screen coordinates. The
            // WORD casts keep negative values: -5 is packed as 0xFFFB and unpacks as -5 again.
            ClientToScreen(hwnd, &s);
            ScreenToClient(c.list, &s);
            SendMessageA(c.list, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(s.x), static_cast<WORD>(s.y)));
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        Combo& c = *st;
        if (!c.press.active()) return 0;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        c.press.end(pt);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!c.dropped) return 0;
        POINT s = pt;
        ClientToScreen(hwnd, &s);
        RECT lr;
        GetWindowRect(c.list, &lr);
        // A release over the list is passed on as a click there. One elsewhere, as after a plain
        // click on the button, leaves the list open.
        if (PtInRect(&lr, s)) {
            ScreenToClient(c.list, &s);
            SendMessageA(c.list, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(s.x), static_cast<WORD>(s.y)));
            return 0;
        }
        // From now on the list has the mouse: a click elsewhere closes it.
        SetCapture(c.list);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // The mouse went to another window, so no button release will come here to end the press.
        if (st->press.active() && reinterpret_cast<HWND>(lParam) != hwnd) {
            st->press.cancel();
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case CBP_LISTPICK:
        if (!st->dropped) return 0;
        // The pick becomes the list's selection first, because Close reads it from there.
        SendMessageA(st->list, LB_SETCURSEL, wParam, 0);
        Close(hwnd, *st, true);
        return 0;
    case CBP_LISTCANCEL: Close(hwnd, *st, false); return 0;
    case CBP_EDITKEY: return Key(hwnd, *st, wParam, static_cast<UINT>(lParam)) ? TRUE : FALSE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (Key(hwnd, *st, wParam, msg)) return 0;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        if (DropList(hwnd) && wParam >= 32 && st->list) {
            char prefix[2] = {static_cast<char>(wParam & 0x7F), 0};
            // The search starts after the selected item and wraps round, so pressing the same
            // letter again steps through the items that begin with it.
            int at = Find(*st, static_cast<WPARAM>(st->cursel), reinterpret_cast<LPARAM>(prefix), false);
            if (at >= 0 && at != st->cursel) {
                SetSel(hwnd, *st, at);
                Notify(hwnd, CBN_SELCHANGE);
            }
        }
        return 0;
    case WM_CANCELMODE:
        Close(hwnd, *st, false);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETTEXT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        if (st->edit) return SendMessageA(st->edit, WM_SETTEXT, wParam, lParam);
        if (lParam) {
            // Without an edit field, setting the text means selecting the item with exactly that
            // text. The parent gets no notification.
            int at = Find(*st, static_cast<WPARAM>(-1), lParam, true);
            if (at < 0) return CB_ERR;
            SetSel(hwnd, *st, at);
        }
        return TRUE;
    case WM_GETTEXT:
        if (st->edit) return SendMessageA(st->edit, WM_GETTEXT, wParam, lParam);
        return CopyOut(st->cursel >= 0 ? ItemText(*st, st->cursel) : std::string(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        if (st->edit) return SendMessageA(st->edit, WM_GETTEXTLENGTH, 0, 0);
        return static_cast<LRESULT>(st->cursel >= 0 ? ItemText(*st, st->cursel).size() : 0);
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(hwnd, *st, true);
        else
            Close(hwnd, *st, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        RECT* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return CB_ERR;
        GetWindowRect(hwnd, r);
        // Gives the height with the list dropped, whether or not it is open now.
        if (!Simple(hwnd)) r->bottom = r->top + std::max(st->fullHeight, ClosedHeight(*st));
        return TRUE;
    }
    case CB_SETITEMHEIGHT: {
        int h = static_cast<int>(lParam);
        if (h <= 0 || h > 255) return CB_ERR;
        // A wParam of -1 means the selection field, which also changes the closed height; other
        // values name an item of the list.
        if (static_cast<int>(wParam) == -1) {
            st->fieldHeight = h;
            ApplyClosedHeight(hwnd, *st);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        if (!st->list) return CB_ERR;
        return SendMessageA(st->list, LB_SETITEMHEIGHT, wParam, h) < 0 ? CB_ERR : 0;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) return st->fieldHeight;
        return st->list ? SendMessageA(st->list, LB_GETITEMHEIGHT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL:
        if (!st->edit) return CB_ERR;
        return SendMessageA(st->edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!st->edit) return CB_ERR;
        // Both ends come packed in 16 bits and are sign-extended. An end of 0xFFFF becomes -1,
        // meaning the end of the text, where without the cast it would be 65535.
        SendMessageA(st->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case CB_LIMITTEXT:
        if (!st->edit) return CB_ERR;
        SendMessageA(st->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SETEXTENDEDUI: st->extendedUi = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return st->extendedUi;
    // Only a minimum: Drop and CB_GETDROPPEDWIDTH use the box's own width when that is larger.
    case CB_SETDROPPEDWIDTH: st->droppedWidth = static_cast<int>(wParam); return st->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::max(static_cast<int>(r.right - r.left), st->droppedWidth);
    }
    default:
        // Reached only by messages of this range without a case above; ListMessage answers CB_ERR
        // to those it does not know.
        if (msg >= CB_GETEDITSEL && msg <= CB_INITSTORAGE) return ListMessage(hwnd, *st, msg, wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool IsComboBox(HWND hwnd) {
    char name[16];
    // The name alone is not enough: the window must also have a record here, since the casts and
    // helpers of this class depend on one. A longer class name cut to 15 characters cannot match
    // the 8 of "ComboBox".
    return GetClassNameA(hwnd, name, sizeof name) && CompareNoCase(name, "ComboBox") == 0 && Combos().get(hwnd) != nullptr;
}

void RegisterComboBoxClass() {
    // CS_DBLCLKS makes a fast second click arrive as WM_LBUTTONDBLCLK, which is handled like a
    // press. The redraw styles repaint the box on a size change, as its button sits at the right
    // edge.
    RegisterControlClass("ComboBox", ComboProc,
                         CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
}

} // namespace pl::user
