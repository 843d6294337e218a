// Keyboard navigation in dialogs: IsDialogMessage with Tab, arrows within a group, Enter for the
// default button, Esc for IDCANCEL and mnemonics; the tab and group orders.
#include <cctype>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/dialog_internal.h"

namespace pl::user {

namespace {

// The direct children in z-order, which serves as tab order, group order and mnemonic search
// order. Grandchildren are not in the list, so callers first map a nested handle with DirectChild.
std::vector<HWND> Controls(HWND hDlg) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }

bool Usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

// The child of hDlg that holds hwnd (hwnd itself, or the ancestor below the dialog).
HWND DirectChild(HWND hDlg, HWND hwnd) {
    while (hwnd && GetParent(hwnd) != hDlg) hwnd = GetParent(hwnd);
    // Null when the walk runs off the top without meeting hDlg, as it does for hDlg itself; such a
    // result matches no entry of Controls.
    return hwnd;
}

// Style bits below BS_TYPEMASK mean a button kind only for the "Button" class, so the class is
// checked first. The kind is a number within the mask and not a flag, hence the comparison for
// equality.
bool IsButtonKind(HWND h, LONG kind) {
    char name[16];
    if (!GetClassNameA(h, name, sizeof name) || CompareNoCase(name, "Button") != 0) return false;
    return static_cast<LONG>(StyleOf(h) & BS_TYPEMASK) == kind;
}

// Gives a control what its mnemonic means: a label hands the focus on to the next control, a
// push button is pressed, a check box or radio button gets the focus and is clicked.
void ActivateMnemonic(HWND hDlg, HWND ctl) {
    LRESULT code = SendMessageA(ctl, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_STATIC) || IsButtonKind(ctl, BS_GROUPBOX)) {
        std::vector<HWND> list = Controls(hDlg);
        bool after = false;
        for (HWND c : list) {
            if (c == ctl) {
                after = true;
                continue;
            }
            if (!after || !Usable(c)) continue;
            LRESULT cc = SendMessageA(c, WM_GETDLGCODE, 0, 0);
            // A further label or group box cannot take the focus either, so the search goes on
            // past it.
            if ((cc & DLGC_STATIC) || IsButtonKind(c, BS_GROUPBOX)) continue;
            DialogSetFocus(hDlg, c);
            return;
        }
        // The search does not wrap: a label with no usable control after it moves nothing, yet
        // Mnemonic still reports the key as used.
        return;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        SendMessageA(ctl, BM_CLICK, 0, 0);
        return;
    }
    DialogSetFocus(hDlg, ctl);
    // Push buttons have returned above, so this click reaches only check boxes, radio buttons and
    // the like, after they have the focus.
    if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) SendMessageA(ctl, BM_CLICK, 0, 0);
}

// Finds the control whose caption has the mnemonic, starting after the focus and wrapping.
bool Mnemonic(HWND hDlg, unsigned ch) {
    unsigned want = static_cast<unsigned>(std::toupper(static_cast<int>(ch & 0xFF)));
    // Only ASCII characters can be mnemonics here, and zero is turned away before it is compared
    // with any caption.
    if (ch > 0x7F || !want) return false;
    std::vector<HWND> list = Controls(hDlg);
    if (list.empty()) return false;
    HWND focus = DirectChild(hDlg, GetFocus());
    // The focused control is tried last. With 4 controls and the focus on index 3, start is 4 and
    // the modulo below visits 0, 1, 2, 3. Without a focused child the search begins at index 0.
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == focus) start = i + 1;
    for (size_t k = 0; k < list.size(); ++k) {
        HWND c = list[(start + k) % list.size()];
        if (!Usable(c)) continue;
        LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
        // With SS_NOPREFIX a label shows "&" as plain text, so its caption holds no mnemonic. The
        // bit is tested only for static controls, because other classes give the same style bit
        // other meanings.
        if ((code & DLGC_STATIC) && (StyleOf(c) & SS_NOPREFIX)) continue;
        // Controls such as edit fields report none of these codes, so their content is not
        // mistaken for a caption.
        bool captioned = (code & (DLGC_STATIC | DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0;
        if (!captioned) continue;
        if (MnemonicOf(WindowText(c)) != want) continue;
        ActivateMnemonic(hDlg, c);
        return true;
    }
    return false;
}

// A focused push button wins over the default button. If it is disabled, Enter does nothing and
// does not fall through to the default.
void PressEnter(HWND hDlg) {
    HWND focus = GetFocus();
    if (focus && IsChild(hDlg, focus)) {
        LRESULT code = SendMessageA(focus, WM_GETDLGCODE, 0, 0);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (IsWindowEnabled(focus)) PressDialogButton(hDlg, ControlId(focus));
            return;
        }
    }
    // An id of 0 stands for "no default button"; IDOK is then pressed instead.
    int id = DefaultButtonId(hDlg);
    PressDialogButton(hDlg, id ? id : IDOK);
}

} // namespace

} // namespace pl::user

