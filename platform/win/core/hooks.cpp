// Window hooks: the creation hook, called for a new window before its first message.
#include <algorithm>
#include <vector>

#include "platform/win/core/wm_state.h"

namespace pl::core {

namespace {

struct Hook {
    uintptr_t id;
    int kind;
    HOOKPROC proc;
};

std::vector<Hook>& Hooks_() {
    static std::vector<Hook> hooks;
    return hooks;
}

uintptr_t g_nextHook = 0x7E000000;

} // namespace

// Calls the creation hooks, the newest first; true when one of them refused the window.
bool CallCreationHooks(HWND hwnd, CREATESTRUCTA* cs) {
    std::vector<Hook> hooks = Hooks_();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->kind != WH_CBT) continue;
        CBT_CREATEWNDA cbt{cs, HWND_TOP};
        if (it->proc(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
            return true;
        if (!Win(hwnd)) return true;
    }
    return false;
}

} // namespace pl::core

using namespace pl::core;

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    if (idHook != WH_CBT || !proc) return nullptr;
    uintptr_t id = ++g_nextHook;
    Hooks_().push_back(Hook{id, idHook, proc});
    return reinterpret_cast<HHOOK>(id);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Hooks_();
    uintptr_t id = reinterpret_cast<uintptr_t>(hook);
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks.end()) return FALSE;
    hooks.erase(it);
    return TRUE;
}

// Each hook here is called by the window manager itself in turn, so passing on does nothing.
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }
