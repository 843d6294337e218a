// What the standard controls share: per-window state kept beside the window, notifications to
// the parent, the parent's colours, the control's font, and a few text helpers.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace pl::user {

// The state object of each window of one control class. The window procedure holds a shared
// reference for the length of a message, so a window destroyed by a notification it sent does
// not pull its state away underneath it.
template <class T> class ControlStore {
public:
    std::shared_ptr<T> get(HWND hwnd) const {
        auto it = map_.find(hwnd);
        return it == map_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> create(HWND hwnd) {
        auto st = std::make_shared<T>();
        map_[hwnd] = st;
        return st;
    }
    void destroy(HWND hwnd) { map_.erase(hwnd); }

private:
    std::map<HWND, std::shared_ptr<T>> map_;
};

inline int ControlId(HWND hwnd) { return static_cast<int>(static_cast<WORD>(GetDlgCtrlID(hwnd))); }

// WM_COMMAND with a notification code to the parent (the owner of a pop-up list).
inline void NotifyParent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(ControlId(hwnd), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Asks the parent for the control's colours (WM_CTLCOLOR...); the default procedure answers when
// the parent gives no brush.
inline HBRUSH ControlColors(HWND hwnd, HDC dc, UINT msg) {
    HWND parent = GetParent(hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcA(parent ? parent : hwnd, msg,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(hwnd)));
    return brush;
}

inline HFONT FontOrDefault(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Registers a global control class with the given window procedure, class styles and cursor.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor = IDC_ARROW);

// The line height of `font` (the default GUI font when null); `fallback` when it cannot be measured.
int FontHeight(HFONT font, int fallback);

inline std::string WindowText(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return s;
}

// Copies text into a caller's buffer of `max` bytes with a terminator; returns the bytes copied.
int CopyOut(const std::string& text, char* buffer, int max);

// The mnemonic of a caption: the letter after a single '&', upper-cased; 0 when there is none.
unsigned MnemonicOf(const std::string& text);

// Compares without case as the list and combo boxes sort (ASCII letters folded).
int CompareNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// Registration of each class (one per file); RegisterStandardClasses runs them all.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterDialogClass();
void InstallScrollBarHooks();

} // namespace pl::user
