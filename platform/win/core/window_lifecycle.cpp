// Creating and destroying windows, with the platform's message order.
#include <algorithm>

#include "platform/win/core/wm_state.h"

namespace pl::core {

// Builds a window step by step and takes it apart again, sending the messages of each stage.
// CreateWindowExA registers the object in the handle table and links it into its z-order list
// before the first message, so handlers can already use the handle. DestroyWindow first settles
// capture, focus and visibility, then DestroyTree removes the subtree and the owned windows, and
// last a new window is activated. A handler may destroy the window it is called for, so Window
// pointers are looked up again by handle after a message is sent.
std::shared_ptr<WindowClass> FindClass(LPCSTR name);
bool CallCreationHooks(HWND hwnd, CREATESTRUCTA* cs);

namespace {

int g_cascade = 0;

// Replaces only the values given as CW_USEDEFAULT. x decides for y, and cx decides for cy. The
// third cascaded window lands at 52,52 and the ninth is back at 0,0; on a 1024 by 768 screen the
// default size is 768 by 576.
void DefaultPlacement(int& x, int& y, int& cx, int& cy) {
    SIZE screen{S().screen.width, S().screen.height};
    if (x == CW_USEDEFAULT) {
        x = 26 * (g_cascade % 8);
        y = 26 * (g_cascade % 8);
        ++g_cascade;
    }
    if (cx == CW_USEDEFAULT) {
        cx = screen.cx * 3 / 4;
        cy = screen.cy * 3 / 4;
    }
}

void Unlink(Window& w) {
    std::vector<HWND>& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// WM_DESTROY reaches a parent before its children, WM_NCDESTROY after them, so a parent can still
// reach its children in the first and has outlived them in the second.
void DestroyTree(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    SendTo(hwnd, WM_DESTROY, 0, 0);
    if (!(w = Win(hwnd))) return;
    // Copied because each child unlinks itself from this list as it goes.
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* c = Win(child)) {
            // Marked beforehand, so a handler that calls DestroyWindow on this child returns at
            // once instead of starting a second teardown.
            c->destroying = true;
            DestroyTree(child);
        }
    }
    // Windows owned by this one go with it.
    std::vector<HWND> owned;
    // Gathered first and destroyed afterwards, since DestroyWindow changes topLevels during the
    // walk.
    for (HWND top : S().topLevels)
        if (Window* t = Win(top); t && t->owner == hwnd && !t->destroying) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);
    SendTo(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = Win(hwnd))) return;
    ForgetWindow(hwnd);
    S().timers.erase(std::remove_if(S().timers.begin(), S().timers.end(),
                                    [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                     S().timers.end());
    // Unlinking reads the Window, so it must come before the table gives up the object.
    Unlink(*w);
    S().windows.remove(reinterpret_cast<uintptr_t>(hwnd));
}

// Follows parent links only, not owners; the root counts as part of its own subtree.
bool InSubtree(HWND root, HWND hwnd) {
    for (Window* w = Win(hwnd); w; w = Win(w->parent))
        if (w->handle == root) return true;
    return false;
}

} // namespace

// Clears the State fields that name the window and drops its queued messages, so later input or
// dispatch does not meet a dead handle. Messages for other windows keep their order.
void ForgetWindow(HWND hwnd) {
    State& s = S();
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.trackLeave == hwnd) s.trackLeave = nullptr;
    if (s.mouseWindow == hwnd) s.mouseWindow = nullptr;
    if (s.lastClickWindow == hwnd) s.lastClickWindow = nullptr;
    if (s.lockedWindow == hwnd) s.lockedWindow = nullptr;
    if (s.pressedCaptionWindow == hwnd) s.pressedCaptionWindow = nullptr;
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                  s.queue.end());
}

} // namespace pl::core

