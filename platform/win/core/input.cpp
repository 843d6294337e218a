// Input: turning back-end events into mouse and keyboard messages; hit testing, capture,
// focus, activation, key state, leave tracking and the cursor.
// WM_CHAR carries a Unicode code point; typed text arrives as such characters.
#include <algorithm>
#include <cstdlib>

#include "platform/win/core/wm_state.h"
#include "platform/win/runtime.h"

namespace pl::core {

namespace {

// Reads bit 0x80 of the state table, the "held" bit that SetKey keeps. Bit 0x01 beside it is the
// toggle, so testing the whole byte would report a released Caps Lock as held. The mask keeps the
// index within 0 to 255.
bool KeyDown(int vk) {
    return (S().keys[vk & 0xFF] & 0x80) != 0;
}

// Reads the state table as it stands now. HandleMouse records a button before it calls this, so a
// WM_LBUTTONDOWN carries MK_LBUTTON and the matching WM_LBUTTONUP does not.
WPARAM MouseKeyFlags() {
    WPARAM f = 0;
    if (KeyDown(VK_LBUTTON)) f |= MK_LBUTTON;
    if (KeyDown(VK_RBUTTON)) f |= MK_RBUTTON;
    if (KeyDown(VK_MBUTTON)) f |= MK_MBUTTON;
    if (KeyDown(VK_SHIFT)) f |= MK_SHIFT;
    if (KeyDown(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageA(hwnd, msg, wParam, lParam);
}

// The right and bottom edges are outside: a client area from 10 to 20 holds x = 10 to 19. A handle
// without a window gives false.
bool PointInClient(HWND hwnd, POINT pt) {
    Window* w = Win(hwnd);
    if (!w) return false;
    RECT cr = ClientRectOnScreen(*w);
    return pt.x >= cr.left && pt.x < cr.right && pt.y >= cr.top && pt.y < cr.bottom;
}

// The toggle flips on the change from up to down, so auto-repeat presses leave it alone. Byte 0x00
// goes to 0x81 on the first press, stays 0x81 on repeats and falls to 0x01 on release; the next
// press makes it 0x80.
void SetKey(int vk, bool down) {
    BYTE& k = S().keys[vk & 0xFF];
    if (down) {
        if (!(k & 0x80)) k ^= 0x01; // each press flips the toggle bit; the lock keys show it
        k |= 0x80;
    } else {
        k &= static_cast<BYTE>(~0x80);
    }
}

// Records the sided key first, then derives the general one from both sides. With both Shift keys
// held, releasing the left one leaves VK_SHIFT down because VK_RSHIFT still is. An event that
// names VK_SHIFT itself changes that entry alone.
void SetModifierKey(int vk, bool down) {
    SetKey(vk, down);
    auto both = [](int a, int b) { return KeyDown(a) || KeyDown(b); };
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKey(VK_SHIFT, both(VK_LSHIFT, VK_RSHIFT));
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKey(VK_CONTROL, both(VK_LCONTROL, VK_RCONTROL));
    if (vk == VK_LMENU || vk == VK_RMENU) SetKey(VK_MENU, both(VK_LMENU, VK_RMENU));
}

// Picks the client message, then shifts it into the non-client range when needed. The offset is
// negative (0xA0 - 0x200), hence the int: WM_LBUTTONDOWN, 0x201, becomes 0xA1, WM_NCLBUTTONDOWN.
// Button numbers outside 0 to 2 are clamped, so the table lookups stay in range.
int MouseMessage(const InputEvent& e, bool client) {
    static const int downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const int ups[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    int b = std::clamp(e.button, 0, 2);
    int m = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::MouseDown) m = downs[b];
    if (e.kind == InputEvent::Kind::MouseUp) m = ups[b];
    if (!client) m += WM_NCMOUSEMOVE - WM_MOUSEMOVE;
    return m;
}

// topLevels runs from front to back, so the reverse walk finds the rearmost visible window that
// has no owner and is not a popup. When there is none, the active window is the answer, and that
// may be null.
HWND MainWindowForClose() {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) {
        Window* w = Win(*it);
        if (w && !w->owner && !(w->style & WS_POPUP) && (w->style & WS_VISIBLE)) return *it;
    }
    return S().active;
}

void HandleMouse(const InputEvent& e) {
    State& s = S();
    POINT pt{e.x, e.y};
    // Stored before anything is sent or posted: UpdateMouseTracking tests this point and
    // PostMessageA stamps it on each message.
    s.cursor = pt;
    static const int vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    int b = std::clamp(e.button, 0, 2);
    if (e.kind == InputEvent::Kind::MouseDown) SetKey(vks[b], true);
    if (e.kind == InputEvent::Kind::MouseUp) SetKey(vks[b], false);

    HWND under = WindowFromPoint(pt);
    // Done ahead of the wheel and capture branches, so a leave is noticed whatever window the
    // event itself ends up going to.
    UpdateMouseTracking(under);

    if (e.kind == InputEvent::Kind::Wheel) {
        // The wheel follows the keyboard focus, and falls back to the window under the cursor when
        // nothing has it. The position stays in screen coordinates, and the high word holds the
        // signed turn: a delta of -1 is -120, stored as 0xFF88.
        HWND target = s.focus ? s.focus : under;
        if (target)
            Post(target, WM_MOUSEWHEEL,
                 MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()),
                            static_cast<WORD>(e.wheelDelta * WHEEL_DELTA)),
                 MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return;
    }

    // A captured mouse skips hit testing, WM_SETCURSOR and activation. The hit stays HTCLIENT, so
    // the holder gets client messages even for points outside it, with coordinates that may be
    // negative.
    HWND target = s.capture;
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = under;
        while (target) {
            hit = SendTo(target, WM_NCHITTEST, 0,
                         MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
            // HTTRANSPARENT hands the point to the parent, which is then asked in turn. If the
            // window went away while answering, or no parent is left, the target becomes null and
            // the event is dropped.
            if (hit != HTTRANSPARENT) break;
            Window* w = Win(target);
            target = w ? w->parent : nullptr;
        }
        if (!target) return;
        HWND top = TopLevelOf(target);
        Window* tw = Win(top);
        if (tw && (tw->style & WS_DISABLED)) {
            // A window disabled by a modal loop: a click brings its enabled popup forward.
            if (e.kind == InputEvent::Kind::MouseDown) {
                HWND popup = GetWindow(top, GW_ENABLEDPOPUP);
                if (popup) ActivateTopLevel(popup, WA_CLICKACTIVE);
                MessageBeep(0);
            }
            return;
        }
        // WM_SETCURSOR and WM_MOUSEACTIVATE are given the client form of the message, whatever the
        // hit code in the low word says.
        UINT mouseMsg = static_cast<UINT>(MouseMessage(e, true));
        SendTo(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
               MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMsg)));
        // The handler just called may have destroyed the window. The same test follows every later
        // call that can run window code before the post.
        if (!Win(target)) return;
        if (e.kind == InputEvent::Kind::MouseDown && top != s.active) {
            // The clicked window is asked before its top-level window is activated. A result of 0,
            // which SendTo also gives when there is no procedure, counts as consent. The two "eat"
            // answers end here, so the press itself is not posted.
            LRESULT ma = SendTo(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMsg)));
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0)
                ActivateTopLevel(top, WA_CLICKACTIVE);
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
            if (!Win(target)) return;
        }
    }

    // The capture is read again rather than taken from target, since a handler called above may
    // have set it. The hook runs before the press is posted and may destroy the target.
    if (e.kind == InputEvent::Kind::MouseDown && !s.capture && Hooks().buttonDown) {
        Hooks().buttonDown(target);
        if (!Win(target)) return;
    }
    bool client = hit == HTCLIENT;
    UINT msg = static_cast<UINT>(MouseMessage(e, client));
    if (e.kind == InputEvent::Kind::MouseDown) {
        Window* w = Win(target);
        // Presses on the frame or caption can pair up whatever the class says; client presses need
        // CS_DBLCLKS.
        bool classWants = !client || (w && (w->cls->wc.style & CS_DBLCLKS));
        uint32_t now = s.backend ? s.backend->now() : 0;
        int dx = std::abs(pt.x - s.lastClickPoint.x), dy = std::abs(pt.y - s.lastClickPoint.y);
        // A pair needs the same window and the same message, so a left press followed by a right
        // one, or a caption press followed by a client one, starts afresh. The unsigned time
        // difference stays right when the clock wraps past zero.
        bool isDouble = classWants && s.lastClickWindow == target && s.lastClickMessage == msg &&
                        now - s.lastClickTime <= GetDoubleClickTime() &&
                        dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (isDouble) {
            // The step from "down" to "double-click" is 2 for every button in both ranges: 0x201
            // to 0x203, 0x204 to 0x206, 0xA1 to 0xA3.
            msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            // Forgetting the window makes a third quick press a plain one; otherwise three presses
            // would give two double-clicks.
            s.lastClickWindow = nullptr;
        } else {
            s.lastClickWindow = target;
            s.lastClickMessage = msg;
            s.lastClickTime = now;
            s.lastClickPoint = pt;
        }
    }
    // Client messages carry the held buttons and a point relative to the window. Non-client ones
    // carry the hit code and the point in screen coordinates.
    if (client) {
        POINT c = pt;
        ScreenToClient(target, &c);
        Post(target, msg, MouseKeyFlags(),
             MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)));
    } else {
        Post(target, msg, static_cast<WPARAM>(hit),
             MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
}

void HandleKey(const InputEvent& e) {
    State& s = S();
    bool down = e.kind == InputEvent::Kind::KeyDown;
    int vk = e.vk & 0xFF;
    // Read before the table is updated, because afterwards a first press could not be told from a
    // repeat.
    bool wasDown = KeyDown(vk);
    const bool modifier = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LSHIFT ||
                          vk == VK_RSHIFT || vk == VK_LCONTROL || vk == VK_RCONTROL ||
                          vk == VK_LMENU || vk == VK_RMENU;
    if (modifier)
        SetModifierKey(vk, down);
    else
        SetKey(vk, down);
    HWND target = s.focus ? s.focus : s.active;
    if (!target) return;
    bool alt = KeyDown(VK_MENU);
    bool ctrl = KeyDown(VK_CONTROL);
    // Alt without Ctrl, F10, or the lack of a focus window makes this a system key. With no focus
    // the message goes to the active window, so after SetFocus(nullptr) ordinary typing arrives
    // there as WM_SYSKEYDOWN.
    bool sys = (alt && !ctrl) || vk == VK_F10 || !s.focus;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Remembers the key whose press went out as a system key until that key is released.
    // HandleText drops text meanwhile, so Alt+F does not also type an "f". Modifiers leave the
    // record alone, so letting go of Alt first does not end it.
    if (!modifier && down)
        s.sysKeyHeld = sys ? vk : 0;
    else if (!modifier && vk == s.sysKeyHeld)
        s.sysKeyHeld = 0;
    LPARAM lp =
        1 | ((e.scanCode & 0xFF) << 16) | (e.extended ? (1 << 24) : 0) | (alt ? (1 << 29) : 0);
    // Bit 30 says the key was down before: true for a repeat and for any release. Bit 31 marks the
    // release. Releasing an extended key with scan code 0x4B, without Alt, gives 0xC14B0001. The
    // cast through uint32_t below keeps the sign from spreading when LPARAM is wider than 32 bits.
    if (down ? (wasDown || e.repeat) : true) lp |= (1 << 30);
    if (!down) lp |= static_cast<LPARAM>(1u << 31);
    Post(target, msg, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<uint32_t>(lp)));
}

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length from its top bits: 110 means two bytes, 1110 three, 11110
        // four. A stray continuation byte gives 0, as does a sequence cut off by the end of the
        // text, which the next test catches.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each later byte adds six. E2 82 AC gives 2,
        // then 0x82, then 0x20AC.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (t & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence decoding moves on by one byte, so a valid character starting inside
        // the broken one is still found.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