using namespace pl::user;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous) {
    std::vector<HWND> list = Controls(hDlg);
    if (list.empty()) return nullptr;
    hCtl = hCtl ? DirectChild(hDlg, hCtl) : nullptr;
    size_t n = list.size();
    size_t at = n; // "before the first" (or "after the last" going back)
    for (size_t i = 0; i < n; ++i)
        if (list[i] == hCtl) at = i;
    // k runs up to n, so hCtl itself is the last candidate. With n = 5 and at = 1, going back
    // visits 0, 4, 3, 2, 1; with at == n it visits 4, 3, 2, 1, 0.
    for (size_t k = 1; k <= n; ++k) {
        size_t i;
        if (at == n)
            i = previous ? n - k : k - 1;
        else
            i = previous ? (at + n - k) % n : (at + k) % n;
        HWND c = list[i];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    // With no usable tab stop the caller gets its own control back, as a direct child of the
    // dialog, or null if it had none.
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous) {
    std::vector<HWND> list = Controls(hDlg);
    if (list.empty()) return nullptr;
    // Null means the first control. A handle from outside the dialog leaves at on 0 and so ends up
    // in the first group as well.
    hCtl = hCtl ? DirectChild(hDlg, hCtl) : list.front();
    size_t n = list.size(), at = 0;
    for (size_t i = 0; i < n; ++i)
        if (list[i] == hCtl) at = i;
    // The group: from the nearest WS_GROUP control at or before hCtl to the next one.
    size_t first = at;
    while (first > 0 && !(StyleOf(list[first]) & WS_GROUP)) --first;
    size_t last = at;
    while (last + 1 < n && !(StyleOf(list[last + 1]) & WS_GROUP)) ++last;
    size_t size = last - first + 1;
    for (size_t k = 1; k <= size; ++k) {
        // The offset wraps within the group. With WS_GROUP on indexes 0 and 3, at = 0 gives first
        // = 0, last = 2 and size = 3; going back, k = 1 yields (0 + 3 - 1) % 3 = 2.
        size_t off = previous ? (at - first + size - k) % size : (at - first + k) % size;
        HWND c = list[first + off];
        if (Usable(c)) return c;
    }
    return hCtl;
}

// TRUE means the message has been dealt with, including dispatching, so the caller's message loop
// must not dispatch it again.
BOOL IsDialogMessageA(HWND hDlg, LPMSG msg) {
    if (!msg || !IsWindow(hDlg)) return FALSE;
    if (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)) return FALSE;
    auto dispatch = [&] {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        return TRUE;
    };
    switch (msg->message) {
    case WM_KEYDOWN: {
        // The message itself goes along in lParam, so a control can answer for this one key; the
        // multi-line edit field does so for Tab, Enter and Esc.
        LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (code & DLGC_WANTALLKEYS) return dispatch();
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return dispatch();
            DialogSetFocus(hDlg, GetNextDlgTabItem(hDlg, GetFocus(), GetKeyState(VK_SHIFT) < 0));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) return dispatch();
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(hDlg, GetFocus(), back);
            // A group with one usable control returns that same control. The comparison keeps it
            // from being focused and clicked again.
            if (next && next != DirectChild(hDlg, GetFocus())) {
                DialogSetFocus(hDlg, next);
                // The selection follows the arrows only for automatic radio buttons; other kinds
                // just receive the focus.
                if ((SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                    IsButtonKind(next, BS_AUTORADIOBUTTON))
                    SendMessageA(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: PressEnter(hDlg); return TRUE;
        case VK_ESCAPE: {
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            // A disabled cancel button swallows Esc. A dialog without such a button still gets the
            // command, with a null handle in lParam.
            if (cancel && !IsWindowEnabled(cancel)) return TRUE;
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default: return dispatch();
        }
    }
    case WM_CHAR: {
        LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return dispatch();
        // Tab, Enter and Esc act on WM_KEYDOWN, so their characters are dropped here.
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27) return TRUE;
        if (Mnemonic(hDlg, static_cast<unsigned>(msg->wParam))) return TRUE;
        return dispatch();
    }
    // The control's dialog code is not asked here, so Alt with a letter finds a mnemonic even
    // while an edit field has the focus.
    case WM_SYSCHAR:
        if (Mnemonic(hDlg, static_cast<unsigned>(msg->wParam))) return TRUE;
        return dispatch();
    default: return dispatch();
    }
}
