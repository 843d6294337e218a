// The "ToolbarWindow32" window procedure: creation, destruction, the bar-wide messages, and the
// hand-off of button, mouse and painting messages to their own files.
#include "platform/win/comctl/bar_align.h"
#include "platform/win/comctl/instance_map.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/comctl/toolbar_state.h"
#include "platform/win/rect_api.h"

namespace pl::comctl {

namespace {

// Runs each toolbar window from its Toolbar record, which lives in one static map keyed by window
// handle, from WM_NCCREATE to WM_NCDESTROY. ToolbarProc offers a message first to
// ToolbarButtonMessage, then to BarMessage, and then to its own switch; the first to take it ends
// the search. Setters that affect positions store the new value before calling RelayoutToolbar,
// while those that affect only the look invalidate the window.
InstanceMap<Toolbar>& Toolbars() {
    static InstanceMap<Toolbar> map;
    return map;
}

// The divider lies outside the client area, in the two rows WM_NCCALCSIZE takes off, so it needs
// the window DC. That DC starts at the window's own corner, so the screen rectangle serves only
// for the width.
void PaintDivider(HWND hwnd) {
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    int width = r.right - r.left;
    RECT line{0, 0, width, 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    line = RECT{0, 1, width, 2};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ReleaseDC(hwnd, dc);
}

// A DC given by the caller is painted without BeginPaint and EndPaint, and its clip box stands in
// for the update rectangle.
LRESULT OnPaint(Toolbar& tb, HDC given) {
    PAINTSTRUCT ps{};
    HDC dc = given ? given : BeginPaint(tb.hwnd, &ps);
    if (!dc) return 0;
    RECT clip{};
    if (given)
        GetClipBox(given, &clip);
    else
        clip = ps.rcPaint;
    PaintToolbar(tb, dc, clip);
    if (!given) EndPaint(tb.hwnd, &ps);
    return 0;
}

// Zero is a valid answer to many of these messages, so handled, not the result, tells ToolbarProc
// whether to go on.
LRESULT BarMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    HWND hwnd = tb.hwnd;
    switch (msg) {
    case TB_SETBITMAPSIZE: {
        int cx = LOWORD(lParam), cy = HIWORD(lParam);
        if (cx <= 0 || cy <= 0) return FALSE;
        tb.bitmap = SIZE{cx, cy};
        // Until TB_SETBUTTONSIZE fixes a size, the button follows the bitmap: 16 by 15 gives 23 by
        // 21.
        if (!tb.buttonSizeSet) tb.button = SIZE{cx + 7, cy + 6};
        RelayoutToolbar(tb);
        return TRUE;
    }
    case TB_SETBUTTONSIZE: {
        int cx = LOWORD(lParam), cy = HIWORD(lParam);
        if (cx <= 0 || cy <= 0) return FALSE;
        tb.button = SIZE{cx, cy};
        tb.buttonSizeSet = true;
        RelayoutToolbar(tb);
        return TRUE;
    }
    case TB_GETBUTTONSIZE:
        return MAKELONG(static_cast<WORD>(tb.button.cx), static_cast<WORD>(tb.button.cy));
    case TB_AUTOSIZE:
        AutoSizeToolbar(tb);
        return 0;
    case TB_SETINDENT:
        tb.indent = static_cast<int>(wParam);
        RelayoutToolbar(tb);
        return TRUE;
    case TB_SETIMAGELIST: {
        // The former list is returned to the caller and nothing is freed here.
        HIMAGELIST old = tb.images;
        tb.images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(tb.images);
    case TB_SETSTYLE:
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(lParam));
        RelayoutToolbar(tb);
        return 0;
    case TB_GETSTYLE:
        return static_cast<LRESULT>(ToolbarStyle(tb));
    case TB_SETEXTENDEDSTYLE: {
        DWORD old = tb.exStyle;
        tb.exStyle = static_cast<DWORD>(lParam);
        if (old != tb.exStyle) RelayoutToolbar(tb);
        return static_cast<LRESULT>(old);
    }
    case TB_GETEXTENDEDSTYLE:
        return static_cast<LRESULT>(tb.exStyle);
    case TB_GETHOTITEM:
        return tb.hot;
    case TB_SETHOTITEM: {
        // The cast through INT_PTR keeps a passed -1 negative. An index out of range also becomes
        // -1, meaning no hot item.
        int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index < -1 || index >= static_cast<int>(tb.buttons.size())) index = -1;
        return SetHotItem(tb, index);
    }
    case TB_SETPARENT: {
        // Only the receiver of notifications changes; the window's real parent stays as it was.
        HWND old = tb.notify;
        tb.notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_SETTOOLTIPS:
        tb.tooltip = reinterpret_cast<HWND>(wParam);
        // WM_DESTROY destroys the tooltip only while this flag is set, so a window given by the
        // caller outlives the bar.
        tb.ownsTooltip = false;
        tb.tipIds.clear();
        SyncToolbarTools(tb);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(IsWindow(tb.tooltip) ? tb.tooltip : nullptr);
    case TB_GETROWS:
        return ToolbarRows(tb);
    case TB_SETROWS:
        SetToolbarRows(tb, LOWORD(wParam), reinterpret_cast<RECT*>(lParam));
        return 0;
    default:
        handled = false;
        return 0;
    }
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        Toolbar* tb = Toolbars().create(hwnd);
        tb->hwnd = hwnd;
        // Notifications go to the creating parent until TB_SETPARENT names another window.
        tb->notify = reinterpret_cast<CREATESTRUCTA*>(lParam)->hwndParent;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Toolbar* tb = Toolbars().find(hwnd);
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when there is no
    // record yet.
    if (!tb) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The record is gone after this call, so nothing below may use tb; the default procedure
        // needs just the handle.
        Toolbars().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    LRESULT result = 0;
    if (ToolbarButtonMessage(*tb, msg, wParam, lParam, result)) return result;
    bool handled = false;
    result = BarMessage(*tb, msg, wParam, lParam, handled);
    if (handled) return result;

    switch (msg) {
    case WM_CREATE:
        if (ToolbarStyle(*tb) & TBSTYLE_TOOLTIPS) CreateToolbarTooltip(*tb);
        LayoutToolbar(*tb);
        AutoSizeToolbar(*tb);
        return 0;
    case WM_DESTROY:
        // The press is cancelled here, while both the window and its record still exist.
        CancelPress(*tb);
        if (tb->ownsTooltip && IsWindow(tb->tooltip)) DestroyWindow(tb->tooltip);
        tb->tooltip = nullptr;
        return 0;
    case WM_NCCALCSIZE: {
        // The default procedure works out the client rectangle first; the divider's two rows are
        // then taken off its top.
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (!(ToolbarStyle(*tb) & CCS_NODIVIDER)) {
            RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(lParam);
            // The top stops at the bottom edge, so the rectangle never turns over: top 10 and
            // bottom 40 give 12, but top 10 and bottom 11 give 11.
            rc->top = rc->top + 2 < rc->bottom ? rc->top + 2 : rc->bottom;
        }
        return r;
    }
    case WM_NCPAINT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        // Drawn after the default painting, which could otherwise cover it.
        if (!(ToolbarStyle(*tb) & CCS_NODIVIDER)) PaintDivider(hwnd);
        return r;
    }
    case WM_SIZE:
        // The rows of a wrapping or vertical bar can change with its size, so they are laid out
        // before the bar's own size is fitted to them.
        if (ToolbarStyle(*tb) & (TBSTYLE_WRAPABLE | CCS_VERT)) RelayoutToolbar(*tb);
        if (!(ToolbarStyle(*tb) & CCS_NORESIZE)) AutoSizeToolbar(*tb);
        return 0;
    case WM_STYLECHANGED:
        RelayoutToolbar(*tb);
        return 0;
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_PAINT:
        return OnPaint(*tb, reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        return OnPaint(*tb, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT:
        tb->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam says whether the caller wants a redraw now; without it the font
        // shows at the next paint.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tb->font);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED:
        return ToolbarMouseMessage(*tb, msg, wParam, lParam);
    case WM_CANCELMODE:
        CancelPress(*tb);
        return 0;
    case WM_NOTIFY: {
        // The tooltip asks its tools' window for their texts; the bar's owner knows them.
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // Only the current tooltip's notifications are passed on. They are sent synchronously, so
        // the owner can fill in the structure before the tooltip reads it.
        if (hdr && hdr->hwndFrom == tb->tooltip && IsWindow(tb->notify))
            return SendMessageA(tb->notify, WM_NOTIFY, wParam, lParam);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

Toolbar* FindToolbar(HWND hwnd) {
    return Toolbars().find(hwnd);
}

// Read from the window at each call, not cached, so a change made with SetWindowLongA counts at
// once.
DWORD ToolbarStyle(const Toolbar& tb) {
    return static_cast<DWORD>(GetWindowLongA(tb.hwnd, GWL_STYLE));
}

void RegisterToolbarClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; without it a quick second click would come
    // as another WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ToolbarProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour used as a class brush must be given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = TOOLBARCLASSNAME;
    RegisterClassExA(&wc);
}

} // namespace pl::comctl
