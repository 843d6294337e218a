// Translating key messages through an accelerator table into commands.
#include "platform/win/accel.h"
#include "platform/win/user/accel_table.h"
#include "platform/win/window.h"

// Turns a key or character message into one WM_COMMAND sent to hwnd. Entries are tried in table
// order, and the first match ends the search with 1; no match gives 0. Virtual-key entries need a
// key-down message and exactly the stated Shift, Ctrl and Alt keys, while character entries
// compare the character and take Alt from WM_SYSCHAR.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!hwnd || !msg || !IsWindow(hwnd)) return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character) return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : pl::accel::Entries(table)) {
        if (a.fVirt & FVIRTKEY) {
            if (!keyDown || a.key != static_cast<WORD>(msg->wParam)) continue;
            if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (!character || a.key != static_cast<WORD>(msg->wParam)) continue;
            if (((a.fVirt & FALT) != 0) != (msg->message == WM_SYSCHAR)) continue;
        }
        // The high word 1 marks the command as coming from an accelerator.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
