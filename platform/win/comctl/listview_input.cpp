// The list view's input: a click selects and focuses (on empty space it clears the selection),
// Ctrl and Shift extend a multiple selection, the arrows, Home, End and the page keys move
// through the grid, hovering selects with LVS_EX_TRACKSELECT; focus and click notifications.
#include <algorithm>

#include "platform/win/comctl/scroll_codes.h"
#include "platform/win/comctl/listview_state.h"
#include "platform/win/scrollbar.h"

namespace pl::comctl {

namespace {

// Turns mouse, keyboard, timer, focus and scroll messages into selection changes, scrolling and
// notifications to the parent. ListInput unpacks each message, and the functions above it pick the
// target item and leave the change to shared list functions. Those changes and notifications can
// end with the window destroyed, so the code keeps a copy of its handle and asks ListAlive before
// using the state again. The anchor is the fixed end of Shift ranges, while hoverArmed, lastMouse
// and a timer carry the hover selection.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool KeyHeld(int vk) {
    // The high bit means the key is down. The low bit is only the toggle state and must not count.
    return (GetKeyState(vk) & 0x8000) != 0;
}

void Notify(ListView& lv, UINT code) {
    NMHDR hdr{};
    NotifyList(lv, code, &hdr);
}

LRESULT NotifyActivate(ListView& lv, UINT code, POINT pt) {
    NMITEMACTIVATE nm{};
    UINT flags = 0;
    nm.iItem = ListHitTest(lv, pt, &flags);
    nm.ptAction = pt;
    // Over empty space the hit test gives no valid item, and lParam stays zero.
    if (Valid(lv, nm.iItem)) nm.lParam = lv.items[static_cast<size_t>(nm.iItem)].lParam;
    if (KeyHeld(VK_SHIFT)) nm.uKeyFlags |= 0x0004;   // LVKF_SHIFT
    if (KeyHeld(VK_CONTROL)) nm.uKeyFlags |= 0x0002; // LVKF_CONTROL
    return NotifyList(lv, code, &nm.hdr);
}

bool Multiple(const ListView& lv) {
    return !(ListStyle(lv) & LVS_SINGLESEL);
}

// Selects exactly the items from the anchor to index and focuses index.
void SelectRange(ListView& lv, int index) {
    HWND hwnd = lv.hwnd;
    // The anchor may lie on either side: anchor 7 and index 3 give the range 3 to 7. It is not
    // moved here, so the next Shift selection starts from the same item.
    int from = std::min(lv.anchor, index), to = std::max(lv.anchor, index);
    for (int i = 0; i < Count(lv); ++i) {
        bool in = i >= from && i <= to;
        SetListItemState(lv, i, in ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // Each state change may let the parent destroy the list, so the loop cannot even read the
        // count again without this check.
        if (!ListAlive(lv, hwnd)) return;
    }
    SetListItemState(lv, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void OnButtonDown(ListView& lv, POINT pt, bool dbl) {
    HWND hwnd = lv.hwnd;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // SetFocus delivers WM_SETFOCUS at once, and that handler notifies the parent. The hit test
    // follows it, so it sees any changes the parent made to the items.
    if (!ListAlive(lv, hwnd)) return;
    int hit = ListHitTest(lv, pt, nullptr);
    bool ctrl = KeyHeld(VK_CONTROL) && Multiple(lv);
    // Without a valid anchor, Shift counts for nothing and the click is handled as if it were not
    // held. With Ctrl held too, Shift wins.
    bool shift = KeyHeld(VK_SHIFT) && Multiple(lv) && Valid(lv, lv.anchor);
    if (hit < 0) {
        // Ctrl on empty space keeps the selection, so a missed click does not lose it.
        if (!ctrl) SelectOnly(lv, -1);
    } else if (shift) {
        SelectRange(lv, hit);
    } else if (ctrl) {
        UINT now = lv.items[static_cast<size_t>(hit)].state & LVIS_SELECTED;
        // LVIS_SELECTED is toggled while LVIS_FOCUSED is set in either case, which is why the mask
        // names both.
        SetListItemState(lv, hit, (now ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
                         LVIS_SELECTED | LVIS_FOCUSED);
        if (ListAlive(lv, hwnd)) lv.anchor = hit;
    } else {
        SelectOnly(lv, hit);
    }
    if (!ListAlive(lv, hwnd)) return;
    if (dbl) {
        NotifyActivate(lv, NM_DBLCLK, pt);
        // Activation needs an item under the mouse and a list that survived the first
        // notification. This path sets neither `pressed` nor the capture, so the button release
        // that follows sends no further NM_CLICK.
        if (ListAlive(lv, hwnd) && hit >= 0) NotifyActivate(lv, LVN_ITEMACTIVATE, pt);
        return;
    }
    lv.pressed = true;
    // With the capture, the release reaches the list even when the mouse has left it.
    SetCapture(hwnd);
}

void OnButtonUp(ListView& lv, POINT pt) {
    if (!lv.pressed) return;
    // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED to this
    // window straight away.
    lv.pressed = false;
    if (GetCapture() == lv.hwnd) ReleaseCapture();
    NotifyActivate(lv, NM_CLICK, pt);
}

// Each move restarts the hover time; the timer selects what is under a mouse that rests.
void OnMouseMove(ListView& lv, POINT pt) {
    if (!(lv.exStyle & LVS_EX_TRACKSELECT)) return;
    // The system also sends WM_MOUSEMOVE without real movement. Ignoring a repeated position lets
    // the hover time run out.
    if (pt.x == lv.lastMouse.x && pt.y == lv.lastMouse.y && lv.hoverArmed) return;
    lv.lastMouse = pt;
    lv.hoverArmed = true;
    SetTimer(lv.hwnd, kListHoverTimer, lv.hoverTime, nullptr);
    if (!lv.tracking) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, lv.hwnd, 0};
        // The system's leave tracking ends with each WM_MOUSELEAVE, which clears `tracking`, so
        // the next move asks for it again.
        lv.tracking = TrackMouseEvent(&tme) != FALSE;
    }
}

void OnHover(ListView& lv) {
    // Window timers repeat, so this one is stopped to give one hover for each rest of the mouse.
    KillTimer(lv.hwnd, kListHoverTimer);
    if (!lv.hoverArmed) return;
    lv.hoverArmed = false;
    HWND hwnd = lv.hwnd;
    NMHDR hdr{};
    // A parent that answers non-zero keeps the hover from selecting.
    if (NotifyList(lv, NM_HOVER, &hdr) || !ListAlive(lv, hwnd)) return;
    // Checked again because the parent may have changed the extended style while answering
    // NM_HOVER.
    if (!(lv.exStyle & LVS_EX_TRACKSELECT)) return;
    int hit = ListHitTest(lv, lv.lastMouse, nullptr);
    if (hit < 0) return;
    SelectOnly(lv, hit);
}

void OnKey(ListView& lv, UINT vk) {
    HWND hwnd = lv.hwnd;
    NMLVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    NotifyList(lv, LVN_KEYDOWN, &kd.hdr);
    // The parent hears of the key first and may remove items or the list itself, so the count and
    // the focus are read only afterwards.
    if (!ListAlive(lv, hwnd) || Count(lv) == 0) return;
    int focus = FocusedItem(lv);
    int target = -1;
    RECT c = ListClient(lv);
    // One row less than fits, so that a row stays in view: 300 high with cells of 75 gives 4 - 1 =
    // 3. The limits of 1 prevent a division by zero and a page of no rows.
    int pageRows =
        std::max(1, static_cast<int>(c.bottom - c.top) / std::max<int>(1, lv.spacing.cy) - 1);
    switch (vk) {
    case VK_LEFT:
        target = focus < 0 ? 0 : NextListItem(lv, focus, LVNI_TOLEFT);
        break;
    case VK_RIGHT:
        target = focus < 0 ? 0 : NextListItem(lv, focus, LVNI_TORIGHT);
        break;
    case VK_UP:
        target = focus < 0 ? 0 : NextListItem(lv, focus, LVNI_ABOVE);
        break;
    case VK_DOWN:
        target = focus < 0 ? 0 : NextListItem(lv, focus, LVNI_BELOW);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count(lv) - 1;
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // Whole rows are skipped, which keeps the column: 3 rows of 5 columns move from item 7 to
        // 22. In a list of 20 the clamp makes that 19.
        int step = pageRows * ColumnsPerRow(lv) * (vk == VK_PRIOR ? -1 : 1);
        target = focus < 0 ? 0 : std::clamp(focus + step, 0, Count(lv) - 1);
        break;
    }
    case VK_SPACE:
        if (focus >= 0) {
            // Ctrl with Space toggles the focused item. Space alone only adds it and leaves the
            // other items as they are.
            if (KeyHeld(VK_CONTROL) && Multiple(lv))
                SetListItemState(lv, focus,
                                 (lv.items[static_cast<size_t>(focus)].state & LVIS_SELECTED) ^
                                     LVIS_SELECTED,
                                 LVIS_SELECTED);
            else
                SetListItemState(lv, focus, LVIS_SELECTED, LVIS_SELECTED);
        }
        return;
    default:
        return;
    }
    if (target < 0) return; // at the edge of the grid
    if (KeyHeld(VK_SHIFT) && Multiple(lv) && Valid(lv, lv.anchor))
        SelectRange(lv, target);
    else
        SelectOnly(lv, target);
    // The selection is changed first, so the list may be gone before there is anything to scroll
    // into view.
    if (ListAlive(lv, hwnd)) EnsureListVisible(lv, target, false);
}

} // namespace

LRESULT ListInput(ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (msg) {
    case WM_LBUTTONDOWN:
        OnButtonDown(lv, PointOf(lParam), false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(lv, PointOf(lParam), true);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(lv, PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != lv.hwnd) SetFocus(lv.hwnd);
        return 0;
    case WM_RBUTTONUP:
        NotifyActivate(lv, NM_RCLICK, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lv, PointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        lv.tracking = false;
        // Disarming along with stopping the timer makes OnHover ignore a WM_TIMER that was already
        // queued.
        lv.hoverArmed = false;
        KillTimer(lv.hwnd, kListHoverTimer);
        return 0;
    case WM_TIMER:
        if (wParam != kListHoverTimer) {
            // Timers with another id are passed on to the window procedure's default handling.
            handled = false;
            return 0;
        }
        OnHover(lv);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. If that is the list itself, the press is
        // still going on.
        if (reinterpret_cast<HWND>(lParam) != lv.hwnd) lv.pressed = false;
        return 0;
    case WM_CANCELMODE:
        lv.pressed = false;
        if (GetCapture() == lv.hwnd) ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        OnKey(lv, static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        return 0;
    case WM_GETDLGCODE:
        // Without these codes a dialog would use the arrow keys to move between its controls. Tab
        // is not requested, so it still leaves the list.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        lv.focused = true;
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        Notify(lv, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        lv.focused = false;
        InvalidateRect(lv.hwnd, nullptr, TRUE);
        Notify(lv, NM_KILLFOCUS);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        bool vert = msg == WM_VSCROLL;
        RECT c = ListClient(lv);
        SIZE e = ViewExtent(lv);
        int page = vert ? c.bottom - c.top : c.right - c.left;
        int line = vert ? lv.spacing.cy : lv.spacing.cx;
        UINT code = LOWORD(wParam);
        // The message carries only 16 bits of the thumb position, so TrackPos is asked for it
        // instead.
        int track = (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
                        ? TrackPos(lv.hwnd, vert ? SB_VERT : SB_HORZ)
                        : 0;
        int pos = ScrollCodePos(code, vert ? lv.origin.y : lv.origin.x, line, page, track,
                                vert ? e.cy : e.cx);
        ScrollListTo(lv, vert ? POINT{lv.origin.x, pos} : POINT{pos, lv.origin.y});
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // The high word is signed: -240 divided by 120 gives -2, and subtracting that moves the
        // origin two cells down.
        int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        ScrollListTo(lv, POINT{lv.origin.x, lv.origin.y - notches * lv.spacing.cy});
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

} // namespace pl::comctl