void HandleText(const InputEvent& e) {
    HWND target = S().focus;
    if (!target || S().sysKeyHeld) return;
    for (uint32_t cp : CodePoints(e.text))
        Post(target, WM_CHAR, cp, 1);
}

// True when the top-level window of hwnd is owner, or owned by it through any number of owners.
bool OwnedBy(HWND hwnd, HWND owner) {
    // Both sides are reduced to their top-level windows, so controls can be passed, and two
    // windows under the same top-level one count as related.
    HWND ownerTop = TopLevelOf(owner);
    for (Window* w = Win(TopLevelOf(hwnd)); w; w = Win(w->owner))
        if (w->handle == ownerTop) return true;
    return false;
}

// Moves the window to the front of topLevels, which runs from front to back, then puts the windows
// it owns before it. A handle that is not in the list changes nothing.
void RaiseWithOwned(HWND hwnd) {
    std::vector<HWND>& tops = S().topLevels;
    auto it = std::find(tops.begin(), tops.end(), hwnd);
    if (it == tops.end()) return;
    bool wasTop = it == tops.begin();
    tops.erase(it);
    tops.insert(tops.begin(), hwnd);
    // Windows owned by it stay above it.
    std::vector<HWND> owned;
    for (HWND t : tops)
        if (Window* w = Win(t); w && w->owner == hwnd) owned.push_back(t);
    // Goes backwards because each insert lands at the front. Raising M in {A, P, Q, M}, where M
    // owns P and Q, gives {M, A, P, Q}, then {Q, M, A, P}, then {P, Q, M, A}, so P stays above Q.
    for (auto o = owned.rbegin(); o != owned.rend(); ++o) {
        tops.erase(std::find(tops.begin(), tops.end(), *o));
        tops.insert(tops.begin(), *o);
    }
    if (!wasTop && IsVisibleOnScreen(hwnd)) InvalidateWholeWindow(hwnd, true);
}

} // namespace

