// Position, size, z-order and show state of windows; coordinate conversion.
#include <algorithm>

#include "platform/win/core/wm_state.h"

namespace pl::core {

// Asks the window through WM_NCCALCSIZE how much of its rectangle is client area, and stores the
// answer relative to the window's corner. For a rect of (100,50,300,200) and an answer of
// (104,73,296,196), client becomes (4,23,196,146).
void RecalcClientRect(HWND hwnd, const RECT*) {
    Window* w = Win(hwnd);
    if (!w) return;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = w->rect;
    params.rgrc[1] = w->rect;
    params.rgrc[2] = w->rect;
    SendTo(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = Win(hwnd))) return;
    RECT c = params.rgrc[0];
    c.left -= w->rect.left;
    c.right -= w->rect.left;
    c.top -= w->rect.top;
    c.bottom -= w->rect.top;
    // A window smaller than its frame could get a negative client size; it is held at zero.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    w->client = c;
}

} // namespace pl::core

using namespace pl::core;

namespace {

// Internal flags of WM_WINDOWPOSCHANGED telling the default handler what to report.
constexpr UINT kNoClientSize = 0x0800;
// Set when the client origin stayed at the same screen position; DefaultWindowPosChanged then
// sends no WM_MOVE.
constexpr UINT kNoClientMove = 0x1000;

// Moves w within its sibling list, which runs from highest to lowest, and tells whether its place
// changed. An unknown `after` puts it on top.
bool ReorderSibling(Window& w, HWND after) {
    std::vector<HWND>& list = SiblingList(w);
    auto it = std::find(list.begin(), list.end(), w.handle);
    if (it == list.end()) return false;
    size_t oldIndex = static_cast<size_t>(it - list.begin());
    list.erase(it);
    size_t index = 0;
    if (after == HWND_BOTTOM) {
        index = list.size();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        index = 0;
    } else {
        auto pos = std::find(list.begin(), list.end(), after);
        // The position is taken after w was removed. In A, B, C, moving A behind B gives index 1
        // against the old 0, a change; moving B behind A gives 1 against 1, no change.
        index = pos == list.end() ? 0 : static_cast<size_t>(pos - list.begin()) + 1;
    }
    list.insert(list.begin() + static_cast<long>(index), w.handle);
    return index != oldIndex;
}

// Gives the area in the same coordinates as w.rect: the parent's client area for a child, the
// screen for a top-level window.
RECT ParentClientArea(const Window& w) {
    if (Window* p = Win(w.parent))
        return RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    return RECT{0, 0, S().screen.width, S().screen.height};
}

// Saves the rectangle to restore to. A window already minimised or maximised is skipped, so going
// from one state to the other keeps the earlier normal place.
void RememberNormalRect(Window& w) {
    if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w.normalRect = w.rect;
        w.hasNormalRect = true;
    }
}

// Finds a free place for a minimised window, filling rows from the lower left upwards. With an
// area 800 wide and slots 160 wide, a row holds five, so slot 6 is the second place in the second
// row.
RECT MinimizedSlot(const Window& w) {
    RECT area = ParentClientArea(w);
    int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    std::vector<HWND>& siblings = SiblingList(w);
    for (int slot = 0;; ++slot) {
        int perRow = std::max(1, static_cast<int>((area.right - area.left) / cx));
        int x = area.left + (slot % perRow) * cx;
        int y = area.bottom - (slot / perRow + 1) * cy;
        RECT r{x, y, x + cx, y + cy};
        bool taken = false;
        for (HWND s : siblings) {
            Window* o = Win(s);
            // The window itself is skipped, as its minimised bit is already set by the time
            // ShowWindow calls this.
            if (!o || o == &w || !(o->style & WS_MINIMIZE)) continue;
            if (o->rect.left == r.left && o->rect.top == r.top) taken = true;
        }
        // Gives up past slot 1000 and accepts a taken place, so the search always ends.
        if (!taken || slot > 1000) return r;
    }
}

} // namespace

