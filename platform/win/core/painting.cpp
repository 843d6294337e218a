// Update regions, paint scheduling and device contexts of windows on the one screen surface.
// Windows draw straight onto the screen, clipped to what of them is visible; the back-end is
// shown the rectangles that drawing touched.
#include <algorithm>
#include <map>

#include "platform/win/core/wm_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/gdi/surface_dc.h"
#include "platform/win/gdi/syscolors.h"

namespace pl::core {

// BeginPaint calls this before it sends a message or makes a DC; the counterpart below runs in
// EndPaint, after that DC is deleted.
void CaretBeforePaint(HWND hwnd);
void CaretAfterPaint(HWND hwnd);

namespace {

// Maps a DC to the window it was made for. MakeDC adds the entry, EndPaint and ReleaseDC remove
// it, and WindowFromDC reads it. DCs for the bare screen get no entry.
std::map<HDC, HWND>& DcOwners() {
    static std::map<HDC, HWND> owners;
    return owners;
}

// Marks windows that called BeginPaint; the mark stays until TakeBeganPaint consumes it.
std::map<HWND, bool>& BeganPaint() {
    static std::map<HWND, bool> began;
    return began;
}

// Holds the screen area, in screen coordinates, where the desktop background may have come into
// view. It may include parts under windows, because FillDesktop cuts those out just before it
// fills.
Region& DesktopDirty() {
    static Region r;
    return r;
}

// Climbs from hwnd through its parents, so a lock on one window also covers its descendants. Owner
// links are not followed: an owned top-level window is not locked along with its owner.
bool LockedOut(HWND hwnd) {
    HWND locked = S().lockedWindow;
    if (!locked) return false;
    for (Window* w = Win(hwnd); w; w = Win(w->parent))
        if (w->handle == locked) return true;
    return false;
}

RECT ClientLocal(const Window& w) {
    return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// Sibling lists run from the highest window to the lowest, so the walk stops at w itself: what
// comes before it covers it, what comes after lies below. Hidden siblings take nothing away.
void SubtractVisibleSiblingsAbove(Region& vis, const Window& w) {
    const std::vector<HWND>& list = SiblingList(w);
    for (HWND h : list) {
        if (h == w.handle) break;
        Window* o = Win(h);
        if (o && (o->style & WS_VISIBLE)) vis.subtract(WindowRectOnScreen(*o));
    }
}

// Adds `r` (client coordinates of w) to w's update region, and to its children's where it
// covers them, unless w clips its children.
void InvalidateArea(HWND hwnd, const RECT& r, bool erase, bool frame, bool forceChildren) {
    Window* w = Win(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    // The update region is kept in client coordinates and never grows past the client area here,
    // so callers may pass rectangles that stick out, even with negative corners.
    RECT area = RectIntersection(r, ClientLocal(*w));
    if (!RectEmpty(area)) {
        w->update.unite(area);
        if (erase) w->erase = true;
    }
    if (frame) w->ncDirty = true;
    // Without force, a window that clips its children keeps the damage to itself.
    // InvalidateScreenArea forces the descent, because exposed screen pixels must be redrawn
    // whoever owns them.
    if (!forceChildren && (w->style & WS_CLIPCHILDREN)) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        Window* cw = Win(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        // A child's rect is in its parent's client coordinates, the same space as r, so the two
        // can be intersected directly.
        RECT inChild = RectIntersection(r, cw->rect);
        if (RectEmpty(inChild)) continue;
        // The child's client rect is relative to its own window corner. If r is (10,10,60,60), the
        // child's rect (50,50,150,150) and its client (2,2,98,98), the overlap is (50,50,60,60);
        // 50 is less than 52, so the frame is hit too.
        bool touchesFrame = inChild.left < cw->rect.left + cw->client.left ||
                            inChild.top < cw->rect.top + cw->client.top ||
                            inChild.right > cw->rect.left + cw->client.right ||
                            inChild.bottom > cw->rect.top + cw->client.bottom;
        // Moves the overlap into the child's client coordinates. In the same example it becomes
        // (-2,-2,8,8), which the recursive call trims to (0,0,8,8).
        RECT local{inChild.left - cw->rect.left - cw->client.left,
                   inChild.top - cw->rect.top - cw->client.top,
                   inChild.right - cw->rect.left - cw->client.left,
                   inChild.bottom - cw->rect.top - cw->client.top};
        InvalidateArea(c, local, true, touchesFrame, forceChildren);
    }
}

void ValidateArea(HWND hwnd, const RECT* r, bool children) {
    Window* w = Win(hwnd);
    if (!w) return;
    if (r)
        w->update.subtract(*r);
    else
        w->update.clear();
    // The erase request belongs to the update region: once nothing is left to paint, a stale flag
    // must not make a later BeginPaint erase the background.
    if (w->update.empty()) w->erase = false;
    if (!children) return;
    for (HWND c : w->children) ValidateArea(c, nullptr, true);
}

// Paints the exposed background straight into the screen's pixels. DispatchNextPaint runs it
// before it looks for a window, so the desktop is filled even when no window needs painting.
void FillDesktop() {
    Region& dirty = DesktopDirty();
    if (dirty.empty()) return;
    Surface& screen = S().screen;
    // The fill below writes to raw pixel rows, so the region must lie inside the surface first; a
    // window dragged partly off screen leaves damage beyond the edges.
    dirty.intersect(RECT{0, 0, screen.width, screen.height});
    // Pixels under visible top-level windows are left to those windows, which saves filling them
    // twice and prevents the background from flashing through.
    for (HWND top : S().topLevels)
        if (Window* t = Win(top); t && (t->style & WS_VISIBLE)) dirty.subtract(WindowRectOnScreen(*t));
    COLORREF c = GetSysColor(COLOR_BACKGROUND);
    for (const RECT& r : dirty.rects()) {
        for (int y = r.top; y < r.bottom; ++y) std::fill(screen.row(y) + r.left, screen.row(y) + r.right, c);
        // Direct writes bypass any DC, so the touched rectangle has to be reported here for
        // PresentScreen to pick it up.
        screen.markDirty(r);
    }
    dirty.clear();
}

bool WindowNeedsPaint(const Window& w) { return w.ncDirty || !w.update.empty(); }

// Paint order: parents before children, lower windows before higher ones.
HWND FindPaintTarget(HWND hwnd, HWND filter) {
    Window* w = Win(hwnd);
    // Returning at a hidden or locked window cuts off its whole subtree. A locked window keeps its
    // dirty state while it is skipped.
    if (!w || !(w->style & WS_VISIBLE) || hwnd == S().lockedWindow) return nullptr;
    // A window outside the filter is not returned, but the search still goes on into its children,
    // since the filter window may be further down.
    bool inFilter = !filter || hwnd == filter || IsChild(filter, hwnd);
    if (inFilter && WindowNeedsPaint(*w)) return hwnd;
    // Children are stored highest first, so walking backwards reaches the lowest one first.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (HWND found = FindPaintTarget(*it, filter)) return found;
    return nullptr;
}

// Answers whether some window below hwnd, or hwnd itself, has work to do, without choosing one. It
// ignores windows held by LockWindowUpdate, which would otherwise keep PaintPending true for as
// long as the lock lasts.
bool AnyPaint(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (WindowNeedsPaint(*w) && !LockedOut(hwnd)) return true;
    for (HWND c : w->children)
        if (AnyPaint(c)) return true;
    return false;
}

// Common maker of DCs on the screen surface. The origin decides what drawing coordinate (0,0)
// means, the region decides which pixels may change, and limitScreen, in screen coordinates,
// narrows that region further.
HDC MakeDC(HWND hwnd, bool wholeWindow, const Region* limitScreen) {
    Window* w = Win(hwnd);
    Surface* screen = &S().screen;
    // With no window the DC covers the full screen. Callers that get a non-null but dead handle
    // must turn it away first, or it would end up drawing on the desktop.
    if (!w) {
        Region all(RECT{0, 0, screen->width, screen->height});
        if (limitScreen) all.intersect(*limitScreen);
        return pl::gdi::CreateSurfaceDC(screen, POINT{0, 0}, all);
    }
    Region vis = VisibleRegion(hwnd, wholeWindow, (w->style & WS_CLIPCHILDREN) != 0);
    if (limitScreen) vis.intersect(*limitScreen);
    RECT wr = WindowRectOnScreen(*w);
    // A whole-window DC starts at the outer corner so that the frame can be drawn; otherwise (0,0)
    // is the client corner.
    POINT origin = wholeWindow ? POINT{wr.left, wr.top} : ClientOriginOnScreen(*w);
    HDC dc = pl::gdi::CreateSurfaceDC(screen, origin, vis);
    if (dc) DcOwners()[dc] = hwnd;
    return dc;
}

} // namespace

// Reads and clears the mark that BeginPaint left. A second call without a new BeginPaint in
// between gives false.
bool TakeBeganPaint(HWND hwnd) {
    auto& began = BeganPaint();
    auto it = began.find(hwnd);
    bool result = it != began.end() && it->second;
    if (it != began.end()) began.erase(it);
    return result;
}

// Computes, in screen coordinates, the pixels a window may draw on. It starts with the window's
// own rectangle, trims it at each ancestor, and removes whatever lies on top.
Region VisibleRegion(HWND hwnd, bool wholeWindow, bool clipChildren) {
    Region vis;
    Window* w = Win(hwnd);
    // An empty region is a valid answer: a DC made from it accepts drawing but changes no pixel.
    // Hiding and LockWindowUpdate both rely on this.
    if (!w || !IsVisibleOnScreen(hwnd) || LockedOut(hwnd)) return vis;
    vis.set(wholeWindow ? WindowRectOnScreen(*w) : ClientRectOnScreen(*w));
    for (Window* node = w; node;) {
        Window* parent = Win(node->parent);
        // At top level the siblings above are removed whatever the window's style, so overlapping
        // top-level windows cannot paint over each other. A window spanning x 0 to 100 under one
        // spanning 50 to 150 keeps 0 to 50 where they share rows.
        if (!parent) {
            SubtractVisibleSiblingsAbove(vis, *node);
            break;
        }
        vis.intersect(ClientRectOnScreen(*parent));
        // This is done for the ancestors as well as for the window: a sibling that covers the
        // parent also covers the children inside it. Below top level it depends on
        // WS_CLIPSIBLINGS.
        if (node->style & WS_CLIPSIBLINGS) SubtractVisibleSiblingsAbove(vis, *node);
        node = parent;
    }
    if (clipChildren)
        for (HWND c : w->children)
            if (Window* cw = Win(c); cw && (cw->style & WS_VISIBLE)) vis.subtract(WindowRectOnScreen(*cw));
    vis.intersect(RECT{0, 0, S().screen.width, S().screen.height});
    return vis;
}

void InvalidateWholeWindow(HWND hwnd, bool children) {
    Window* w = Win(hwnd);
    if (!w) return;
    // Set before the visibility test in InvalidateArea, so a hidden window also remembers that its
    // frame is due.
    w->ncDirty = true;
    InvalidateArea(hwnd, ClientLocal(*w), true, true, children);
    // InvalidateArea marks a child's frame only where the area touches it. This second descent
    // marks the frame and full client of each descendant.
    if (children)
        for (HWND c : std::vector<HWND>(w->children)) InvalidateWholeWindow(c, true);
}

// Marks what a window uncovered by moving, hiding or changing order. Windows that are themselves
// covered there are marked too, which costs a repaint but shows nothing wrong, as VisibleRegion
// clips their drawing.
void InvalidateScreenArea(const RECT& screenRect, HWND except) {
    if (RectEmpty(screenRect)) return;
    DesktopDirty().unite(screenRect);
    std::vector<HWND> tops = S().topLevels;
    for (HWND top : tops) {
        if (top == except) continue;
        Window* t = Win(top);
        if (!t || !(t->style & WS_VISIBLE)) continue;
        RECT wr = WindowRectOnScreen(*t);
        RECT hit = RectIntersection(wr, screenRect);
        if (RectEmpty(hit)) continue;
        RECT cr = ClientRectOnScreen(*t);
        // Damage reaching outside the client rectangle on some side must have hit the frame.
        bool frame = hit.left < cr.left || hit.top < cr.top || hit.right > cr.right || hit.bottom > cr.bottom;
        RECT local{hit.left - cr.left, hit.top - cr.top, hit.right - cr.left, hit.bottom - cr.top};
        InvalidateArea(top, local, true, frame, true);
    }
    // Children of the moving window's parent that lie beneath it are covered by the walk above
    // (the whole tree is visited); the moving window repaints itself separately.
    (void)except;
}

bool PaintPending() {
    if (!DesktopDirty().empty()) return true;
    for (HWND top : S().topLevels)
        if (AnyPaint(top)) return true;
    return false;
}

// Finds the next window to paint and fills in a WM_PAINT for it; the caller delivers the message.
// The update region is left alone here, so the same window is found again until BeginPaint or a
// validation empties it.
bool DispatchNextPaint(MSG& msg, HWND filter) {
    FillDesktop();
    // The bound ends the loop when WM_NCPAINT handlers keep marking frames dirty. A window with
    // nothing but a dirty frame is dealt with inside the loop, and the search then starts over.
    for (int guard = 0; guard < 100000; ++guard) {
        HWND target = nullptr;
        for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend() && !target; ++it)
            target = FindPaintTarget(*it, filter);
        if (!target) return false;
        Window* w = Win(target);
        if (w->ncDirty) {
            // Cleared before the message goes out, so that a frame marked dirty again by the
            // handler is not lost.
            w->ncDirty = false;
            SendTo(target, WM_NCPAINT, 1, 0);
            // The handler may have destroyed the window; the pointer is fetched again and the
            // search restarts if it is gone.
            if (!(w = Win(target))) continue;
        }
        if (!w->update.empty()) {
            msg = MSG{};
            msg.hwnd = target;
            msg.message = WM_PAINT;
            msg.time = S().backend ? S().backend->now() : 0;
            msg.pt = S().cursor;
            return true;
        }
    }
    return false;
}

void PresentScreen() {
    Surface& screen = S().screen;
    // Without a back-end the dirty list is kept, so the damage is still there once one is
    // attached.
    if (screen.dirty.empty() || !S().backend) return;
    // Past 64 pieces the bounds are presented instead; stop merging there, as a frame that
    // painted many small pieces would otherwise spend longer merging them than painting them.
    Region merged;
    RECT bounds = screen.dirty.front();
    bool many = false;
    for (const RECT& r : screen.dirty) {
        // The bounds keep growing even after merging has stopped, since they have to cover the
        // pieces that were not merged.
        bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        if (!many) merged.unite(r);
        if (!many && merged.rects().size() > 64) many = true;
    }
    screen.dirty.clear();
    if (many) merged.set(bounds);
    S().backend->present(screen, merged.rects());
}

} // namespace pl::core

using namespace pl;
using namespace pl::core;

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
    // A null window means the whole screen: the desktop and the visible top-level windows with
    // their children are marked.
    if (!hwnd) {
        InvalidateScreenArea(RECT{0, 0, S().screen.width, S().screen.height}, nullptr);
        return TRUE;
    }
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    InvalidateArea(hwnd, r ? *r : ClientLocal(*w), erase != FALSE, false, false);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
    RECT box;
    // The region is reduced to its bounding box, so an L-shaped region also repaints its notch. An
    // empty box marks nothing and still returns TRUE.
    if (GetRgnBox(rgn, &box) == ERROR) return FALSE;
    return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* r) {
    if (!Win(hwnd)) return FALSE;
    ValidateArea(hwnd, r, false);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    if (!rgn) return ValidateRect(hwnd, nullptr);
    RECT box;
    if (GetRgnBox(rgn, &box) == ERROR) return FALSE;
    return ValidateRect(hwnd, &box);
}

