// Window classes: registration and look-up by name or atom (names compare without case).
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/core/wm_state.h"

namespace pl::core {

// Keeps the window classes in one table keyed by lower-case name, and turns a name or an atom into
// that key. Registration stores its own copies of the class structure and its strings. Windows
// reach their class through w->cls, so an icon set by SetClassLongA applies to the class and not
// to one window. An unknown atom gives an empty key, which matches no entry because registration
// refuses empty names.
std::string ClassKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
        for (auto& [key, cls] : S().classes)
            if (cls->atom == atom) return key;
        return std::string();
    }
    std::string key(name);
    // The unsigned char parameter matters: tolower is undefined for the negative values that a
    // signed char gives for bytes above 127.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
    if (!name) return nullptr;
    auto it = S().classes.find(ClassKey(name));
    return it == S().classes.end() ? nullptr : it->second;
}

} // namespace pl::core

using namespace pl::core;

// A class registered without a small icon shows its large one, drawn small.
static HICON SmallIcon(const WNDCLASSEXA& wc) {
    return wc.hIconSm ? wc.hIconSm : wc.hIcon;
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    // The atom test comes before the name is read, since an atom is a small number and not a
    // readable address.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || IS_INTRESOURCE(wc->lpszClassName) ||
        !*wc->lpszClassName)
        return 0;
    std::string key = ClassKey(wc->lpszClassName);
    if (S().classes.count(key)) return 0; // already registered
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    cls->wc.cbSize = sizeof(WNDCLASSEXA);
    // A menu name given as text is copied, so the caller's buffer may go away. A numeric menu id
    // stays in wc, and GetClassInfoExA chooses between the two by whether menuName is empty.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->menuName = wc->lpszMenuName;
        cls->wc.lpszMenuName = nullptr;
    }
    cls->wc.lpszClassName = nullptr;
    cls->global = (wc->style & CS_GLOBALCLASS) != 0;
    cls->atom = S().nextAtom++;
    S().classes[key] = cls;
    return cls->atom;
}

ATOM RegisterClassA(const WNDCLASSA* w) {
    if (!w) return 0;
    // Zeroing leaves hIconSm null, so SmallIcon falls back to the large icon.
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof(ex);
    ex.style = w->style;
    ex.lpfnWndProc = w->lpfnWndProc;
    ex.cbClsExtra = w->cbClsExtra;
    ex.cbWndExtra = w->cbWndExtra;
    ex.hInstance = w->hInstance;
    ex.hIcon = w->hIcon;
    ex.hCursor = w->hCursor;
    ex.hbrBackground = w->hbrBackground;
    ex.lpszMenuName = w->lpszMenuName;
    ex.lpszClassName = w->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
    if (!name) return FALSE;
    return S().classes.erase(ClassKey(name)) ? TRUE : FALSE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR name, LPWNDCLASSEXA out) {
    auto cls = FindClass(name);
    if (!cls || !out) return FALSE;
    *out = cls->wc;
    out->hIconSm = SmallIcon(cls->wc);
    // The returned name pointers lead into the class entry itself, so they must not be used after
    // the class is gone.
    out->lpszClassName = cls->name.c_str();
    out->lpszMenuName = cls->menuName.empty() ? cls->wc.lpszMenuName : cls->menuName.c_str();
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE inst, LPCSTR name, LPWNDCLASSA out) {
    WNDCLASSEXA ex;
    if (!out || !GetClassInfoExA(inst, name, &ex)) return FALSE;
    out->style = ex.style;
    out->lpfnWndProc = ex.lpfnWndProc;
    out->cbClsExtra = ex.cbClsExtra;
    out->cbWndExtra = ex.cbWndExtra;
    out->hInstance = ex.hInstance;
    out->hIcon = ex.hIcon;
    out->hCursor = ex.hCursor;
    out->hbrBackground = ex.hbrBackground;
    out->lpszMenuName = ex.lpszMenuName;
    out->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
    Window* w = Win(hwnd);
    if (!w || !buffer || max <= 0) return 0;
    // One byte is kept for the terminator: a six-letter name with max 5 copies four letters and
    // returns 4.
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), max - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

DWORD GetClassLongA(HWND hwnd, int index) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (index) {
    case GCL_HICONSM: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(SmallIcon(w->cls->wc)));
    case GCL_HICON: return static_cast<DWORD>(reinterpret_cast<uintptr_t>(w->cls->wc.hIcon));
    default: return 0;
    }
}

DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    DWORD old = GetClassLongA(hwnd, index);
    // Going through DWORD stops a negative LONG from spreading its sign into the upper half of a
    // wider handle.
    HICON icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(static_cast<DWORD>(value)));
    if (index == GCL_HICONSM) w->cls->wc.hIconSm = icon;
    if (index == GCL_HICON) w->cls->wc.hIcon = icon;
    return old;
}