using namespace pl::core;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int cx, int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = FindClass(className);
    if (!cls || !S().backend) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !Win(parent)) return nullptr;
    if (parent && !child && !Win(parent)) return nullptr;

    auto object = std::make_unique<Window>();
    Window& w = *object;
    w.cls = cls;
    w.proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back until creation has succeeded; ShowWindow at the end does the
    // showing.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.instance = instance;
    w.text = windowName ? windowName : "";
    // One zeroed byte for each byte of cbWndExtra; a negative count gives none.
    w.extra.assign(static_cast<size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
    if (child) {
        w.parent = parent;
        // For a child the menu argument carries the control id.
        w.id = reinterpret_cast<UINT_PTR>(menu);
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    } else {
        // An owner is a top-level window: if a nested control is passed as parent, the window that
        // contains it becomes the owner.
        w.owner = parent ? TopLevelOf(parent) : nullptr;
        w.menu = menu;
        if (!(style & WS_POPUP) || x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
            if (!(style & WS_POPUP)) w.style |= WS_CLIPSIBLINGS;
            DefaultPlacement(x, y, cx, cy);
        }
        if (!(style & (WS_POPUP | WS_CHILD))) w.style |= WS_CAPTION;
    }
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    w.rect = RECT{x, y, x + cx, y + cy};
    // The table owns the object from here on. If it hands out no handle, nothing has been linked
    // yet and there is nothing to undo.
    uintptr_t value = S().windows.add(std::move(object));
    if (!value) return nullptr;
    HWND hwnd = HandleOf(value);
    Window* pw = Win(hwnd);
    pw->handle = hwnd;
    if (child) {
        Win(parent)->children.push_back(hwnd); // new children go below their siblings
    } else {
        S().topLevels.insert(S().topLevels.begin(), hwnd);
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    // Handlers see the style as the caller passed it, WS_VISIBLE included, not the adjusted one
    // stored in the window.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (CallCreationHooks(hwnd, &cs)) {
        // Refused before it had a message: it goes without any.
        if (Window* gone = Win(hwnd)) {
            std::vector<HWND>& list = SiblingList(*gone);
            list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
            S().windows.remove(value);
        }
        return nullptr;
    }
    if (!child) {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = POINT{S().screen.width, S().screen.height};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        SendTo(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (!Win(hwnd)) return nullptr;
    // A zero answer to WM_NCCREATE or -1 to WM_CREATE cancels the creation; the window is already
    // linked, so it goes through the full DestroyWindow.
    if (!SendTo(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Win(hwnd)) return nullptr;
    // The client rectangle has to exist before WM_CREATE, whose handler often lays out children by
    // it.
    RecalcClientRect(hwnd, nullptr);
    if (SendTo(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    pw = Win(hwnd);
    if (!pw) return nullptr;
    pw->created = true;
    int clientW = pw->client.right - pw->client.left;
    int clientH = pw->client.bottom - pw->client.top;
    SendTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientW, clientH));
    if (!(pw = Win(hwnd))) return nullptr;
    // WM_MOVE reports the client corner: a window at left 100 whose client area starts 4 pixels in
    // sends 104.
    SendTo(hwnd, WM_MOVE, 0,
           MAKELPARAM(pw->rect.left + pw->client.left, pw->rect.top + pw->client.top));
    if (!Win(hwnd)) return nullptr;
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendTo(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(pw->id)),
               reinterpret_cast<LPARAM>(hwnd));
    if (!Win(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
        int show = SW_SHOW;
        if (style & WS_MAXIMIZE) show = SW_SHOWMAXIMIZED;
        // Tested last, so minimised wins if both bits are given.
        if (style & WS_MINIMIZE) show = SW_SHOWMINIMIZED;
        if (Win(hwnd)) Win(hwnd)->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        ShowWindow(hwnd, show);
    }
    return Win(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // A repeated call from a handler during the teardown counts as success and does nothing.
    if (w->destroying) return TRUE;
    w->destroying = true;
    State& s = S();
    if (s.capture && InSubtree(hwnd, s.capture)) ReleaseCapture();
    if (s.focus && InSubtree(hwnd, s.focus)) {
        HWND old = s.focus;
        // Cleared before the message, so a WM_KILLFOCUS handler no longer finds the focus on the
        // dying window.
        s.focus = nullptr;
        SendTo(old, WM_KILLFOCUS, 0, 0);
    }
    if ((w = Win(hwnd)) && (w->style & WS_VISIBLE))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (!(w = Win(hwnd))) return TRUE;
    // Both values are read now because DestroyTree frees the Window.
    bool wasActive = s.active == hwnd;
    HWND owner = w->owner;
    if (w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendTo(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(w->id)),
               reinterpret_cast<LPARAM>(hwnd));
    DestroyTree(hwnd);
    // Activation is left alone if another window holds it. Hidden or disabled candidates are
    // passed over, the owner included.
    if (wasActive || !s.active) {
        // Hand activation to the owner, or to the topmost visible top-level window.
        HWND next = nullptr;
        if (Window* o = Win(owner); o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
            next = owner;
        if (!next)
            for (HWND top : s.topLevels)
                if (Window* t = Win(top); t && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) {
                    next = top;
                    break;
                }
        if (next) ActivateTopLevel(next, WA_ACTIVE);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Win(hwnd) ? TRUE : FALSE; }