// Paints at once instead of waiting for the message loop: the frame first, then WM_PAINT straight
// to the window. Children are left for their own turn.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // A window that cannot be seen keeps its dirty state for later, and the call still counts as a
    // success.
    if (!IsVisibleOnScreen(hwnd) || LockedOut(hwnd)) return TRUE;
    if (w->ncDirty) {
        w->ncDirty = false;
        SendTo(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Win(hwnd))) return TRUE;
    }
    if (!w->update.empty()) {
        MSG m{};
        m.hwnd = hwnd;
        m.message = WM_PAINT;
        DispatchMessageA(&m);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN rgn, UINT flags) {
    Window* w = Win(hwnd);
    if (!hwnd) {
        if (flags & RDW_INVALIDATE) InvalidateRect(nullptr, nullptr, TRUE);
        return TRUE;
    }
    if (!w) return FALSE;
    // An explicit rectangle wins over a region, and a region over the default of the full client
    // area.
    RECT area = r ? *r : ClientLocal(*w);
    if (rgn && !r) {
        RECT box;
        if (GetRgnBox(rgn, &box) != ERROR) area = box;
    }
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        // RDW_NOCHILDREN marks this window directly, because InvalidateArea would pass the damage
        // on to children of a window without WS_CLIPCHILDREN.
        if (flags & RDW_NOCHILDREN) {
            RECT clipped = RectIntersection(area, ClientLocal(*w));
            if (!RectEmpty(clipped)) {
                w->update.unite(clipped);
                if (flags & RDW_ERASE) w->erase = true;
            }
            if (flags & RDW_FRAME) w->ncDirty = true;
        } else {
            InvalidateArea(hwnd, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
        }
    }
    if (flags & RDW_VALIDATE) {
        ValidateArea(hwnd, (r || rgn) ? &area : nullptr, children);
        if (flags & RDW_NOFRAME) w->ncDirty = false;
    }
    // RDW_ERASENOW is handled like RDW_UPDATENOW: the window gets its full paint now. The child
    // list is then copied, since the handlers run on the way may create or destroy windows.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        UpdateWindow(hwnd);
        if (children)
            if (Window* again = Win(hwnd))
                for (HWND c : std::vector<HWND>(again->children)) RedrawWindow(c, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT r, BOOL) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // The region is only read; the window still needs painting afterwards.
    if (r) *r = w->update.bounds();
    return w->update.empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
    Window* w = Win(hwnd);
    if (!w || !rgn) return ERROR;
    RECT b = w->update.bounds();
    SetRectRgn(rgn, b.left, b.top, b.right, b.bottom);
    // The result is the bounding rectangle of the update region, so a non-empty answer is reported
    // as a simple region however many pieces it has.
    return w->update.empty() ? NULLREGION : SIMPLEREGION;
}