// The central routine for moving, sizing, reordering, showing and hiding. It lets the window
// adjust the request, applies it, marks what has to be repainted, settles activation and finally
// reports the outcome. The rectangle is in the parent's client coordinates for a child and in
// screen coordinates otherwise.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // Showing a visible window or hiding a hidden one is no change, so the flag is dropped before
    // it can cause repainting or activation.
    if (flags & SWP_SHOWWINDOW && (w->style & WS_VISIBLE)) flags &= ~SWP_SHOWWINDOW;
    if (flags & SWP_HIDEWINDOW && !(w->style & WS_VISIBLE)) flags &= ~SWP_HIDEWINDOW;
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    // Fields the caller left out are filled with the present values, so the WM_WINDOWPOSCHANGING
    // handler sees the complete rectangle.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendTo(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = Win(hwnd))) return FALSE;
    }
    // The handler may have edited the flags as well as the numbers; from here on its version
    // counts.
    flags = wp.flags;
    bool topLevel = !(w->style & WS_CHILD);
    // The old state is recorded before anything changes, to know later what was uncovered and what
    // moved.
    bool wasVisible = IsVisibleOnScreen(hwnd);
    RECT oldScreen = WindowRectOnScreen(*w);
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    POINT oldClientOrigin = ClientOriginOnScreen(*w);

    RECT newRect = oldRect;
    if (!(flags & SWP_NOMOVE)) {
        // A move shifts the far edges along to keep the size: (10,10,110,60) moved to (20,30)
        // becomes (20,30,120,80). The size step then builds on the new corner.
        newRect.right = wp.x + (newRect.right - newRect.left);
        newRect.bottom = wp.y + (newRect.bottom - newRect.top);
        newRect.left = wp.x;
        newRect.top = wp.y;
    }
    if (!(flags & SWP_NOSIZE)) {
        newRect.right = newRect.left + std::max(0, wp.cx);
        newRect.bottom = newRect.top + std::max(0, wp.cy);
    }
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    w->rect = newRect;
    // A plain move needs no recalculation, since the client rect is relative to the window.
    // RecalcClientRect reads the new rect, so that had to be stored first.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        RecalcClientRect(hwnd, &oldRect);
        if (!(w = Win(hwnd))) return FALSE;
    }
    bool zChanged = false;
    if (!(flags & SWP_NOZORDER)) zChanged = ReorderSibling(*w, wp.hwndInsertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    bool nowVisible = IsVisibleOnScreen(hwnd);
    bool clientChanged = w->client.left != oldClient.left || w->client.top != oldClient.top ||
                         w->client.right != oldClient.right || w->client.bottom != oldClient.bottom;

    if (!(flags & SWP_NOREDRAW)) {
        // Repaints what the window used to cover. The window itself is left out, as the next block
        // marks it in full if it is still visible.
        if (wasVisible && (moved || sized || !nowVisible || zChanged))
            InvalidateScreenArea(oldScreen, hwnd);
        if (nowVisible) {
            if (moved || sized || (flags & SWP_SHOWWINDOW) || zChanged || !wasVisible) {
                InvalidateWholeWindow(hwnd, true);
            } else if (flags & SWP_FRAMECHANGED) {
                // When only the frame changed, it alone is repainted, unless the new frame also
                // shifted or resized the client area.
                w->ncDirty = true;
                if (clientChanged) InvalidateWholeWindow(hwnd, true);
            }
        }
    }

    // Hiding the active window passes activation to its visible owner, else to the topmost visible
    // and enabled window, else to none. This happens even with SWP_NOACTIVATE.
    if (topLevel && (flags & SWP_HIDEWINDOW) && S().active == hwnd) {
        HWND next = nullptr;
        if (Window* o = Win(w->owner); o && (o->style & WS_VISIBLE)) next = w->owner;
        for (HWND top : S().topLevels) {
            if (next) break;
            Window* t = Win(top);
            if (t && top != hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) next = top;
        }
        if (next)
            ActivateTopLevel(next, WA_ACTIVE);
        else {
            S().active = nullptr;
        }
    } else if (topLevel && !(flags & SWP_NOACTIVATE) && nowVisible &&
               ((flags & SWP_SHOWWINDOW) || !(flags & SWP_NOZORDER))) {
        ActivateTopLevel(hwnd, WA_ACTIVE);
    }
    // Activation can run handlers that destroy the window; the change itself was made, so the
    // result is still TRUE.
    if (!(w = Win(hwnd))) return TRUE;

    // Reports where the window really is now, which may differ from the request after the handlers
    // have run.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    POINT newOrigin = ClientOriginOnScreen(*w);
    bool clientSized = (w->client.right - w->client.left) != (oldClient.right - oldClient.left) ||
                       (w->client.bottom - w->client.top) != (oldClient.bottom - oldClient.top);
    // The report keeps the caller's flags: a size asked for counts as a size change even when
    // it equals the old one (a combo box sets its field's height on exactly that).
    wp.flags = flags & ~(kNoClientSize | kNoClientMove);
    if (!clientSized) wp.flags |= kNoClientSize;
    // Compares screen positions, so a frame that got thicker counts as a client move even if the
    // window stayed put.
    if (newOrigin.x == oldClientOrigin.x && newOrigin.y == oldClientOrigin.y)
        wp.flags |= kNoClientMove;
    SendTo(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

namespace pl::core {

// The default handling of WM_WINDOWPOSCHANGED: report the client's new size and place.
void DefaultWindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
    Window* w = Win(hwnd);
    if (!w || !wp) return;
    // The move is reported before the size, and each is left out if its internal flag says nothing
    // changed.
    if (!(wp->flags & kNoClientMove)) {
        SendTo(hwnd, WM_MOVE, 0,
               MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (!(w = Win(hwnd))) return;
    }
    if (!(wp->flags & kNoClientSize)) {
        // Taken from the style bits, which is why ShowWindow sets them before it calls
        // SetWindowPos.
        WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        SendTo(hwnd, WM_SIZE, type,
               MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    }
}

} // namespace pl::core

// The null sibling has no effect, because SWP_NOZORDER keeps the order.
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Neither order nor activation is suppressed, so a visible top-level window also becomes active.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before the call, not whether the call worked. The test
// uses the window's own style bit and ignores hidden parents.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool child = (w->style & WS_CHILD) != 0;
    // Used by the plain show at the end: children and the commands listed here appear without
    // being raised or activated.
    UINT activate = (child || cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE ||
                     cmd == SW_SHOWMINNOACTIVE || cmd == SW_MINIMIZE)
                        ? SWP_NOACTIVATE | SWP_NOZORDER
                        : 0;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible) return FALSE;
        SendTo(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A hidden child gives the keyboard focus back to its parent, so keys never go to a window
        // nobody sees.
        if ((w = Win(hwnd)) && (w->style & WS_CHILD) && S().focus &&
            (S().focus == hwnd || IsChild(hwnd, S().focus)))
            SetFocus(w->parent);
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
        if (!wasVisible) SendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Win(hwnd))) return wasVisible;
        // A window already minimised keeps its slot and is merely made visible.
        if (!(w->style & WS_MINIMIZE)) {
            RememberNormalRect(*w);
            // The bit is set before the slot is looked up and the size applied, so WM_SIZE reports
            // the minimised state. The normal rectangle had to be saved before that, while the bit
            // was still clear.
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            RECT slot = MinimizedSlot(*w);
            SetWindowPos(hwnd, nullptr, slot.left, slot.top, slot.right - slot.left,
                         slot.bottom - slot.top,
                         SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return wasVisible;
    }
    case SW_SHOWMAXIMIZED: {
        if (!wasVisible) SendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Win(hwnd))) return wasVisible;
        RememberNormalRect(*w);
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        RECT area = ParentClientArea(*w);
        RECT in = FrameInsets(w->style, w->exStyle, false);
        // The frame lies outside the visible area; the caption and menu stay inside.
        int captionTop = (w->style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
        // With insets of 4 at the sides and bottom and 23 at the top, of which 19 are caption, a
        // 1024 by 768 screen gives (-4,-4,1028,772): the borders fall outside and the caption
        // starts at the top edge.
        RECT r{area.left - in.left, area.top - (in.top - captionTop), area.right + in.right,
               area.bottom + in.bottom};
        // SWP_FRAMECHANGED forces a new client calculation even if the size happens to be the
        // same, because the style bits have changed.
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW | (child ? SWP_NOACTIVATE : 0));
        return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        // A window in its normal state has nothing to restore and falls through to a plain show.
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            if (!wasVisible) SendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
            if (!(w = Win(hwnd))) return wasVisible;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            // Falls back to the present rectangle if no normal one was ever saved.
            RECT r = w->hasNormalRect ? w->normalRect : w->rect;
            SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_FRAMECHANGED | SWP_SHOWWINDOW | (child ? SWP_NOACTIVATE : 0));
            return wasVisible;
        }
        [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    // Commands not listed above are treated as a plain show.
    default:
        if (!wasVisible) {
            SendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
            if (!Win(hwnd)) return wasVisible;
        }
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | activate |
                         (child ? SWP_NOZORDER : 0));
        return wasVisible;
    }
}

