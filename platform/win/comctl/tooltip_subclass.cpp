// TTF_SUBCLASS: the tooltip takes the tool window's procedure and sees its mouse messages
// itself, so the window need not relay them. Several tooltips may share one tool window.
#include <algorithm>
#include <map>

#include "platform/win/comctl/tooltip_state.h"

namespace pl::comctl {

namespace {

struct Subclass {
    WNDPROC previous = nullptr;
    std::vector<HWND> tooltips;
};

std::map<HWND, Subclass>& Subclasses() {
    static std::map<HWND, Subclass> map;
    return map;
}

bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE;
}

LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Subclasses().find(hwnd);
    if (it == Subclasses().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    WNDPROC previous = it->second.previous;
    if (IsMouseMessage(msg)) {
        std::vector<HWND> tips = it->second.tooltips; // a relay may change the list
        MSG m{hwnd, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        m.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (msg != WM_MOUSEWHEEL && msg != WM_MOUSEHWHEEL) ClientToScreen(hwnd, &m.pt);
        for (HWND tip : tips)
            if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    if (msg == WM_NCDESTROY) {
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == RelayProc)
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Subclasses().erase(hwnd);
    }
    return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

} // namespace

void SubclassToolWindow(HWND tool, HWND tooltip) {
    if (!IsWindow(tool)) return;
    auto it = Subclasses().find(tool);
    if (it != Subclasses().end()) {
        auto& tips = it->second.tooltips;
        if (std::find(tips.begin(), tips.end(), tooltip) == tips.end()) tips.push_back(tooltip);
        return;
    }
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RelayProc)));
    if (!previous) return;
    Subclasses()[tool] = Subclass{previous, {tooltip}};
}

void ReleaseToolWindow(HWND tool, HWND tooltip) {
    auto it = Subclasses().find(tool);
    if (it == Subclasses().end()) return;
    auto& tips = it->second.tooltips;
    tips.erase(std::remove(tips.begin(), tips.end(), tooltip), tips.end());
    if (!tips.empty()) return;
    // Someone may have subclassed the window after us; then our procedure stays in the chain,
    // passing everything through, until the window goes.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(tool, GWLP_WNDPROC)) == RelayProc) {
        SetWindowLongPtrA(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        Subclasses().erase(it);
    }
}

} // namespace pl::comctl