// Starts a paint: draws a pending frame, takes over the update region, makes a DC clipped to it
// and has the background erased. EndPaint must be called with the same structure to release the
// DC.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = Win(hwnd);
    if (!w || !ps) return nullptr;
    BeganPaint()[hwnd] = true;
    CaretBeforePaint(hwnd);
    // The frame is drawn before the region is copied, so anything the WM_NCPAINT handler
    // invalidates still belongs to this paint.
    if (w->ncDirty) {
        w->ncDirty = false;
        SendTo(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Win(hwnd))) return nullptr;
    }
    Region update = w->update;
    bool erase = w->erase;
    // Emptied before any client drawing. Whatever is invalidated while the window paints then
    // collects in a fresh region and leads to another WM_PAINT.
    w->update.clear();
    w->erase = false;
    POINT origin = ClientOriginOnScreen(*w);
    Region screenUpdate = update;
    // The region is in client coordinates but the DC is limited in screen coordinates, hence a
    // shifted copy; rcPaint is taken from the unshifted one.
    screenUpdate.offset(origin.x, origin.y);
    HDC dc = MakeDC(hwnd, false, &screenUpdate);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = update.bounds();
    ps->fErase = FALSE;
    // fErase ends up TRUE when the handler returned zero, which tells the painting code that the
    // background is still to be erased. Without a DC no erase message is sent.
    if (erase && dc) ps->fErase = SendTo(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    // The owner entry goes before the DC does, so WindowFromDC cannot report a window for a
    // deleted handle.
    DcOwners().erase(ps->hdc);
    DeleteDC(ps->hdc);
    CaretAfterPaint(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    // Null asks for the screen, while a handle that no longer names a window fails; MakeDC would
    // treat the two alike.
    if (hwnd && !Win(hwnd)) return nullptr;
    return MakeDC(hwnd, false, nullptr);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    if (hwnd && !Win(hwnd)) return nullptr;
    HDC dc = MakeDC(hwnd, (flags & DCX_WINDOW) != 0, nullptr);
    if (dc && clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        RECT box;
        if (GetRgnBox(clip, &box) != ERROR) {
            // The region is in screen coordinates; turn it into the DC's own.
            RECT wr{0, 0, 0, 0};
            if (Window* w = Win(hwnd)) {
                if (flags & DCX_WINDOW) {
                    wr = WindowRectOnScreen(*w);
                } else {
                    POINT o = ClientOriginOnScreen(*w);
                    wr = RECT{o.x, o.y, o.x, o.y};
                }
            }
            // Shifts the box by the DC's origin. For a window at (100,50), a box of
            // (110,60,150,90) becomes (10,10,50,40). For a screen DC the shift is zero.
            OffsetRect(&box, -wr.left, -wr.top);
            if (flags & DCX_INTERSECTRGN)
                IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
            else
                ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
        }
    }
    return dc;
}

HDC GetWindowDC(HWND hwnd) {
    if (hwnd && !Win(hwnd)) return nullptr;
    return MakeDC(hwnd, true, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
    if (!dc) return 0;
    DcOwners().erase(dc);
    return DeleteDC(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
    auto it = DcOwners().find(dc);
    return it == DcOwners().end() ? nullptr : it->second;
}

// One window can be locked at a time; a second lock fails until null is passed to release the
// first.
BOOL LockWindowUpdate(HWND hwnd) {
    State& s = S();
    if (hwnd) {
        if (s.lockedWindow || !Win(hwnd)) return FALSE;
        s.lockedWindow = hwnd;
        return TRUE;
    }
    HWND was = s.lockedWindow;
    s.lockedWindow = nullptr;
    // Drawing was clipped away during the lock, so the window and its descendants are repainted in
    // full. If the window has been destroyed meanwhile there is nothing to do.
    if (Win(was)) InvalidateWholeWindow(was, true);
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int, int, const RECT* r, const RECT*) {
    // Everything is repainted rather than copied: the picture stays right and simple.
    return InvalidateRect(hwnd, r, TRUE);
}
