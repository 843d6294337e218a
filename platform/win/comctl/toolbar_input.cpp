// The toolbar under the mouse: the hot item of a flat bar, pressing a button with the shared
// press-tracking rule, check buttons and groups, and the TBN_DROPDOWN of drop-down buttons.
#include "platform/win/comctl/toolbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// Turns mouse messages on the toolbar into a hot item, presses, check toggles and notifications to
// the bar's owner. ToolbarMouseMessage is the entry point: a button-down either runs the drop-down
// exchange or starts a press, moves update that press or the hot item, and button-up ends the
// press and sends WM_COMMAND for a click. The state carried between messages lives in the Toolbar:
// hot, pressed, dropping, leaveArmed and the press tracker. Calls to the owner can destroy the
// bar, so code that continues after them looks it up again by window handle.
POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The button a flat bar lights up under pt: enabled, not a separator.
int HotCandidate(const Toolbar& tb, POINT pt) {
    // Only a flat bar has a hot look, so any other style gives -1, which SetHotItem takes as
    // "none".
    if (!(ToolbarStyle(tb) & TBSTYLE_FLAT)) return -1;
    int i = ToolbarItemAt(tb, pt);
    if (i < 0) return -1;
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(i)];
    return (b.separator() || !b.enabled()) ? -1 : i;
}

// TME_LEAVE reports once per request, so leaveArmed stops repeated requests until WM_MOUSELEAVE
// clears it. If the request fails the flag stays false and the next mouse move tries again.
void ArmLeave(Toolbar& tb) {
    if (tb.leaveArmed) return;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, tb.hwnd, 0};
    tb.leaveArmed = TrackMouseEvent(&tme) != FALSE;
}

void ShowPressed(Toolbar& tb, int index, bool pressed) {
    ToolbarButton& b = tb.buttons[static_cast<size_t>(index)];
    BYTE state = pressed ? static_cast<BYTE>(b.state | TBSTATE_PRESSED)
                         : static_cast<BYTE>(b.state & ~TBSTATE_PRESSED);
    // Leaves early when the bit already has the wanted value, so moving within the button causes
    // no repaint.
    if (state == b.state) return;
    b.state = state;
    InvalidateButton(tb, index);
}

// A click on a check button toggles it; in a group (TBSTYLE_CHECKGROUP) it checks this one and
// clears the others of the run of group buttons around it.
void ToggleCheck(Toolbar& tb, int index) {
    ToolbarButton& b = tb.buttons[static_cast<size_t>(index)];
    if (!(b.style & TBSTYLE_CHECK)) return;
    if (!(b.style & TBSTYLE_GROUP)) {
        SetButtonState(tb, index, static_cast<BYTE>(b.state ^ TBSTATE_CHECKED));
        return;
    }
    // A separator or a button lacking either the check or the group bit ends the run, so two
    // groups side by side need something between them.
    auto inGroup = [&](int i) {
        const ToolbarButton& g = tb.buttons[static_cast<size_t>(i)];
        return !g.separator() && (g.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
    };
    // Grows outwards from the clicked button. With group buttons at 2, 3 and 4, a click on 3 gives
    // first 2 and last 4; 3 is checked, 2 and 4 are cleared.
    int first = index, last = index, count = static_cast<int>(tb.buttons.size());
    while (first > 0 && inGroup(first - 1))
        --first;
    while (last + 1 < count && inGroup(last + 1))
        ++last;
    for (int i = first; i <= last; ++i) {
        BYTE s = tb.buttons[static_cast<size_t>(i)].state;
        SetButtonState(
            tb, i, static_cast<BYTE>(i == index ? (s | TBSTATE_CHECKED) : (s & ~TBSTATE_CHECKED)));
    }
}

LRESULT SendDropDown(Toolbar& tb, int index) {
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(index)];
    NMTOOLBARA nm{};
    nm.hdr.hwndFrom = tb.hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tb.hwnd));
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = b.command;
    // Asks the bar through its own TB_GETBUTTON message, so the owner gets the same TBBUTTON data
    // as any other caller of that message.
    SendMessageA(tb.hwnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&nm.tbButton));
    nm.rcButton = b.rect;
    if (!IsWindow(tb.notify)) return TBDDRET_DEFAULT;
    return SendMessageA(tb.notify, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void BeginPress(Toolbar& tb, int index, POINT pt) {
    // The index must be stored with the tracker's start, because later moves and the release find
    // the button through tb.pressed.
    tb.pressed = index;
    tb.press.begin(tb.hwnd, tb.buttons[static_cast<size_t>(index)].rect, pt);
    ShowPressed(tb, index, tb.press.pressed());
}

void OnButtonDown(Toolbar& tb, POINT pt) {
    if (tb.press.active()) return;
    int i = ToolbarItemAt(tb, pt);
    if (i < 0) return;
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(i)];
    if (b.separator() || !b.enabled()) return;
    // Without a separate arrow section the whole button opens the drop-down; with one, only the
    // arrow does, and the main part is pressed normally.
    bool wholeDrop = (b.style & TBSTYLE_DROPDOWN) && !HasArrowSection(tb, b);
    if (wholeDrop || InArrowSection(tb, b, pt)) {
        HWND hwnd = tb.hwnd;
        tb.dropping = i;
        InvalidateButton(tb, i);
        // Paints the sunken look now, since the owner may stay inside the notification for as long
        // as its menu is open.
        UpdateWindow(hwnd);
        LRESULT answer = SendDropDown(tb, i);
        // The answer may have come from a handler that changed or destroyed the bar.
        Toolbar* still = FindToolbar(hwnd);
        if (!still) return;
        InvalidateButton(*still, still->dropping);
        still->dropping = -1;
        // Only TBDDRET_TREATPRESSED goes on to an ordinary press. The index is checked again, and
        // the button's state below, because the handler may have removed, disabled or hidden
        // buttons.
        if (answer != TBDDRET_TREATPRESSED || i >= static_cast<int>(still->buttons.size())) return;
        const ToolbarButton& again = still->buttons[static_cast<size_t>(i)];
        if (again.separator() || !again.enabled() || again.hidden()) return;
        BeginPress(*still, i, pt);
        return;
    }
    BeginPress(tb, i, pt);
}

