// The default window procedure: frames, text, activation, cursors, closing, moving and sizing.
#include <algorithm>
#include <cstring>

#include "platform/win/core/wm_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"

namespace pl::core {

RECT DefaultClientRect(HWND hwnd, const RECT& windowRect);
LRESULT DefaultHitTest(HWND hwnd, POINT pt);
void DefaultNcPaint(HWND hwnd);
void DefaultWindowPosChanged(HWND hwnd, const WINDOWPOS* wp);

namespace {

// A class background may hold a system colour index plus one in place of a brush handle, so values
// from 1 to PL_SYSCOLOR_COUNT are turned into that colour's brush: COLOR_WINDOW + 1 is 6 and gives
// colour 5. A null brush is returned as it is, and WM_ERASEBKGND then leaves the background alone.
HBRUSH ClassBackground(const Window& w) {
    HBRUSH b = w.cls->wc.hbrBackground;
    uintptr_t v = reinterpret_cast<uintptr_t>(b);
    if (v > 0 && v <= PL_SYSCOLOR_COUNT) return GetSysColorBrush(static_cast<int>(v - 1));
    return b;
}

// An unowned window that is neither child nor popup; WM_SETTEXT passes the text of such a window
// on to the back-end as its title.
bool IsMainLikeWindow(const Window& w) {
    return !(w.style & (WS_CHILD | WS_POPUP)) && !w.owner;
}

// Moves or sizes a window while the left button is held: the platform's move/size loop.
void TrackMoveSize(HWND hwnd, LRESULT hit, POINT start) {
    Window* w = Win(hwnd);
    if (!w || (w->style & WS_MAXIMIZE)) return;
    // Every step is worked out from this starting rectangle and the whole distance from `start`,
    // so rounding to the minimum size never builds up. Escape also returns to it.
    RECT orig = w->rect;
    SetCapture(hwnd);
    pl::LoopScope loop("the window move/size loop");
    SendTo(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    MSG msg;
    // The loop runs only while the window keeps the capture, so anything that takes the capture
    // away ends the drag. GetMessageA returns 0 for WM_QUIT, which ends it too.
    while (GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // `start` is in screen coordinates, so the screen cursor is compared with it, not the
            // client position in the message.
            POINT now = S().cursor;
            int dx = now.x - start.x, dy = now.y - start.y;
            RECT r = orig;
            if (hit == HTCAPTION) {
                OffsetRect(&r, dx, dy);
            } else {
                // A corner passes two of these tests: HTTOPLEFT moves both the left and the top
                // edge.
                if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) r.left += dx;
                if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) r.right += dx;
                if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) r.top += dy;
                if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) r.bottom += dy;
                int minW = GetSystemMetrics(SM_CXMINTRACK), minH = GetSystemMetrics(SM_CYMINTRACK);
                // The dragged edge gives way and the opposite one stays put. With edges 100 and
                // 300 and a minimum of 100, moving the left edge by 150 gives 250, which is set
                // back to 200; moving the right edge by -150 gives 150, which becomes 200.
                if (r.right - r.left < minW) {
                    if (r.left != orig.left) r.left = r.right - minW; else r.right = r.left + minW;
                }
                if (r.bottom - r.top < minH) {
                    if (r.top != orig.top) r.top = r.bottom - minH; else r.bottom = r.top + minH;
                }
            }
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // The release is tested after the move, so its own position still counts.
            if (msg.message == WM_LBUTTONUP) break;
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetWindowPos(hwnd, nullptr, orig.left, orig.top, orig.right - orig.left,
                         orig.bottom - orig.top, SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // GetMessageA has taken WM_QUIT off the queue; it is posted again with its exit code so that
    // the outer loops end as well.
    if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
    if (GetCapture() == hwnd) ReleaseCapture();
    // A message dispatched in the loop may have destroyed the window, so it is looked up again.
    if (Win(hwnd)) SendTo(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// A caption button: pressed while the cursor is on it; acts on release over it.
// Draws the caption button `hit` of hwnd pushed (or, with 0, none), as a pressed button looks.
void ShowCaptionButtonPressed(HWND hwnd, LRESULT hit) {
    State& s = S();
    // Nothing is redrawn when the state is unchanged, as for most moves inside one button.
    if (s.pressedCaptionWindow == (hit ? hwnd : nullptr) && s.pressedCaptionHit == hit) return;
    s.pressedCaptionWindow = hit ? hwnd : nullptr;
    s.pressedCaptionHit = hit;
    if (IsWindow(hwnd)) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// Returns whether the button was let go over the part where it was pressed. Each move repeats the
// hit test, so the button pops up when the cursor leaves it and goes down again when it returns.
bool TrackCaptionButton(HWND hwnd, LRESULT hit) {
    SetCapture(hwnd);
    pl::LoopScope loop("the caption button loop");
    bool over = true;
    ShowCaptionButtonPressed(hwnd, hit);
    MSG msg;
    while (GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            over = DefaultHitTest(hwnd, S().cursor) == hit;
            if (msg.message == WM_LBUTTONUP) break;
            ShowCaptionButtonPressed(hwnd, over ? hit : 0);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        // A quit must not count as a click, or the caller would post the button's command.
        over = false;
    }
    ShowCaptionButtonPressed(hwnd, 0);
    if (GetCapture() == hwnd) ReleaseCapture();
    return over;
}

// The button commands are posted, not sent, so they are carried out after the tracking loop and
// this call have returned.
LRESULT NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (hit) {
    case HTCAPTION:
        if (!(w->style & WS_MAXIMIZE)) TrackMoveSize(hwnd, HTCAPTION, pt);
        return 0;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
    case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
        TrackMoveSize(hwnd, static_cast<LRESULT>(hit), pt);
        return 0;
    case HTCLOSE:
        if (TrackCaptionButton(hwnd, HTCLOSE)) PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case HTMAXBUTTON:
        if (TrackCaptionButton(hwnd, HTMAXBUTTON))
            PostMessageA(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case HTMINBUTTON:
        if (TrackCaptionButton(hwnd, HTMINBUTTON))
            PostMessageA(hwnd, WM_SYSCOMMAND, (w->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE, lParam);
        return 0;
    default: return 0;
    }
}

pl::CursorShape ShapeForHit(LRESULT hit) {
    switch (hit) {
    case HTLEFT: case HTRIGHT: return pl::CursorShape::SizeWE;
    case HTTOP: case HTBOTTOM: return pl::CursorShape::SizeNS;
    case HTTOPLEFT: case HTBOTTOMRIGHT: return pl::CursorShape::SizeNWSE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: return pl::CursorShape::SizeNESW;
    default: return pl::CursorShape::Arrow;
    }
}

} // namespace

} // namespace pl::core

using namespace pl::core;

// The nonClientMouse hook is offered each message first and may answer it in place of the switch
// below.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    if (Hooks().nonClientMouse) {
        bool handled = false;
        LRESULT r = Hooks().nonClientMouse(hwnd, msg, wParam, lParam, handled);
        if (handled) return r;
        // The hook may have destroyed the window, so the pointer is fetched again before use.
        if (!(w = Win(hwnd))) return 0;
    }
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one to
        // change; otherwise it points to a plain RECT. Either way the window rectangle comes in
        // and the client rectangle goes out in its place.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                         : reinterpret_cast<RECT*>(lParam);
        if (r) *r = DefaultClientRect(hwnd, *r);
        return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: DefaultNcPaint(hwnd); return 0;
    case WM_NCACTIVATE:
        if (w->ncActive != (wParam != FALSE)) {
            w->ncActive = wParam != FALSE;
            // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the test compares for
            // equality; a window with only a border has no caption to repaint.
            if ((w->style & WS_CAPTION) == WS_CAPTION) {
                w->ncDirty = true;
            }
        }
        return TRUE;
    case WM_ERASEBKGND: {
        HBRUSH b = ClassBackground(*w);
        if (!b) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, b);
        return 1;
    }
    case WM_PAINT: {
        // Nothing is drawn, but the BeginPaint and EndPaint pair validates the update region;
        // without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_VISIBLE)) w->ncDirty = true;
        if (IsMainLikeWindow(*w) && S().backend) S().backend->setTitle(w->text);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        int max = static_cast<int>(wParam);
        if (!buffer || max <= 0) return 0;
        // One byte is kept for the terminator: an 8-byte text with room for 5 copies 4 bytes and
        // returns 4.
        int n = std::min<int>(static_cast<int>(w->text.size()), max - 1);
        std::memcpy(buffer, w->text.data(), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code: 0xF012 is masked to
        // 0xF010, SC_MOVE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendTo(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE: TrackMoveSize(hwnd, HTCAPTION, S().cursor); return 0;
        default: return 0;
        }
    case WM_WINDOWPOSCHANGED: DefaultWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam)); return 0;
    case WM_ACTIVATE:
        // A non-zero high word means the window is minimized, and then it does not take the focus.
        // Focus already on the window or on one of its children stays there.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // The parent is asked first and its non-zero answer wins. As parents that use this
        // procedure do the same, the question climbs to the top of the child chain.
        if ((w->style & WS_CHILD) && w->parent) {
            LRESULT r = SendTo(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        // The parent may set the cursor for its child; a true answer ends the matter.
        if ((w->style & WS_CHILD) && w->parent && SendTo(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (!(w = Win(hwnd))) return FALSE;
        // The cast through SHORT keeps negative hit codes negative: 0xFFFE becomes -2, HTERROR.
        LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
        if (hit == HTCLIENT && w->cls->wc.hCursor) {
            SetCursor(w->cls->wc.hCursor);
            return TRUE;
        }
        if (S().backend) S().backend->setCursor(ShapeForHit(hit));
        // The shape was set directly on the back-end, so no cursor handle describes it any more.
        S().cursorHandle = nullptr;
        return hit == HTCLIENT ? FALSE : TRUE;
    }
    case WM_NCLBUTTONDOWN: return NcButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            PostMessageA(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    // Bit 29 of lParam is set while Alt is held down; F10 alone also arrives as WM_SYSKEYDOWN,
    // without that bit.
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, whichever of its windows has the keyboard.
        if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    // The text colours go into the control's DC, and the returned brush fills its background in
    // the same colour as the text background.
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lParam);
        HICON old = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        (wParam == ICON_SMALL ? w->iconSmall : w->iconBig) = icon;
        if ((w->style & WS_CAPTION) == WS_CAPTION) w->ncDirty = true;
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // A child hands the message to its parent, so it climbs until some window handles it or a
        // window that is not a child ends it with 0.
        if ((w->style & WS_CHILD) && w->parent) return SendTo(w->parent, msg, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        // Giving up the capture also ends a move, size or caption button loop running for this
        // window.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_VKEYTOITEM:
    // -1 tells the list box to carry out its own default action for the key.
    case WM_CHARTOITEM: return -1;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENABLE:
        if ((w->style & WS_CAPTION) == WS_CAPTION) w->ncDirty = true;
        return 0;
    default: return 0;
    }
}
