// The "Button" class: push and default push buttons, check boxes, radio buttons (auto too),
// group boxes and owner-drawn buttons, in the classic three-dimensional look.
#include <algorithm>

#include "platform/win/dialog.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/press_tracker.h"

namespace pl::user {

namespace {

// Draws and runs the "Button" window class, with one Button record per window in a ControlStore.
// ButtonProc turns mouse, keyboard and BM_ messages into changes of check, pushed and focus;
// SetPushed and SetCheck repaint at once through Paint, which picks a painter from the style bits.
// A completed press, by mouse, space or BM_CLICK, ends in Click, which updates the automatic types
// and then notifies the parent. The record is created in WM_NCCREATE and dropped in WM_NCDESTROY;
// without one, messages go to DefWindowProcA.
struct Button {
    UINT check = BST_UNCHECKED;
    bool pushed = false; // BST_PUSHED: held down by mouse, space or BM_SETSTATE
    bool focus = false;
    // Set when the space key goes down here, so that a release whose press went to another window
    // does not click.
    bool spaceDown = false;
    HFONT font = nullptr;
    PressTracker press;
};

ControlStore<Button>& Buttons() {
    static ControlStore<Button> store;
    return store;
}

// The type is a number in the masked bits, not a set of flags, so it must be compared with ==.
LONG Kind(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK; }
bool IsCheck(LONG k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool IsRadio(LONG k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

void DrawCaption(HDC dc, const std::string& text, RECT r, UINT format, bool enabled) {
    // A disabled caption is drawn twice, in the highlight colour one pixel right and down and then
    // in grey over it, which looks engraved. An enabled one uses the text colour already set in
    // the DC.
    if (!enabled) {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), -1, &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTextA(dc, text.c_str(), -1, &r, format);
}

void PaintOwnerDraw(HWND hwnd, Button& b, HDC dc, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(ControlId(hwnd));
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = (b.pushed ? ODS_SELECTED : 0) | (b.focus ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void PaintPush(HWND hwnd, Button& b, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORBTN);
    if (bg) FillRect(dc, &r, bg);
    bool def = Kind(hwnd) == BS_DEFPUSHBUTTON;
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The default button's frame takes one pixel on each side; face, caption and focus rectangle
    // are then laid out inside the smaller rectangle.
    if (def) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (b.pushed && def) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT face = r;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (b.pushed ? DFCS_PUSHED : 0));
    }
    RECT text = r;
    InflateRect(&text, -3, -3);
    if (b.pushed) OffsetRect(&text, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(b.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // DT_VCENTER works only together with DT_SINGLELINE, so the wrapped format leaves both out.
    if (GetWindowLongA(hwnd, GWL_STYLE) & BS_MULTILINE) format = DT_CENTER | DT_WORDBREAK;
    DrawCaption(dc, WindowText(hwnd), text, format, enabled);
    SelectObject(dc, oldFont);
    if (b.focus) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        DrawFocusRect(dc, &f);
    }
}

void PaintCheckOrRadio(HWND hwnd, Button& b, HDC dc, bool radio) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    if (bg) FillRect(dc, &r, bg);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    bool leftText = (GetWindowLongA(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
    const int box = 13;
    // Centres the 13-pixel box: in a client area 20 pixels high, top is (20 - 13) / 2 = 3 and the
    // box covers rows 3 to 15.
    int top = r.top + (r.bottom - r.top - box) / 2;
    RECT boxRect = leftText ? RECT{r.right - box, top, r.right, top + box} : RECT{r.left, top, r.left + box, top + box};
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (b.check == BST_CHECKED) state |= DFCS_CHECKED;
    if (b.check == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (b.pushed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &boxRect, DFC_BUTTON, state);
    RECT text = leftText ? RECT{r.left, r.top, r.right - box - 4, r.bottom} : RECT{r.left + box + 4, r.top, r.right, r.bottom};
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(b.font));
    SetBkMode(dc, TRANSPARENT);
    std::string caption = WindowText(hwnd);
    DrawCaption(dc, caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    if (b.focus && !caption.empty()) {
        RECT measure = text;
        DrawTextA(dc, caption.c_str(), -1, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int h = measure.bottom - measure.top;
        // The rectangle goes one pixel outside the centred text: in a text area 20 pixels high
        // with h = 13, top is 3 - 1 = 2 and bottom 2 + 15 = 17. The right and bottom edges are
        // held inside the client area.
        RECT f{text.left - 1, text.top + (text.bottom - text.top - h) / 2 - 1, std::min(measure.right + 1, r.right), 0};
        f.bottom = std::min(f.top + h + 2, r.bottom);
        DrawFocusRect(dc, &f);
    }
    SelectObject(dc, oldFont);
}

void PaintGroupBox(HWND hwnd, Button& b, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(b.font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = r;
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption: 16-pixel text puts it 8 pixels down.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::string caption = WindowText(hwnd);
    if (!caption.empty()) {
        RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
        RECT measure = text;
        DrawTextA(dc, caption.c_str(), -1, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        RECT back{text.left - 2, text.top, std::min(measure.right + 2, text.right), text.bottom};
        // Breaks the etched line behind the caption, so it has to come after DrawEdge and before
        // the text.
        if (bg) FillRect(dc, &back, bg);
        SetBkMode(dc, TRANSPARENT);
        DrawCaption(dc, caption, text, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(hwnd) != FALSE);
    }
    SelectObject(dc, oldFont);
}

void Paint(HWND hwnd, Button& b, HDC dc, UINT action) {
    LONG k = Kind(hwnd);
    if (k == BS_OWNERDRAW)
        PaintOwnerDraw(hwnd, b, dc, action);
    else if (k == BS_GROUPBOX)
        PaintGroupBox(hwnd, b, dc);
    else if (IsCheck(k))
        PaintCheckOrRadio(hwnd, b, dc, false);
    else if (IsRadio(k))
        PaintCheckOrRadio(hwnd, b, dc, true);
    else
        PaintPush(hwnd, b, dc);
}

// Repaints at once when the state changes, as the owner of an owner-drawn button expects.
void Repaint(HWND hwnd, Button& b, UINT action) {
    // A hidden button keeps its new state and shows it at the next WM_PAINT.
    if (!IsWindowVisible(hwnd)) return;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    Paint(hwnd, b, dc, action);
    ReleaseDC(hwnd, dc);
}

// Does nothing when the state is unchanged, so repeated mouse moves cause no redraw and no extra
// WM_DRAWITEM.
void SetPushed(HWND hwnd, Button& b, bool pushed) {
    if (b.pushed == pushed) return;
    b.pushed = pushed;
    Repaint(hwnd, b, ODA_SELECT);
}

void SetCheck(HWND hwnd, Button& b, UINT check) {
    if (b.check == check) return;
    b.check = check;
    Repaint(hwnd, b, ODA_SELECT);
}

void Click(HWND hwnd, Button& b) {
    LONG k = Kind(hwnd);
    if (k == BS_AUTOCHECKBOX) SetCheck(hwnd, b, b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    // Steps through 0, 1 and 2 (unchecked, checked, indeterminate) and from 2 back to 0, as (2 +
    // 1) % 3 is 0.
    if (k == BS_AUTO3STATE) SetCheck(hwnd, b, (b.check + 1) % 3);
    if (k == BS_AUTORADIOBUTTON) {
        HWND parent = GetParent(hwnd);
        SetCheck(hwnd, b, BST_CHECKED);
        // Walks the dialog group until it comes back to hwnd or gets null. The WM_GETDLGCODE test
        // leaves push buttons and check boxes in the group alone, and BM_SETCHECK clears the other
        // radio buttons without reporting a click for them.
        for (HWND o = GetNextDlgGroupItem(parent, hwnd, FALSE); o && o != hwnd;
             o = GetNextDlgGroupItem(parent, o, FALSE))
            if (SendMessageA(o, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(o, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // Sent last, so a parent that asks for the check state in its handler gets the new one.
    NotifyParent(hwnd, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The shared pointer keeps the record alive until the handler returns, even if a notification
    // destroys the window and WM_NCDESTROY removes the record from the store.
    std::shared_ptr<Button> st = Buttons().get(hwnd);
    if (!st && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE:
        Buttons().create(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY: Buttons().destroy(hwnd); return 0;
    case WM_GETDLGCODE: {
        LONG k = Kind(hwnd);
        if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (k == BS_PUSHBUTTON || k == BS_PUSHBOX || k == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (IsRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (k == BS_GROUPBOX) return DLGC_STATIC;
        return DLGC_BUTTON;
    }
    case WM_NCHITTEST:
        // Lets mouse input pass through a group box to the sibling controls that it surrounds.
        if (Kind(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, dc, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
        st->focus = true;
        Repaint(hwnd, *st, ODA_FOCUS);
        if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focus = false;
        // Losing the focus drops a half-finished press of either kind, so a later key or button
        // release does not click. pushed is cleared directly because the one Repaint below shows
        // both changes.
        st->spaceDown = false;
        if (st->press.active()) st->press.cancel();
        st->pushed = false;
        Repaint(hwnd, *st, ODA_FOCUS);
        if (IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY)) NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK: {
        LONG k = Kind(hwnd);
        // A radio button reports the double click and stops; the other types go on to
        // WM_LBUTTONDOWN, so a fast second click counts as another press.
        if (IsRadio(k) || k == BS_OWNERDRAW || (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY)) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            if (!IsWindow(hwnd)) return 0;
            if (IsRadio(k)) return 0;
        }
        [[fallthrough]];
    }
    case WM_LBUTTONDOWN: {
        if (Kind(hwnd) == BS_GROUPBOX) return 0;
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // The focus change runs handlers of other windows, and one of them may destroy this
        // button.
        if (!IsWindow(hwnd)) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        st->press.begin(hwnd, r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetPushed(hwnd, *st, st->press.pressed());
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->press.active() && st->press.move(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            SetPushed(hwnd, *st, st->press.pressed());
        return 0;
    case WM_LBUTTONUP: {
        if (!st->press.active()) return 0;
        bool click = st->press.end(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetPushed(hwnd, *st, false);
        if (click) Click(hwnd, *st);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (st->press.active() && reinterpret_cast<HWND>(lParam) != hwnd) {
            st->press.cancel();
            SetPushed(hwnd, *st, false);
        }
        return 0;
    case WM_CANCELMODE:
        if (st->press.active()) st->press.cancel();
        SetPushed(hwnd, *st, false);
        return 0;
    case WM_KEYDOWN:
        // Bit 30 is set on auto-repeat, so a held space key starts just one press.
        if (wParam == VK_SPACE && !(lParam & (1 << 30))) {
            st->spaceDown = true;
            SetPushed(hwnd, *st, true);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && st->spaceDown) {
            st->spaceDown = false;
            SetPushed(hwnd, *st, false);
            Click(hwnd, *st);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CHAR: return 0;
    case BM_GETCHECK: return st->check;
    case BM_SETCHECK: {
        LONG k = Kind(hwnd);
        UINT check = static_cast<UINT>(wParam);
        // Values above 2 count as checked, and so does the indeterminate value for types other
        // than the three-state ones.
        if (check > BST_INDETERMINATE) check = BST_CHECKED;
        if (check == BST_INDETERMINATE && k != BS_3STATE && k != BS_AUTO3STATE) check = BST_CHECKED;
        if (IsCheck(k) || IsRadio(k)) SetCheck(hwnd, *st, check);
        return 0;
    }
    case BM_GETSTATE:
        return static_cast<LRESULT>(st->check | (st->pushed ? BST_PUSHED : 0) | (st->focus ? BST_FOCUS : 0));
    case BM_SETSTATE: SetPushed(hwnd, *st, wParam != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        // Replaces the low 16 bits, where the button styles live, and keeps the general window
        // styles above them: 0x50010000 with a wParam of 1 gives 0x50010001.
        DWORD next = (style & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (next != style) SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(next));
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (!IsWindowEnabled(hwnd)) return 0;
        SetPushed(hwnd, *st, true);
        SetPushed(hwnd, *st, false);
        Click(hwnd, *st);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterButtonClass() {
    // WM_LBUTTONDBLCLK arrives only with CS_DBLCLKS. CS_HREDRAW and CS_VREDRAW repaint the whole
    // button on a resize, as its layout depends on the client size.
    RegisterControlClass("Button", ButtonProc,
                         CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC);
}

} // namespace pl::user
