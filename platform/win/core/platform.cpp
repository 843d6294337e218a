// Starting and stopping the window manager on a back-end; the screen's size.
#include "platform/win/core/wm_state.h"
#include "platform/win/comctl.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/richedit.h"
#include "platform/win/menu_track.h"
#include "platform/win/runtime.h"

namespace pl {

using namespace pl::core;

// Brings the window manager up on a back-end, tears it down again and adapts it to a new screen
// size, all through the one shared State. InitPlatform has to run before windows are made, since
// CreateWindowExA refuses while the back-end is null or the class is unknown. ShutdownPlatform
// destroys the windows first and drops the back-end last, so handlers that run during teardown
// still find it.
void InitPlatform(Backend* backend) {
    State& s = S();
    s.backend = backend;
    SIZE size = backend ? backend->screenSize() : SIZE{1024, 768};
    s.screen.resize(size.cx, size.cy, GetSysColor(COLOR_BACKGROUND));
    s.screen.trackDirty = true;
    s.screen.dirty.clear();
    s.screen.markDirty(RECT{0, 0, size.cx, size.cy});
    for (int vk : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
        s.keys[vk] = (backend && backend->lockKeyOn(vk)) ? 0x01 : 0x00;
    s.quitPosted = false;
    s.inputEnded = false;
    s.waitsAfterEnd = 0;
    RegisterStandardClasses();
    RegisterMenuClasses();
    RegisterCommonControlClasses();
    RegisterRichEditClass();
}

void ShutdownPlatform() {
    State& s = S();
    // A copy, because DestroyWindow edits topLevels and takes owned windows along; a handle later
    // in the copy may already be dead.
    std::vector<HWND> tops = s.topLevels;
    for (HWND h : tops)
        if (Win(h)) DestroyWindow(h);
    s.queue.clear();
    s.timers.clear();
    s.focus = s.active = s.capture = nullptr;
    s.trackLeave = nullptr;
    s.quitPosted = false;
    s.inputEnded = false;
    s.waitsAfterEnd = 0;
    s.backend = nullptr;
}

void ResizeScreen(int width, int height) {
    State& s = S();
    // An empty or unchanged size leaves the surface and the windows untouched.
    if (width <= 0 || height <= 0 || (width == s.screen.width && height == s.screen.height)) return;
    s.screen.resize(width, height, GetSysColor(COLOR_BACKGROUND));
    s.screen.dirty.clear();
    s.screen.markDirty(RECT{0, 0, width, height});
    std::vector<HWND> tops = s.topLevels;
    for (HWND h : tops) {
        Window* w = Win(h);
        if (w && (w->style & WS_MAXIMIZE)) {
            w->style &= ~WS_MAXIMIZE; // re-maximise to the new screen
            ShowWindow(h, SW_SHOWMAXIMIZED);
        }
    }
    InvalidateRect(nullptr, nullptr, TRUE);
}

} // namespace pl
