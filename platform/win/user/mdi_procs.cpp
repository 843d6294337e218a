// The default procedures of an MDI frame and of its document windows, and the keyboard
// shortcuts between document windows (Ctrl+F6, Ctrl+Tab, Ctrl+F4).
#include "platform/win/user/mdi_internal.h"
#include "platform/win/user/menu_internal.h"

using namespace pl::mdi;

namespace {

// WM_MENUCHAR goes from a child to its frame and from a frame to its child: not round again.
bool g_inMenuChar = false;

// An MDI client's parent is its frame, so no separate frame handle is kept in Client.
HWND FrameOf(const Client& c) { return GetParent(c.hwnd); }

// Walks the client's children from the top of the z-order, so the result is the uppermost
// candidate. Windows without WS_EX_MDICHILD are passed over, as are hidden and minimised ones;
// null means no document window is left to take over.
HWND NextUnminimized(const Client& c, HWND except) {
    for (HWND h = GetWindow(c.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != except && IsWindowVisible(h) && !IsIconic(h) && (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD))
            return h;
    return nullptr;
}

} // namespace

LRESULT DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Client* c = ClientOf(hWndMDIClient);
    switch (uMsg) {
    case WM_COMMAND:
        // A menu choice has zero in the high word, while an accelerator has 1 and goes on to
        // DefWindowProcA. The range takes in ten identifiers: with idFirst 100, 100 to 108 are
        // listed windows and 109 is "More Windows...".
        if (c && HIWORD(wParam) == 0 && LOWORD(wParam) >= c->idFirst && LOWORD(wParam) <= c->idFirst + 9) {
            SendMessageA(hWndMDIClient, WM_COMMAND, wParam, lParam);
            return 0;
        }
        break;
    case WM_SIZE:
        if (hWndMDIClient && IsWindow(hWndMDIClient)) {
            RECT r;
            GetClientRect(hWnd, &r);
            // The client is stretched over the frame's whole client area. A frame that keeps room
            // for a toolbar or status bar has to place the client itself and not pass WM_SIZE on.
            MoveWindow(hWndMDIClient, 0, 0, r.right, r.bottom, TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        if (hWndMDIClient && IsWindow(hWndMDIClient)) {
            SetFocus(hWndMDIClient);
            return 0;
        }
        break;
    case WM_NCACTIVATE: {
        const LRESULT r = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        // The active document window gets the same state as the frame, so both captions change
        // together.
        if (c && c->active && IsWindow(c->active)) SendMessageA(c->active, WM_NCACTIVATE, wParam, 0);
        return r;
    }
    case WM_MENUCHAR:
        if (c && c->active && !g_inMenuChar) {
            if (LOWORD(wParam) == '-') {
                // Posted, not sent: this handler first returns MNC_CLOSE to the menu that asked,
                // and the child gets its command afterwards.
                PostMessageA(c->active, WM_SYSCOMMAND, SC_KEYMENU, '-');
                return MAKELRESULT(0, MNC_CLOSE);
            }
            // While the flag is set, a WM_MENUCHAR that the child sends back to its frame ends in
            // the plain return 0 below. It must be cleared again after the call, or later menu
            // characters would be dropped.
            g_inMenuChar = true;
            const LRESULT r = SendMessageA(c->active, WM_MENUCHAR, wParam, lParam);
            g_inMenuChar = false;
            return r;
        }
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing.
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            if (!c) break;
            SendMessageA(hWndMDIClient, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_KEYMENU:
            // Alt+- opens the active document window's own system menu.
            if (c && c->active && lParam == '-' && !IsZoomed(c->active)) {
                pl::menu::OpenSystemMenu(c->active, true);
                return 0;
            }
            break;
        default: break;
        }
        break;
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Client* c = ClientOfChild(hWnd);
    // A window that belongs to no live client gets ordinary default handling; everything below may
    // rely on c.
    if (!c) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CHILDACTIVATE: Activate(*c, hWnd); return 0;
    case WM_SETFOCUS:
        if (c->active != hWnd) Activate(*c, hWnd);
        break;
    case WM_MDIACTIVATE: return 0; // the client keeps the books; nothing more to do here
    // The child doesn't destroy itself; the client does it, and so can update its list and its
    // active window.
    case WM_CLOSE: SendMessageA(c->hwnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0); return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
            if (GetWindowLongA(hWnd, GWL_STYLE) & WS_MAXIMIZEBOX) Maximize(*c, hWnd);
            return 0;
        case SC_MINIMIZE: {
            // Read before ShowWindow, because the messages it sends may already change the active
            // window.
            const bool wasActive = c->active == hWnd;
            ShowWindow(hWnd, SW_MINIMIZE);
            // Those messages can also run program code that destroys the child or the client, so
            // the state is looked up again instead of trusting the old pointer. SC_RESTORE and the
            // cases that call DefWindowProcA first do the same.
            if (!(c = ClientOfChild(hWnd))) return 0;
            if (wasActive)
                if (HWND next = NextUnminimized(*c, hWnd)) Activate(*c, next);
            RefreshFrameBar(*c);
            return 0;
        }
        case SC_RESTORE:
            ShowWindow(hWnd, SW_RESTORE);
            if (!(c = ClientOfChild(hWnd))) return 0;
            if (c->active != hWnd) Activate(*c, hWnd);
            RefreshFrameBar(*c);
            return 0;
        case SC_CLOSE: SendMessageA(hWnd, WM_CLOSE, 0, 0); return 0;
        case SC_NEXTWINDOW: Next(*c, hWnd, false); return 0;
        case SC_PREVWINDOW: Next(*c, hWnd, true); return 0;
        case SC_KEYMENU:
            if (lParam == '-') {
                // When maximised, the frame answers for the child. The frame opens the child's
                // menu only when the child is not maximised, so the command doesn't bounce between
                // the two.
                if (IsZoomed(hWnd)) SendMessageA(FrameOf(*c), WM_SYSCOMMAND, SC_KEYMENU, '-');
                else pl::menu::OpenSystemMenu(hWnd, true);
            } else {
                SendMessageA(FrameOf(*c), WM_SYSCOMMAND, wParam, lParam);
            }
            return 0;
        default: break;
        }
        break;
    case WM_GETMINMAXINFO: {
        // The default fills in the whole structure first; only the maximised size and place are
        // then replaced. A rectangle of -4, -23, 404, 304 gives size 408 by 327 at -4, -23.
        DefWindowProcA(hWnd, uMsg, wParam, lParam);
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (mmi) {
            const RECT r = MaximizedRect(hWnd);
            mmi->ptMaxSize = POINT{r.right - r.left, r.bottom - r.top};
            mmi->ptMaxPosition = POINT{r.left, r.top};
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        // As long as the child is maximised, each move or resize is bent back to the maximised
        // rectangle. The two flags must be cleared too, or the new numbers would be ignored.
        if (IsZoomed(hWnd) && lParam) {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            const RECT r = MaximizedRect(hWnd);
            wp->x = r.left;
            wp->y = r.top;
            wp->cx = r.right - r.left;
            wp->cy = r.bottom - r.top;
            wp->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT r = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if ((c = ClientOfChild(hWnd))) {
            // The Window menu lists only windows that show, so showing or hiding one changes it.
            const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (wp && (wp->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) RefreshWindowMenu(*c);
            RefreshFrameBar(*c);
        }
        return r;
    }
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        // The Window menu shows titles, so it is rebuilt after the default procedure has stored
        // the new text.
        if ((c = ClientOfChild(hWnd))) RefreshWindowMenu(*c);
        return r;
    }
    case WM_MENUCHAR:
        if (g_inMenuChar) return 0;
        g_inMenuChar = true;
        {
            const LRESULT r = SendMessageA(FrameOf(*c), WM_MENUCHAR, wParam, lParam);
            g_inMenuChar = false;
            return r;
        }
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
    // GetKeyState is negative while a key is down: Ctrl must be held and Alt must not.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return FALSE;
    Client* c = ClientOf(hWndClient);
    if (!c) return FALSE;
    // Drops dead windows first, so that the command isn't sent to a child that is gone.
    Prune(*c);
    if (!c->active) return FALSE;
    WPARAM cmd = 0;
    switch (lpMsg->wParam) {
    case VK_F4: cmd = SC_CLOSE; break;
    case VK_F6:
    case VK_TAB: cmd = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
    }
    // Goes through the child's own WM_SYSCOMMAND, so a program can intercept it. Ctrl+Shift+Tab
    // becomes SC_PREVWINDOW, which DefMDIChildProcA turns into Next with previous set.
    SendMessageA(c->active, WM_SYSCOMMAND, cmd, MAKELPARAM(static_cast<WORD>(lpMsg->wParam), 0));
    return TRUE;
}