void OnButtonUp(Toolbar& tb, POINT pt) {
    if (!tb.press.active()) return;
    int i = tb.pressed;
    bool click = tb.press.end(pt);
    tb.pressed = -1;
    if (i < 0 || i >= static_cast<int>(tb.buttons.size())) return;
    ShowPressed(tb, i, false);
    const ToolbarButton& b = tb.buttons[static_cast<size_t>(i)];
    if (click && b.enabled() && !b.separator()) {
        // The check state changes before WM_COMMAND goes out, so an owner that queries the button
        // in its handler sees the new state.
        ToggleCheck(tb, i);
        int command = tb.buttons[static_cast<size_t>(i)].command;
        HWND hwnd = tb.hwnd, notify = tb.notify;
        if (IsWindow(notify))
            SendMessageA(notify, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        Toolbar* still = FindToolbar(hwnd);
        if (!still) return;
        SetHotItem(*still, HotCandidate(*still, pt));
        return;
    }
    SetHotItem(tb, HotCandidate(tb, pt));
}

} // namespace

int SetHotItem(Toolbar& tb, int index) {
    int old = tb.hot;
    if (old == index) return old;
    tb.hot = index;
    // Either index may be -1; InvalidateButton ignores indexes outside the list.
    InvalidateButton(tb, old);
    InvalidateButton(tb, index);
    return old;
}

void CancelPress(Toolbar& tb) {
    if (!tb.press.active()) return;
    int i = tb.pressed;
    tb.pressed = -1;
    tb.press.cancel();
    if (i >= 0 && i < static_cast<int>(tb.buttons.size())) ShowPressed(tb, i, false);
}

LRESULT ToolbarMouseMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_CAPTURECHANGED carries a window handle in lParam rather than a position, so it is not
    // relayed as a mouse event.
    if (msg != WM_CAPTURECHANGED) RelayToToolbarTooltip(tb, msg, wParam, lParam);
    POINT pt = PointOf(lParam);
    switch (msg) {
    case WM_MOUSEMOVE:
        if (tb.press.active()) {
            // While a press is active the hot item stays as it is; only the pressed look follows
            // the mouse in and out of the button.
            if (tb.press.move(pt)) ShowPressed(tb, tb.pressed, tb.press.pressed());
            return 0;
        }
        ArmLeave(tb);
        SetHotItem(tb, HotCandidate(tb, pt));
        return 0;
    case WM_MOUSELEAVE:
        tb.leaveArmed = false;
        if (!tb.press.active()) SetHotItem(tb, -1);
        return 0;
    case WM_LBUTTONDOWN:
    // A double-click replaces the second button-down of a fast pair, so it must press the button
    // too.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(tb, pt);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(tb, pt);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; only losing it to another window cancels the
        // press.
        if (reinterpret_cast<HWND>(lParam) != tb.hwnd) CancelPress(tb);
        return 0;
    default:
        return DefWindowProcA(tb.hwnd, msg, wParam, lParam);
    }
}

} // namespace pl::comctl