BOOL GetWindowRect(HWND hwnd, LPRECT out) {
    Window* w = Win(hwnd);
    if (!w || !out) return FALSE;
    *out = WindowRectOnScreen(*w);
    return TRUE;
}

// The client rectangle always starts at (0,0); its place on the screen comes from ClientToScreen.
BOOL GetClientRect(HWND hwnd, LPRECT out) {
    Window* w = Win(hwnd);
    if (!w || !out) return FALSE;
    *out = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

// Grows a wanted client rectangle by the frame. With insets of 4 at the sides and bottom and 23 at
// the top, (0,0,200,100) becomes (-4,-23,204,104), so the corner may turn negative.
BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
    if (!r) return FALSE;
    RECT in = FrameInsets(style, exStyle, menu != FALSE);
    r->left -= in.left;
    r->top -= in.top;
    r->right += in.right;
    r->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
    Window* w = Win(hwnd);
    if (!w || !pt) return FALSE;
    POINT o = ClientOriginOnScreen(*w);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
    Window* w = Win(hwnd);
    if (!w || !pt) return FALSE;
    POINT o = ClientOriginOnScreen(*w);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

// Shifts points by the distance between two client origins. A handle without a window counts as
// the screen's corner, so null converts from or to screen coordinates. From (100,50) to (30,20)
// each point moves by (70,30).
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (Window* w = Win(from)) a = ClientOriginOnScreen(*w);
    if (Window* w = Win(to)) b = ClientOriginOnScreen(*w);
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // The shift is packed with x in the low and y in the high word; negative values keep their low
    // 16 bits.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
    Window* w = Win(hwnd);
    if (!w || !wp) return FALSE;
    wp->length = sizeof(WINDOWPLACEMENT);
    wp->flags = 0;
    // Hidden takes precedence, so a minimised window that is hidden reports SW_HIDE.
    wp->showCmd = !(w->style & WS_VISIBLE)     ? SW_HIDE
                  : (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                  : (w->style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                                               : SW_SHOWNORMAL;
    wp->ptMinPosition = POINT{-1, -1};
    wp->ptMaxPosition = POINT{-1, -1};
    // For a minimised or maximised window this is the rectangle it would return to, not the one it
    // has now.
    wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) && w->hasNormalRect
                               ? w->normalRect
                               : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    Window* w = Win(hwnd);
    if (!w || !wp) return FALSE;
    const RECT& r = wp->rcNormalPosition;
    // A minimised or maximised window does not move now: the rectangle is stored and takes effect
    // when ShowWindow restores it. A normal window moves at once, and the show command is applied
    // afterwards in both cases.
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->normalRect = r;
        w->hasNormalRect = true;
    } else {
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd, static_cast<int>(wp->showCmd));
    return TRUE;
}
