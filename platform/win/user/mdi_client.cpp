// The "MDIClient" window class: it makes, activates, maximises and destroys the document windows
// (MDI children) inside a frame, and keeps their list in the frame's Window menu.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/rect_api.h"
#include "platform/win/user/mdi_internal.h"
#include "platform/win/user/menu_internal.h"

namespace pl::mdi {

namespace {

// Keeps one Client record per MDI client window in this map, added on WM_CREATE and erased on
// WM_NCDESTROY. ClientProc looks the record up for the messages in between and hands it to the
// functions above it, which share its child list, active child and cascade counter. Changes of the
// active child go through Activate, which tells both windows, moves the maximised state across and
// refreshes the menu and frame bar. Sent messages can destroy windows midway, so handles are
// tested again and dead ones pruned before the list is used.
std::map<HWND, std::unique_ptr<Client>>& Clients() {
    static std::map<HWND, std::unique_ptr<Client>> clients;
    return clients;
}

bool Listed(const Client& c, HWND child) {
    return std::find(c.children.begin(), c.children.end(), child) != c.children.end();
}

// The listed children in z-order, topmost first.
std::vector<HWND> ZOrder(const Client& c, bool visibleOnly) {
    std::vector<HWND> out;
    // The child list holds creation order, so stacking has to be read from the window system.
    // Windows under the client that CreateChild did not list are passed over.
    for (HWND h = GetWindow(c.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (Listed(c, h) && (!visibleOnly || IsWindowVisible(h))) out.push_back(h);
    return out;
}

HWND Frame(const Client& c) {
    return GetParent(c.hwnd);
}

// Maximised children keep their frame and caption outside the client, whichever way the
// window got its maximised state.
void ShowMaximized(HWND child) {
    if (!IsZoomed(child)) ShowWindow(child, SW_SHOWMAXIMIZED);
    // This second placement overrides the size ShowWindow chose, and it also runs for a child that
    // was already maximised.
    const RECT r = MaximizedRect(child);
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Restore(HWND child) {
    if (IsZoomed(child) || IsIconic(child)) ShowWindow(child, SW_RESTORE);
}

} // namespace

// Null for a window that is no MDI client, and also before WM_CREATE and after WM_NCDESTROY, when
// no record exists.
Client* ClientOf(HWND client) {
    auto it = Clients().find(client);
    if (it == Clients().end() || !IsWindow(client)) return nullptr;
    return it->second.get();
}

Client* ClientOfChild(HWND child) {
    if (!IsWindow(child) || !(GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD)) return nullptr;
    return ClientOf(GetParent(child));
}

// Run before the list is counted or walked, since a stale handle would be treated as a document.
// It sends no messages and picks no new active child.
void Prune(Client& c) {
    c.children.erase(
        std::remove_if(c.children.begin(), c.children.end(), [](HWND h) { return !IsWindow(h); }),
        c.children.end());
    if (c.active && !IsWindow(c.active)) c.active = nullptr;
}

RECT MaximizedRect(HWND child) {
    RECT r{0, 0, 0, 0};
    GetClientRect(GetParent(child), &r);
    // Grows the client area by the child's borders so that the child's inside fills it exactly.
    // With 4-pixel borders and a 23-pixel caption, an 800 by 600 client gives left -4, top -27,
    // right 804, bottom 604.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE)));
    return r;
}

void RefreshFrameBar(Client& c) {
    // A minimised, hidden or missing active child counts as none. The result is compared with the
    // last one, so the menu bar is redrawn only when the maximised child really changes.
    HWND now = c.active && IsZoomed(c.active) && IsWindowVisible(c.active) ? c.active : nullptr;
    if (now == c.barChild) return;
    c.barChild = now;
    DrawMenuBar(Frame(c));
}

// Makes child the active document; null deactivates the current one without a successor. Unlisted
// windows are ignored, so a new child must be listed first.
void Activate(Client& c, HWND child) {
    Prune(c);
    if (child && !Listed(c, child)) return;
    HWND old = c.active;
    if (old == child) {
        // Activating the active child again only brings the focus back, and only if the frame is
        // the active window. Focus already on a control inside the document stays there.
        if (child && GetActiveWindow() == GetAncestor(c.hwnd, GA_ROOT) &&
            !IsChild(child, GetFocus()) && GetFocus() != child)
            SetFocus(child);
        return;
    }
    // Read before any message goes out, because the old window's handlers may change its state or
    // destroy it.
    const bool wasMax = old && IsZoomed(old);
    // Set before the messages, so a handler that asks for the active child gets the new one, and a
    // nested request for the same child ends at the early return.
    c.active = child;
    if (old) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        // Both windows receive the same pair, old in wParam and new in lParam; each tells from its
        // own handle whether it gains or loses activation.
        SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                     reinterpret_cast<LPARAM>(child));
    }
    if (child && IsWindow(child)) {
        // A maximised window hands its state on: the new one is maximised, the old restored.
        if (wasMax && IsWindow(old)) ShowWindow(old, SW_RESTORE);
        // A child without a maximise box does not inherit the state and keeps its own size.
        if (wasMax && !IsZoomed(child) && (GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZEBOX))
            ShowMaximized(child);
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
        SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                     reinterpret_cast<LPARAM>(child));
        if (IsWindow(child) && GetActiveWindow() == GetAncestor(c.hwnd, GA_ROOT) &&
            !IsChild(child, GetFocus()))
            SetFocus(child);
    }
    if (!ClientOf(c.hwnd)) return;
    RefreshWindowMenu(c);
    RefreshFrameBar(c);
}

void Next(Client& c, HWND from, bool previous) {
    Prune(c);
    const std::vector<HWND> z = ZOrder(c, true);
    if (z.size() < 2) return;
    if (!from) from = c.active ? c.active : z.front();
    // Going back raises the bottom window, which undoes a forward step. From A, B, C, forward
    // activates B and sinks A, giving B, C, A; back then raises A and gives A, B, C again. The
    // starting window plays no part in this direction.
    if (previous) {
        Activate(c, z.back());
        return;
    }
    auto it = std::find(z.begin(), z.end(), from);
    const size_t at = it == z.end() ? 0 : static_cast<size_t>(it - z.begin());
    HWND target = z[(at + 1) % z.size()];
    Activate(c, target);
    // Without sinking the window just left, repeated forward steps would swap the top two for ever
    // and never reach the third.
    if (from != target)
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Maximize(Client& c, HWND child) {
    if (!Listed(c, child)) return;
    ShowMaximized(child);
    // The child is already maximised here, so Activate only has to restore the previous maximised
    // one.
    if (c.active != child) Activate(c, child);
    RefreshFrameBar(c);
}

HWND CreateChild(Client& c, const MDICREATESTRUCTA& mcs) {
    const HWND client = c.hwnd;
    Prune(c);
    // Without MDIS_ALLCHILDSTYLES, only the minimise, maximise and scroll bar bits of the caller's
    // style survive, and the child is always visible.
    DWORD style = mcs.style;
    // Document windows overlap: each always clips its siblings, or the one behind would paint
    // its frame and contents over the one in front.
    if (GetWindowLongA(client, GWL_STYLE) & MDIS_ALLCHILDSTYLES)
        style |= WS_CHILD | WS_CLIPSIBLINGS;
    else
        style = (style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL)) | WS_CHILD |
                WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                WS_MAXIMIZEBOX | WS_VISIBLE;
    // A new window joins a maximised one's state.
    if (c.active && IsZoomed(c.active) && !(style & WS_MINIMIZE)) style |= WS_MAXIMIZE;
    RECT area;
    GetClientRect(client, &area);
    int x = mcs.x, y = mcs.y, cx = mcs.cx, cy = mcs.cy;
    // A default width makes the height default too, whatever the caller gave: three quarters of
    // the client area, but no less than the minimum tracking size.
    if (cx == static_cast<int>(CW_USEDEFAULT)) {
        cx = std::max(area.right * 3 / 4, GetSystemMetrics(SM_CXMINTRACK));
        cy = std::max(area.bottom * 3 / 4, GetSystemMetrics(SM_CYMINTRACK));
    }
    if (x == static_cast<int>(CW_USEDEFAULT)) {
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // Starts again at the corner when the next window would pass the bottom edge. With a step
        // of 30, height 600 and area 700, offsets run 0, 30, 60, 90; then 120 + 600 exceeds 700
        // and the next is 0. A default x sets y as well.
        if (c.nextCascade > 0 && c.nextCascade * step + cy > area.bottom) c.nextCascade = 0;
        x = y = c.nextCascade * step;
        ++c.nextCascade;
    }
    const UINT id = c.idFirst + static_cast<UINT>(c.children.size());
    HWND child =
        CreateWindowExA(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style, x, y, cx, cy, client,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                        static_cast<HINSTANCE>(mcs.hOwner), const_cast<MDICREATESTRUCTA*>(&mcs));
    // Creation runs the child's own handlers, which may destroy the client and its record, so the
    // record is looked up afresh from the saved handle.
    Client* again = ClientOf(client);
    if (!child || !again) return child;
    if (!Listed(*again, child)) again->children.push_back(child);
    if (IsWindowVisible(child))
        Activate(*again, child);
    else
        RefreshWindowMenu(*again);
    return child;
}

void ChildDestroyed(Client& c, HWND child) {
    const bool wasActive = c.active == child;
    // The notice arrives while the dying child is still a window, so its maximised state can still
    // be read.
    const bool wasMax = wasActive && IsZoomed(child);
    c.children.erase(std::remove(c.children.begin(), c.children.end(), child), c.children.end());
    if (wasActive) {
        // Cleared first so that Activate sends the dying window no deactivation. That also hides
        // the old maximised state from Activate, hence the separate Maximize call below.
        c.active = nullptr;
        HWND next = nullptr;
        for (HWND h : ZOrder(c, true))
            if (h != child) {
                next = h;
                break;
            }
        if (next) {
            Activate(c, next);
            if (wasMax && !IsZoomed(next)) Maximize(c, next);
        } else if (IsWindow(child)) {
            // The last window is told it loses activation to nobody, so the frame can put its
            // own menu back.
            SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        }
    }
    RefreshWindowMenu(c);
    RefreshFrameBar(c);
}

HWND MaximizedChildOfFrame(HWND frame) {
    for (HWND h = GetWindow(frame, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The first MDI client among the frame's direct children settles the answer, even when it
        // has no maximised child.
        Client* c = ClientOf(h);
        if (!c) continue;
        if (c->active && IsWindow(c->active) && IsZoomed(c->active) && IsWindowVisible(c->active))
            return c->active;
        return nullptr;
    }
    return nullptr;
}

void ActivateOnClick(HWND hwnd) {
    // Climbs from the clicked control to the nearest enclosing document and stops there, so an
    // outer document around a nested one is not activated.
    for (HWND h = hwnd; h; h = GetParent(h)) {
        if (!(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD)) continue;
        if (Client* c = ClientOfChild(h); c && c->active != h) Activate(*c, h);
        return;
    }
}

namespace {

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto state = std::make_unique<Client>();
        state->hwnd = hwnd;
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // Without creation parameters the record keeps its default window menu and first id.
        if (const auto* ccs =
                cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr) {
            state->windowMenu = static_cast<HMENU>(ccs->hWindowMenu);
            state->idFirst = ccs->idFirstChild;
        }
        Clients()[hwnd] = std::move(state);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        // The children are destroyed before this message, so their WM_PARENTNOTIFY still finds the
        // record. Erasing it frees the Client, and no pointer to it may be used afterwards.
        Clients().erase(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Client* c = ClientOf(hwnd);
    if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
    HWND child = reinterpret_cast<HWND>(wParam);
    switch (msg) {
    case WM_MDICREATE:
        if (!lParam) return 0;
        return reinterpret_cast<LRESULT>(
            CreateChild(*c, *reinterpret_cast<const MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY:
        // The list is not touched here: the destruction comes back as WM_PARENTNOTIFY, and
        // ChildDestroyed does the bookkeeping.
        if (Listed(*c, child)) DestroyWindow(child);
        return 0;
    case WM_MDIACTIVATE:
        Activate(*c, child);
        return 0;
    case WM_MDINEXT:
        Next(*c, child, lParam != 0);
        return 0;
    case WM_MDIGETACTIVE:
        Prune(*c);
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = c->active && IsZoomed(c->active);
        return reinterpret_cast<LRESULT>(c->active);
    case WM_MDIMAXIMIZE:
        Maximize(*c, child);
        return 0;
    case WM_MDIRESTORE:
        if (Listed(*c, child)) Restore(child);
        RefreshFrameBar(*c);
        return 0;
    case WM_MDICASCADE:
        return Cascade(*c, static_cast<UINT>(wParam));
    case WM_MDITILE:
        return Tile(*c, static_cast<UINT>(wParam));
    case WM_MDIICONARRANGE:
        ArrangeIcons(*c);
        return 0;
    case WM_MDISETMENU: {
        HWND frame = Frame(*c);
        HMENU old = GetMenu(frame);
        HMENU frameMenu = reinterpret_cast<HMENU>(wParam),
              windowMenu = reinterpret_cast<HMENU>(lParam);
        if (windowMenu && windowMenu != c->windowMenu) {
            // The document entries must leave the old menu while the record still points to it. A
            // null menu handle leaves the current menu in place.
            RemoveWindowList(*c);
            c->windowMenu = windowMenu;
        }
        if (frameMenu && frameMenu != old) SetMenu(frame, frameMenu);
        RefreshWindowMenu(*c);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
        RefreshWindowMenu(*c);
        return reinterpret_cast<LRESULT>(GetMenu(Frame(*c)));
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        // Nine ids belong to the window list. With a first id of 1000, these are 1000 to 1008, and
        // 1002 picks the third window in MenuOrder.
        if (id < c->idFirst || id >= c->idFirst + 9) return 0;
        const std::vector<HWND> order = MenuOrder(*c);
        const size_t k = id - c->idFirst;
        if (k >= order.size()) return 0;
        // Activate raises a minimised window but does not open it, so it is restored first.
        if (IsIconic(order[k])) ShowWindow(order[k], SW_RESTORE);
        Activate(*c, order[k]);
        return 0;
    }
    case WM_PARENTNOTIFY:
        // Controls inside documents also report their destruction up the parent chain; the list
        // test lets only documents through.
        if (LOWORD(wParam) == WM_DESTROY && Listed(*c, reinterpret_cast<HWND>(lParam)))
            ChildDestroyed(*c, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_SIZE:
        if (c->active && IsZoomed(c->active)) {
            // A maximised child does not follow the client's size by itself, so it is fitted again
            // on each change.
            const RECT r = MaximizedRect(c->active);
            SetWindowPos(c->active, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        if (c->active && IsWindow(c->active)) SetFocus(c->active);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterClientClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = ClientProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour used as a class brush is passed as its index plus one, so that index zero
    // differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "MDIClient";
    RegisterClassExA(&wc);
}

} // namespace pl::mdi

HWND CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                      int nWidth, int nHeight, HWND hWndParent, HINSTANCE hInstance,
                      LPARAM lParam) {
    // hWndParent must be the MDI client itself, not the frame. The structure can live on the stack
    // because SendMessageA returns only after the child is created; the child gets its address as
    // creation parameter and must not keep it.
    MDICREATESTRUCTA mcs{lpClassName, lpWindowName, hInstance, X,     Y,
                         nWidth,      nHeight,      dwStyle,   lParam};
    return reinterpret_cast<HWND>(
        SendMessageA(hWndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}