// Ends a leave request once the cursor is off the tracked area. A TME_NONCLIENT request holds
// while the window is the one under the cursor; a plain one also needs the point to be in its
// client area. The request is cleared before posting, so it yields one message and must be made
// again.
void UpdateMouseTracking(HWND under) {
    State& s = S();
    s.mouseWindow = under;
    if (!s.trackLeave) return;
    bool nonClient = (s.trackFlags & TME_NONCLIENT) != 0;
    bool stillIn = under == s.trackLeave && (nonClient || PointInClient(under, s.cursor));
    if (stillIn) return;
    HWND left = s.trackLeave;
    s.trackLeave = nullptr;
    Post(left, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// The window at the root of hwnd's chain of owners keeps which of its family was active last.
void RememberActivePopup(HWND hwnd) {
    Window* root = Win(hwnd);
    while (root && Win(root->owner))
        root = Win(root->owner);
    if (root) root->lastActivePopup = hwnd;
}

// Makes the top-level window of hwnd active and raises it. The old window hears of it before the
// new one. Each message runs window code that can destroy windows or activate another, so the
// state is tested again after them. s.focus is not set here, though a handler may change it.
void ActivateTopLevel(HWND hwnd, int how) {
    State& s = S();
    Window* w = Win(hwnd);
    if (!w) return;
    hwnd = TopLevelOf(hwnd);
    // Already active: the window is brought forward, and no activation messages are sent.
    if (hwnd == s.active) {
        RaiseWithOwned(hwnd);
        return;
    }
    HWND old = s.active;
    // A click that takes activation from a popup ends the popup's mode (a drop-down closes).
    if (how == WA_CLICKACTIVE && Win(old) && (Win(old)->style & WS_POPUP) && !OwnedBy(hwnd, old)) {
        SendTo(old, WM_CANCELMODE, 0, 0);
        if (!Win(hwnd) || s.active != old) return;
    }
    // Set before the messages go out, so that handlers asking GetActiveWindow get the new window,
    // and so that the test below can tell whether one of them moved activation on.
    s.active = hwnd;
    RememberActivePopup(hwnd);
    if (Win(old)) {
        SendTo(old, WM_NCACTIVATE, FALSE, 0);
        SendTo(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
               reinterpret_cast<LPARAM>(hwnd));
    }
    if (s.active != hwnd || !Win(hwnd)) return; // the old window's handler moved activation on
    RaiseWithOwned(hwnd);
    SendTo(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendTo(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0),
           reinterpret_cast<LPARAM>(old));
}

// Mouse, key and text events end as posted messages, but hit testing, cursor setting and
// activation are sent at once from here. Window code can therefore run inside this call.
void ProcessInputEvent(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
    case InputEvent::Kind::Wheel:
        HandleMouse(e);
        break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        HandleKey(e);
        break;
    case InputEvent::Kind::Text:
        HandleText(e);
        break;
    case InputEvent::Kind::Resize:
        pl::ResizeScreen(e.x, e.y);
        break;
    case InputEvent::Kind::Close:
        if (HWND main = MainWindowForClose()) {
            Window* w = Win(main);
            // While a modal window has disabled the main one, the request to close goes to the
            // active window instead.
            HWND target = (w && (w->style & WS_DISABLED) && S().active) ? S().active : main;
            PostMessageA(target, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        break;
    case InputEvent::Kind::Quit:
        // Besides the quit message, this flag makes Fetch count further waits, so a loop that
        // ignores the quit is told again.
        S().inputEnded = true;
        PostQuitMessage(0);
        break;
    }
}

} // namespace pl::core

using namespace pl::core;

// Activates the top-level window first when needed, then moves the focus, and returns the window
// that lost it if that still exists. A null hwnd takes the focus from everyone; HandleKey then
// sends keys to the active window.
HWND SetFocus(HWND hwnd) {
    State& s = S();
    HWND old = s.focus;
    if (hwnd == old) return old;
    if (hwnd) {
        Window* w = Win(hwnd);
        if (!w) return nullptr;
        HWND top = TopLevelOf(hwnd);
        if (top != s.active) {
            // A disabled window waits for the modal window over it: it is not activated, and
            // the keyboard stays where it is.
            if (Win(top)->style & WS_DISABLED) return nullptr;
            ActivateTopLevel(top, WA_ACTIVE);
        }
        if (!Win(hwnd)) return nullptr;
        // A WM_ACTIVATE handler may have moved the focus during activation. Reading it again sends
        // WM_KILLFOCUS to the real holder and avoids a second WM_SETFOCUS to hwnd.
        old = s.focus;
        if (old == hwnd) return old;
    }
    s.focus = hwnd;
    if (Win(old)) SendTo(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have given the focus to another window or destroyed this one;
    // in either case WM_SETFOCUS would be false news.
    if (hwnd && s.focus == hwnd && Win(hwnd))
        SendTo(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return Win(old) ? old : nullptr;
}

HWND GetFocus() {
    return S().focus;
}

HWND SetCapture(HWND hwnd) {
    State& s = S();
    HWND old = s.capture;
    if (!Win(hwnd)) return old;
    // The mouse going to another window family ends the old holder's mode first; a window that
    // hands the mouse to a popup of its own (a combo box to its list) keeps its mode.
    if (old && old != hwnd && Win(old) && !OwnedBy(hwnd, old)) {
        SendTo(old, WM_CANCELMODE, 0, 0);
        if (!Win(hwnd)) return old;
    }
    HWND losing = s.capture; // WM_CANCELMODE may have released it already
    s.capture = hwnd;
    if (losing && losing != hwnd && Win(losing))
        SendTo(losing, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    // This is the holder at the time of the call, even if WM_CANCELMODE made it release the mouse
    // on the way.
    return old;
}

// The record is cleared before WM_CAPTURECHANGED is sent, so a handler that calls ReleaseCapture
// again finds no holder and the calls do not recurse.
BOOL ReleaseCapture() {
    State& s = S();
    HWND old = s.capture;
    s.capture = nullptr;
    if (Win(old)) SendTo(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return S().capture;
}

// Null can mean a bad handle or that nothing was active before, which is why SetForegroundWindow
// also compares the active window.
HWND SetActiveWindow(HWND hwnd) {
    HWND old = S().active;
    if (!Win(hwnd)) return nullptr;
    ActivateTopLevel(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return S().active;
}

HWND GetLastActivePopup(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return nullptr;
    // Only the root of a family keeps the record; a child or an owned window answers itself.
    if ((w->style & WS_CHILD) || Win(w->owner)) return hwnd;
    HWND last = w->lastActivePopup;
    Window* l = Win(last);
    // The record may name a window that has gone or that changed hands since.
    if (!l || last == hwnd || (l->style & WS_CHILD)) return hwnd;
    // Climbs the owners of the recorded window, and accepts the record if this window is still
    // among them.
    for (Window* o = Win(l->owner); o; o = Win(o->owner))
        if (o == w) return last;
    return hwnd;
}
BOOL SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) || S().active == hwnd;
}
HWND GetForegroundWindow() {
    return S().active;
}

// 0x8000 makes the SHORT negative, so callers can test for a held key with "< 0", as
// TranslateMessage does. The low bit is the toggle.
SHORT GetKeyState(int vk) {
    BYTE k = S().keys[vk & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    return (S().keys[vk & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

// The buffer must have room for the whole key table, both bits of every key included.
BOOL GetKeyboardState(BYTE* out) {
    if (!out) return FALSE;
    std::copy(std::begin(S().keys), std::end(S().keys), out);
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
    if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    State& s = S();
    if (tme->dwFlags & TME_QUERY) {
        // A query uses the structure for output, so it is answered before hwndTrack is checked as
        // input.
        tme->dwFlags = s.trackLeave ? (TME_LEAVE | (s.trackFlags & TME_NONCLIENT)) : 0;
        tme->hwndTrack = s.trackLeave;
        return TRUE;
    }
    if (!Win(tme->hwndTrack)) return FALSE;
    if (tme->dwFlags & TME_CANCEL) {
        if ((tme->dwFlags & TME_LEAVE) && s.trackLeave == tme->hwndTrack) s.trackLeave = nullptr;
        return TRUE;
    }
    if (tme->dwFlags & TME_LEAVE) {
        // There is one slot for the whole program: a new request replaces an earlier one, even one
        // made by another window.
        s.trackLeave = tme->hwndTrack;
        s.trackFlags = tme->dwFlags;
        // Asking for a leave while the cursor is already elsewhere gives the leave at once.
        UpdateMouseTracking(WindowFromPoint(s.cursor));
    }
    return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
    if (!pt) return FALSE;
    *pt = S().cursor;
    return TRUE;
}

// Changes the recorded position alone. No mouse message is posted, and leave tracking is not
// tested until the next event or request.
BOOL SetCursorPos(int x, int y) {
    S().cursor = POINT{x, y};
    return TRUE;
}

namespace {

struct StockCursor {
    uintptr_t id;
    pl::CursorShape shape;
};
const StockCursor kStockCursors[] = {
    {32512, pl::CursorShape::Arrow},    {32513, pl::CursorShape::IBeam},
    {32514, pl::CursorShape::Wait},     {32515, pl::CursorShape::Cross},
    {32642, pl::CursorShape::SizeNWSE}, {32643, pl::CursorShape::SizeNESW},
    {32644, pl::CursorShape::SizeWE},   {32645, pl::CursorShape::SizeNS},
    {32646, pl::CursorShape::SizeAll},  {32648, pl::CursorShape::No},
    {32649, pl::CursorShape::Hand},     {32650, pl::CursorShape::Wait},
};
// A cursor handle is this base plus the stock number, so nothing is allocated or freed: 32513
// (0x7F01) gives 0x7F007F01. SetCursor finds the shape by the same sum.
constexpr uintptr_t kCursorBase = 0x7F000000u;

} // namespace

// Compares the pointer value itself with the stock numbers and does not read it as text, so a
// cursor asked for by a real string gives null.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    for (const StockCursor& c : kStockCursors)
        if (c.id == id) return reinterpret_cast<HCURSOR>(kCursorBase + id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = S().cursorHandle;
    // Handlers may set the same cursor at every mouse move; leaving here spares the back-end those
    // calls.
    if (cursor == old) return old;
    S().cursorHandle = cursor;
    // A null handle, or one that is not in the table, shows as the arrow.
    pl::CursorShape shape = pl::CursorShape::Arrow;
    uintptr_t v = reinterpret_cast<uintptr_t>(cursor);
    for (const StockCursor& c : kStockCursors)
        if (kCursorBase + c.id == v) shape = c.shape;
    if (S().backend) S().backend->setCursor(shape);
    return old;
}

HCURSOR GetCursor() {
    return S().cursorHandle;
}
int ShowCursor(BOOL show) {
    return show ? 0 : -1;
}
UINT GetDoubleClickTime() {
    return 500;
}
BOOL MessageBeep(UINT) {
    return TRUE;
}
