// The menu bar's part of the default window procedure: hot tracking over the bar, a click that
// starts the menu loop, Alt, F10 and Alt+mnemonic (through WM_SYSCOMMAND SC_KEYMENU), the
// system menu from the caption icon and Alt+Space, a maximised MDI child's bar buttons.
#include "platform/win/core/wm_state.h"
#include "platform/win/rect_api.h"
#include "platform/win/runtime.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

namespace {

bool g_altAlone = false; // Alt went down and nothing else since
// True while F10 was the last key pressed, Alt aside, so that its release opens the bar; any other
// key going down clears it.
bool g_f10Down = false;
// The scroll bars' non-client hook, which runs before this one.
LRESULT (*g_previous)(HWND, UINT, WPARAM, LPARAM, bool&) = nullptr;

HWND Root(HWND hwnd) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    return root ? root : hwnd;
}

// Returns -1 for a null or unknown menu and for one made of separators alone.
int FirstItemSlot(HMENU bar) {
    const Menu* m = FromHandle(bar);
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!m->items[i].isSeparator()) return static_cast<int>(i);
    return -1;
}

// Returns only when the loop has ended, because RunMenuLoop is modal. With `open` false the slot
// is merely selected; `keyboard` decides whether an opened pop-up starts with an entry selected.
void StartBarLoop(HWND frame, int slot, bool open, bool keyboard) {
    LoopStart start;
    start.owner = frame;
    start.bar = GetMenu(frame);
    start.barSlot = slot;
    start.openBarSlot = open;
    start.keyboard = keyboard;
    RunMenuLoop(start);
}

// `ch` is the lParam of SC_KEYMENU: 0 for Alt or F10 alone, a space for the window's system menu,
// '-' for the maximised child's, anything else a mnemonic.
void KeyMenu(HWND hwnd, uint32_t ch) {
    if (MenuLoopRunning()) return;
    // Handled before the bar is looked up, so the system menu also opens on a window without a
    // menu bar.
    if (ch == ' ') {
        OpenSystemMenu(hwnd, true);
        return;
    }
    HMENU bar = GetMenu(hwnd);
    BarLayout layout;
    if (!bar || !LayoutBar(hwnd, layout)) return;
    if (ch == 0) {
        const int slot = FirstItemSlot(bar);
        // A bar with no selectable item can still start on the child's icon. Nothing is opened
        // yet: the first slot is only selected.
        if (slot >= 0 || layout.maxChild) StartBarLoop(hwnd, slot >= 0 ? slot : kChildSystemSlot, false, true);
        return;
    }
    if (ch == '-' && layout.maxChild) {
        StartBarLoop(hwnd, kChildSystemSlot, true, true);
        return;
    }
    const Menu* m = FromHandle(bar);
    // MnemonicOf gives lower-cased values, so the typed character must be folded too: 'F' then
    // finds "&File".
    ch = FoldCase(ch);
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].isSeparator() || MnemonicOf(SplitText(m->items[i].text).label) != ch) continue;
        StartBarLoop(hwnd, static_cast<int>(i), true, true);
        return;
    }
    // With no matching mnemonic the window itself decides: the high word of its answer is the
    // action and the low word the slot. Any other action only beeps.
    const LRESULT r = SendMessageA(hwnd, WM_MENUCHAR, MAKEWPARAM(ch, 0), reinterpret_cast<LPARAM>(bar));
    if (HIWORD(r) == MNC_EXECUTE || HIWORD(r) == MNC_SELECT)
        StartBarLoop(hwnd, LOWORD(r), HIWORD(r) == MNC_EXECUTE, true);
    else
        MessageBeep(0);
}

void SetHot(HWND frame, int slot) {
    BarLook& look = Look();
    if (look.frame == frame && look.hot == slot) return;
    HWND old = look.frame;
    // Worked out before the look is overwritten. When the mouse goes from one frame's bar straight
    // to another's, the first bar must be redrawn without its hot item.
    const bool repaintOld = old && old != frame && look.hot >= 0;
    // Clearing the hot slot drops the frame only if it was this one; another frame stays recorded,
    // with no hot slot.
    look.frame = slot >= 0 ? frame : (look.frame == frame ? nullptr : look.frame);
    look.hot = slot;
    if (repaintOld && IsWindow(old)) RedrawBar(old);
    if (IsWindow(frame)) RedrawBar(frame);
}

