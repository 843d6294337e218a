// Window attributes: the long values, text, properties, enabled and visible state, menus.
#include <algorithm>
#include <cstring>

#include "platform/win/core/wm_state.h"

namespace pl::core {

// A 32-bit value cannot hold a 64-bit procedure address, so the narrow long functions hand out
// small tokens for window procedures; CallWindowProc and SetWindowLong accept them back.
namespace {
// A token is a position in this list, so entries are only appended. Removing or reordering one
// would make tokens already handed out name a different procedure.
std::vector<WNDPROC>& ProcTokens() {
    static std::vector<WNDPROC> tokens;
    return tokens;
}
constexpr uint32_t kProcTokenBase = 0xFFFE0000u;
} // namespace

// The list is searched first, so a procedure gets the same token each time. The third distinct
// procedure has index 2 and gets 0xFFFE0002, which is negative as a LONG.
LONG TokenForProc(WNDPROC proc) {
    auto& tokens = ProcTokens();
    auto it = std::find(tokens.begin(), tokens.end(), proc);
    // Taken before push_back, which may invalidate the iterator. For a new procedure this is the
    // old size, the slot it is about to fill.
    size_t index = static_cast<size_t>(it - tokens.begin());
    if (it == tokens.end()) tokens.push_back(proc);
    return static_cast<LONG>(kProcTokenBase + static_cast<uint32_t>(index));
}

// A value is a token only if it fits in 32 bits and its index has been issued; otherwise it is
// taken as a real address. With three tokens issued, 0xFFFE0002 gives entry 2, while 0xFFFE0003
// passes through unchanged.
WNDPROC ProcFromValue(LONG_PTR value) {
    uintptr_t v = static_cast<uintptr_t>(value) & 0xFFFFFFFFu;
    if (static_cast<uintptr_t>(value) <= 0xFFFFFFFFu && v >= kProcTokenBase &&
        v - kProcTokenBase < ProcTokens().size())
        return ProcTokens()[v - kProcTokenBase];
    return reinterpret_cast<WNDPROC>(value);
}

} // namespace pl::core

using namespace pl::core;

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (index) {
    // Going through LONG sign-extends the style: 0x80000000 comes back as a negative number in a
    // 64-bit result.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_USERDATA: return w->userData;
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    default:
        // A pointer-sized value is read if it fits, otherwise a LONG. In a 64-bit build with 12
        // extra bytes, index 4 reads eight bytes, index 8 reads four and index 9 gives 0. The copy
        // is bytewise because the offset may be unaligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    // Read before anything changes, since every path that finishes returns it. A result of 0 can
    // therefore mean an old value of zero as well as an unknown window.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
        // The handler receives a pointer to ss and may edit styleNew; what it leaves there is what
        // gets stored.
        SendTo(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        // The handler may have destroyed the window, so the pointer is looked up again before it
        // is written through.
        if (!(w = Win(hwnd))) return 0;
        if (index == GWL_STYLE)
            w->style = ss.styleNew;
        else
            w->exStyle = ss.styleNew;
        SendTo(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    case GWL_WNDPROC: w->proc = ProcFromValue(value); break;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_HWNDPARENT:
        // For a child window the value is ignored; its parent changes through SetParent, which
        // also keeps the sibling lists in step.
        if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size())
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        else if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v = static_cast<LONG>(value);
            std::memcpy(w->extra.data() + index, &v, sizeof v);
        }
        break;
    }
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index) {
    // Handled apart from the other indexes because the cast below would cut a 64-bit procedure
    // address in half.
    if (index == GWL_WNDPROC) {
        Window* w = Win(hwnd);
        return w ? TokenForProc(w->proc) : 0;
    }
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    if (index == GWL_WNDPROC) {
        Window* w = Win(hwnd);
        if (!w) return 0;
        LONG old = TokenForProc(w->proc);
        // The step through uint32_t stops sign extension. Token 0xFFFE0002 arrives as -131070;
        // widened directly to 64 bits it would exceed 32 bits, and ProcFromValue would take it for
        // an address.
        w->proc = ProcFromValue(static_cast<LONG_PTR>(static_cast<uint32_t>(value)));
        return old;
    }
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
    if (!buffer || max <= 0 || !Win(hwnd)) return 0;
    // Terminated before the message goes out, so a procedure that writes nothing leaves an empty
    // string. The text is whatever the window procedure answers, not a direct read of the stored
    // text.
    buffer[0] = 0;
    return static_cast<int>(SendTo(hwnd, WM_GETTEXT, static_cast<WPARAM>(max),
                                   reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    if (!Win(hwnd)) return 0;
    return static_cast<int>(SendTo(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!Win(hwnd)) return FALSE;
    return SendTo(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    Window* w = Win(hwnd);
    if (!w || !name) return FALSE;
    // The name is copied into the key, so the caller's string need not outlive the call. An
    // existing property of that name is overwritten and its old handle is not released.
    w->props[name] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
    Window* w = Win(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(name);
    // A property stored as null looks the same as a missing one.
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
    Window* w = Win(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end()) return nullptr;
    // Saved before the erase, which destroys the entry. Only the entry goes; the handle passes
    // back to the caller still open.
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

BOOL IsWindowVisible(HWND hwnd) { return IsVisibleOnScreen(hwnd) ? TRUE : FALSE; }

// Looks at this window's own style bit alone, so a child of a disabled parent still counts as
// enabled.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Win(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// The result is the earlier disabled state, not success: TRUE means the window was disabled before
// the call.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing changes when the state already matches: enable 1 with wasDisabled 0, or 0 with 1. No
    // WM_ENABLE is sent then.
    if (enable == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // Focus is dropped if it is on this window or anywhere among its child windows, whereas
        // capture is released only when this very window holds it.
        if (S().focus && (S().focus == hwnd || IsChild(hwnd, S().focus))) SetFocus(nullptr);
        if (S().capture == hwnd) ReleaseCapture();
    }
    SendTo(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Win(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Win(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = Win(hwnd);
    // A child window reports no menu, whatever its menu field holds.
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = Win(hwnd);
    if (!w || (w->style & WS_CHILD)) return FALSE;
    w->menu = menu;
    // The zero position and size are ignored because of the NOMOVE and NOSIZE flags. The call is
    // made for SWP_FRAMECHANGED, since gaining or losing a menu bar alters the frame. The previous
    // menu is not destroyed.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
