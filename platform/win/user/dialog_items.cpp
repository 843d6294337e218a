// Dialog items by id: text, numbers, messages and check states.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/dialog.h"
#include "platform/win/user/control_util.h"

// Reads and writes a dialog's controls by id: each function finds the control with GetDlgItem,
// then sends it a message or uses its window text. No state is kept here; the text and the check
// marks live in the controls. An id without a control gives FALSE or 0 instead of an error.
BOOL SetDlgItemTextA(HWND hDlg, int id, LPCSTR text) {
    HWND c = GetDlgItem(hDlg, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND hDlg, int id, LPSTR buffer, int max) {
    HWND c = GetDlgItem(hDlg, id);
    if (!c) {
        // The caller gets an empty string rather than its buffer's old contents when the control
        // does not exist.
        if (buffer && max > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(c, buffer, max));
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
    // Sixteen bytes hold the longest result, "-2147483648", which takes 12 with its terminator.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(hDlg, id, text);
}

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned) {
    // Stays FALSE through each early return, which is how a caller tells a failed conversion from
    // a real 0.
    if (translated) *translated = FALSE;
    HWND c = GetDlgItem(hDlg, id);
    if (!c) return 0;
    std::string text = pl::user::WindowText(c);
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // A sign is taken only for signed reads; otherwise "-5" stops at the digit test below and
    // fails.
    if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    unsigned long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + static_cast<unsigned>(text[i++] - '0');
        // Tested after each digit, so v stays far below the 64-bit limit however long the text is.
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i != text.size()) return 0;
    // The negative range reaches one further: "-2147483648" passes, "2147483648" is refused when
    // signed.
    if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

LRESULT SendDlgItemMessageA(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(hDlg, id);
    return c ? SendMessageA(c, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND c = GetDlgItem(hDlg, id);
    if (!c) return FALSE;
    SendMessageA(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    HWND c = GetDlgItem(hDlg, id);
    return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

// Both ends of the range are included and ids without a control are skipped. If check lies outside
// the range, every button found is cleared. The result says whether a control was found, not
// whether one was checked.
BOOL CheckRadioButton(HWND hDlg, int first, int last, int check) {
    BOOL any = FALSE;
    for (int id = first; id <= last; ++id) {
        HWND c = GetDlgItem(hDlg, id);
        if (!c) continue;
        any = TRUE;
        SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return any;
}