// Presses a maximised child's bar button until the button is released; acts on a release over it.
void TrackChildButton(HWND frame, HWND child, int hit) {
    // The layout is computed again for each test, since the messages dispatched by the loop can
    // resize or change the frame. The button's rectangle is in window coordinates and is moved to
    // the screen to compare with msg.pt: with the frame at x = 100, a left edge of 300 becomes
    // 400.
    auto over = [&](POINT pt) {
        BarLayout layout;
        if (!LayoutBar(frame, layout)) return false;
        RECT wr, r = hit == HTMINBUTTON ? layout.childMin : hit == HTMAXBUTTON ? layout.childRestore : layout.childClose;
        GetWindowRect(frame, &wr);
        OffsetRect(&r, wr.left, wr.top);
        return PtInRect(&r, pt) != FALSE;
    };
    // The look is filled in before the redraw, because PaintBar takes the pushed state from it.
    Look().frame = frame;
    Look().pressedButton = hit;
    RedrawBar(frame);
    SetCapture(frame);
    pl::LoopScope loop("the menu bar button loop");
    bool inside = true, released = false;
    MSG msg;
    // Losing the capture ends the loop with `released` still false, so no command follows.
    while (GetCapture() == frame && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            const bool now = over(msg.pt);
            // The bar is redrawn only when the pointer crosses the button's edge, not on each
            // move.
            if (now != inside) {
                inside = now;
                Look().pressedButton = inside ? hit : 0;
                RedrawBar(frame);
            }
            if (msg.message == WM_LBUTTONUP) {
                released = true;
                break;
            }
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
    if (GetCapture() == frame) ReleaseCapture();
    Look() = BarLook{};
    if (IsWindow(frame)) RedrawBar(frame);
    // The loop has dispatched messages, so the child may have been destroyed meanwhile. Sliding
    // off the button before the release cancels the click.
    if (!released || !inside || !IsWindow(child)) return;
    const WPARAM cmd = hit == HTMINBUTTON ? SC_MINIMIZE : hit == HTMAXBUTTON ? SC_RESTORE : SC_CLOSE;
    // Posted, so the child acts on it after this function has returned rather than inside the
    // frame's mouse message.
    PostMessageA(child, WM_SYSCOMMAND, cmd, 0);
}

// `hit` is meaningful only when this returns true; `child` can be set even on a false return. The
// screen point is moved into window coordinates, which the layout uses.
bool BarButtonAt(HWND frame, POINT pt, HWND& child, int& hit) {
    BarLayout layout;
    if (!LayoutBar(frame, layout) || !layout.maxChild) return false;
    RECT wr;
    GetWindowRect(frame, &wr);
    const POINT p{pt.x - wr.left, pt.y - wr.top};
    child = layout.maxChild;
    if (PtInRect(&layout.childMin, p)) hit = HTMINBUTTON;
    else if (PtInRect(&layout.childRestore, p)) hit = HTMAXBUTTON;
    else if (PtInRect(&layout.childClose, p)) hit = HTCLOSE;
    else return false;
    return true;
}

LRESULT NonClient(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The earlier hook gets each message first. If it handled the message or destroyed the window,
    // nothing here may touch that window.
    if (g_previous) {
        const LRESULT r = g_previous(hwnd, msg, wParam, lParam, handled);
        if (handled || !IsWindow(hwnd)) return r;
    }
    switch (msg) {
    case WM_NCMOUSEMOVE: {
        // While the loop runs the look belongs to it, so hot tracking stays out of the way.
        if (MenuLoopRunning()) return 0;
        if (wParam != HTMENU) {
            if (Look().frame == hwnd && Look().hot >= 0) SetHot(hwnd, -1);
            return 0;
        }
        BarLayout layout;
        if (!LayoutBar(hwnd, layout)) return 0;
        const int slot = BarSlotAt(hwnd, layout, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // The child icon's slot is -2 and is turned into -1: it can be selected but is never shown
        // hot.
        SetHot(hwnd, slot >= 0 ? slot : -1);
        // Asked for again on each move, because a leave request is used up once WM_NCMOUSELEAVE
        // has been sent.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_NONCLIENT, hwnd, 0};
        TrackMouseEvent(&tme);
        return 0;
    }
    case WM_NCMOUSELEAVE:
        if (!MenuLoopRunning() && Look().frame == hwnd) SetHot(hwnd, -1);
        return 0;
    // Catches the pointer passing from the bar into the client area, where no non-client move
    // arrives. The low word of lParam is the hit code, signed because some codes are negative.
    // `handled` is left alone so the cursor is still set as usual.
    case WM_SETCURSOR:
        if (!MenuLoopRunning() && Look().frame == hwnd && Look().hot >= 0 &&
            static_cast<SHORT>(LOWORD(lParam)) != HTMENU)
            SetHot(hwnd, -1);
        return 0;
    case WM_NCLBUTTONDOWN: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wParam == HTMENU) {
            handled = true;
            HWND child = nullptr;
            int hit = 0;
            // The child's buttons are tried before the slots; a press on one runs its own loop
            // instead of the menu loop.
            if (BarButtonAt(hwnd, pt, child, hit)) {
                TrackChildButton(hwnd, child, hit);
                return 0;
            }
            BarLayout layout;
            if (!LayoutBar(hwnd, layout)) return 0;
            const int slot = BarSlotAt(hwnd, layout, pt);
            // Compared with -1 and not tested for being negative, since the child icon's slot, -2,
            // also starts the loop.
            if (slot != -1) StartBarLoop(hwnd, slot, true, false);
            return 0;
        }
        if (wParam == HTSYSMENU) {
            handled = true;
            OpenSystemMenu(hwnd, false);
            return 0;
        }
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTSYSMENU) {
            handled = true;
            PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_KEYDOWN:
        g_altAlone = false;
        g_f10Down = false;
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU) {
            // Bit 30 is set when the key was already down. Without this test, Alt repeating after
            // Alt+X would count as a fresh press and its release would open the bar.
            if (!(lParam & (1 << 30))) g_altAlone = true;
            return 0;
        }
        g_altAlone = false;
        g_f10Down = wParam == VK_F10;
        if (wParam == VK_SPACE || wParam == VK_SUBTRACT || wParam == VK_OEM_MINUS) {
            handled = true;
            // The command goes to the root window, because the focus is often on a child while the
            // menu bar belongs to the frame.
            SendMessageA(Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, wParam == VK_SPACE ? ' ' : '-');
        }
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Alt's release can arrive as either message, so both cases share this test.
        if ((wParam == VK_MENU && g_altAlone) || (wParam == VK_F10 && g_f10Down)) {
            // Cleared before the command is sent, since that call does not return until the menu
            // loop it starts has ended.
            g_altAlone = g_f10Down = false;
            handled = true;
            SendMessageA(Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        g_altAlone = false;
        // Alt+Enter and Alt+Esc are not mnemonics and go on unhandled.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
        handled = true;
        SendMessageA(Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a WM_SYSCOMMAND code are used by the system and must be masked off
        // before comparing.
        if ((wParam & 0xFFF0) != SC_KEYMENU) return 0;
        handled = true;
        // A child window passes the command up with its lParam intact, so KeyMenu sees the same
        // character on the frame.
        if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) {
            SendMessageA(Root(hwnd), WM_SYSCOMMAND, wParam, lParam);
            return 0;
        }
        KeyMenu(hwnd, static_cast<uint32_t>(lParam));
        return 0;
    case WM_CANCELMODE:
        // EndMenu only marks the loop as done; the loop closes its pop-ups itself once control is
        // back in it.
        if (MenuLoopRunning()) EndMenu();
        return 0;
    default: return 0;
    }
}

} // namespace

// The loop starts with no key pending, so the key that ends it cannot open the bar again.
void ResetKeyboardMenuState() { g_altAlone = g_f10Down = false; }

void InstallMenuHooks() {
    pl::core::NonClientHooks& hooks = pl::core::Hooks();
    hooks.menuBarHeight = [](HWND hwnd, int width) { return BarHeight(hwnd, width); };
    hooks.paintMenuBar = [](HWND hwnd, HDC dc, const RECT& bar) { PaintBar(hwnd, dc, bar); };
    // A second call must not store NonClient as its own predecessor, or each message would recurse
    // without end.
    if (hooks.nonClientMouse != NonClient) g_previous = hooks.nonClientMouse;
    hooks.nonClientMouse = NonClient;
    hooks.buttonDown = [](HWND target) { pl::mdi::ActivateOnClick(target); };
}

} // namespace pl::menu

// The hooks go in last, because they can open pop-up windows, whose class must be registered by
// then.
void pl::RegisterMenuClasses() {
    pl::menu::RegisterPopupClass();
    pl::mdi::RegisterClientClass();
    pl::menu::InstallMenuHooks();
}
