/*
 * Keeps the single window manager state and the lookups built on it. Handles become window objects
 * through a table, and callers test for null when a handle is not found. Screen positions are
 * worked out afresh on each call by climbing the parent chain.
 */
#include "platform/win/core/wm_state.h"
#include "platform/win/runtime.h"

#include <algorithm>

namespace pl::core {

State& S() {
    static State state;
    return state;
}

Window* Win(HWND hwnd) { return S().windows.get(reinterpret_cast<uintptr_t>(hwnd)); }

HWND HandleOf(uintptr_t value) { return reinterpret_cast<HWND>(value); }

NonClientHooks& Hooks() {
    static NonClientHooks hooks;
    return hooks;
}

// Recurses with WindowRectOnScreen until no parent is found. With a parent at 100 whose
// client.left is 4, a child at 10 starts at 114.
POINT ClientOriginOnScreen(const Window& w) {
    RECT r = WindowRectOnScreen(w);
    return POINT{r.left + w.client.left, r.top + w.client.top};
}

RECT WindowRectOnScreen(const Window& w) {
    RECT r = w.rect;
    if (Window* p = Win(w.parent)) {
        POINT o = ClientOriginOnScreen(*p);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

RECT ClientRectOnScreen(const Window& w) {
    POINT o = ClientOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + (w.client.right - w.client.left),
                o.y + (w.client.bottom - w.client.top)};
}

bool IsVisibleOnScreen(HWND hwnd) {
    for (Window* w = Win(hwnd); w; w = Win(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return true;
    }
    // Reached when the window or an ancestor cannot be found, which counts as not visible.
    return false;
}

// Returns the live list, so edits change the z-order itself.
std::vector<HWND>& SiblingList(const Window& w) {
    if (Window* p = Win(w.parent)) return p->children;
    return S().topLevels;
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = Win(hwnd);
    while (w && w->parent && (w->style & WS_CHILD)) w = Win(w->parent);
    return w ? w->handle : nullptr;
}

} // namespace pl::core

namespace pl {

using namespace pl::core;

Backend* CurrentBackend() { return S().backend; }
Surface& ScreenSurface() { return S().screen; }
bool PlatformRunning() { return S().backend != nullptr; }

// Only the pointer is kept, so the name must outlive the scope.
LoopScope::LoopScope(const char* name) { S().loops.push_back(name); }
LoopScope::~LoopScope() {
    if (!S().loops.empty()) S().loops.pop_back();
}
const char* CurrentLoopName() { return S().loops.empty() ? "the main message loop" : S().loops.back(); }

} // namespace pl

size_t pl::SetWindowLimit(size_t limit) {
    return pl::core::S().windows.setLimit(limit);
}

size_t pl::LiveWindowCount() {
    return pl::core::S().windows.size();
}
