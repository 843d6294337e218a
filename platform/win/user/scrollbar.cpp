// The scroll-bar API for a window's frame bars (SB_HORZ, SB_VERT) and the "ScrollBar" control
// (SB_CTL): numbers, showing and hiding, painting through the frame hook, and mouse presses.
#include "platform/win/scrollbar.h"

#include <algorithm>

#include "platform/win/core/wm_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/scroll_parts.h"

namespace pl::user {

namespace {

// A window's two bars share one record, so numbers set for one bar are kept while its style bit is
// off. Apply relies on this when it fills a bar that is not yet shown.
struct FrameBars {
    ScrollData horz, vert;
};

struct ControlBar {
    ScrollData data;
};

// Built on first call, so the order in which static objects start up does not matter. The same
// holds for the two stores below.
ControlStore<FrameBars>& Frames() {
    static ControlStore<FrameBars> store;
    return store;
}
// The handles that have a record in Frames(), kept apart so FrameOf can walk them. A key must be
// added and erased together with its record; the bool carries no meaning.
std::map<HWND, bool>& FrameKeys() {
    static std::map<HWND, bool> keys;
    return keys;
}

// Unlike the frame records, these end with their window: ScrollBarProc creates one in WM_NCCREATE
// and destroys it in WM_NCDESTROY.
ControlStore<ControlBar>& Controls() {
    static ControlStore<ControlBar> store;
    return store;
}

// The lookup comes first, so the sweep costs nothing until a new record is due. With create false,
// a window without a record gives null and readers fall back on a default ScrollData.
FrameBars* FrameOf(HWND hwnd, bool create) {
    if (auto st = Frames().get(hwnd)) return st.get();
    if (!create || !IsWindow(hwnd)) return nullptr;
    // Windows that are gone leave their numbers behind; sweep them out now and then.
    for (auto it = FrameKeys().begin(); it != FrameKeys().end();) {
        if (!IsWindow(it->first)) {
            Frames().destroy(it->first);
            // erase hands back the next position, so the loop steps forward by itself only in the
            // other branch; stepping from an erased entry would be invalid.
            it = FrameKeys().erase(it);
        } else {
            ++it;
        }
    }
    FrameKeys()[hwnd] = true;
    return Frames().create(hwnd).get();
}

// "ScrollBar" takes 10 bytes with its terminator, so 16 hold it whole. A return of 0 from
// GetClassNameA counts as no match.
bool IsControlBar(HWND hwnd) {
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) && CompareNoCase(name, "ScrollBar") == 0;
}

// create matters for frame bars alone; a control's record is just looked up. Whatever is neither
// SB_CTL nor SB_HORZ ends up as vertical, so SetScrollInfo and GetScrollInfo check the bar number
// before it gets here.
ScrollData* DataOf(HWND hwnd, int bar, bool create) {
    if (bar == SB_CTL) {
        auto st = Controls().get(hwnd);
        return st ? &st->data : nullptr;
    }
    FrameBars* f = FrameOf(hwnd, create);
    if (!f) return nullptr;
    return bar == SB_HORZ ? &f->horz : &f->vert;
}

// A page of 0 means no page was set, and then the range alone decides. With a range of 0 to 9, a
// page of 9 can still scroll (9 > 9 is false), while a page of 10 shows everything and cannot.
bool Scrollable(const ScrollData& d) {
    return d.max > d.min && !(d.page && static_cast<int>(d.page) > d.max - d.min);
}

// Client rectangle of hwnd relative to its window rectangle.
RECT ClientInWindow(HWND hwnd) {
    RECT wr, cr;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &cr);
    // The client's own corner goes through screen coordinates: a window at 100,50 whose client
    // area starts at 104,73 gives an offset of 4,23.
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    OffsetRect(&cr, o.x - wr.left, o.y - wr.top);
    return cr;
}

// The bars lie just outside the client area, so this holds only while the frame has made room for
// them. With a client area of 4,23 to 204,123 and a bar width of 16, the vertical bar is 204,23 to
// 220,123.
RECT FrameBarInWindow(HWND hwnd, int bar) {
    RECT c = ClientInWindow(hwnd);
    if (bar == SB_VERT) return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// dc must have its origin at the window's corner, because the rectangles are relative to the
// window. Records are looked up without creating them, so painting adds nothing to the store, and
// a bar that was given no numbers is drawn from the defaults.
void PaintFrameBars(HWND hwnd, HDC dc) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    ScrollData none;
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
        ScrollData* d = DataOf(hwnd, bar, false);
        const ScrollData& data = d ? *d : none;
        ScrollLayout l = LayoutScrollBar(FrameBarInWindow(hwnd, bar), bar == SB_VERT, data, enabled);
        PaintScrollBar(dc, l, data, enabled, ScrollPart::None);
    }
    // Neither bar covers the square where the two meet, so it is filled here; otherwise old pixels
    // would stay in it.
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
        RECT c = ClientInWindow(hwnd);
        RECT corner{c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL),
                    c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// handled is set for a press on a bar and left alone for everything else, so a return of 0 says
// nothing by itself. Double clicks count as presses, or every second quick click on an arrow would
// be lost. The point is already in screen coordinates.
LRESULT NonClientMouse(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    if ((msg != WM_NCLBUTTONDOWN && msg != WM_NCLBUTTONDBLCLK) ||
        (wParam != HTVSCROLL && wParam != HTHSCROLL))
        return 0;
    handled = true;
    TrackScrollBar(ScrollTarget{hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ},
                   POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

// Frame bars and controls both store their numbers here. The order is fixed: the page is limited
// by the new range, and the position by both. Returns the position after limiting, or 0 when there
// is no record.
int Apply(HWND hwnd, int bar, const SCROLLINFO& si, BOOL redraw) {
    ScrollData* d = DataOf(hwnd, bar, true);
    if (!d) return 0;
    if (si.fMask & SIF_RANGE) {
        d->min = si.nMin;
        d->max = si.nMax;
    }
    if (si.fMask & SIF_PAGE) {
        // Counted in 64 bits because a range over all int values does not fit an int. A range of 0
        // to 9 holds 10 units, so a page of 25 becomes 10. A reversed range, such as 5 to 0,
        // counts -4 and is raised to 0, as clamp needs an upper bound no lower than the lower one.
        long long range = static_cast<long long>(d->max) - d->min + 1;
        d->page = static_cast<UINT>(std::clamp<long long>(si.nPage, 0, std::max<long long>(range, 0)));
    }
    if (si.fMask & SIF_POS) d->pos = si.nPos;
    // Done even if no position was passed, since a smaller range or a larger page can leave the
    // old one outside.
    d->pos = ClampScrollPos(*d, d->pos);
    // Copied now because ShowScrollBar changes the frame, which can run the window's own code and
    // set the numbers again.
    int pos = d->pos;
    if (bar != SB_CTL) {
        DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        bool shown = (GetWindowLongA(hwnd, GWL_STYLE) & bit) != 0;
        // A frame bar with nothing to scroll is hidden unless SIF_DISABLENOSCROLL asks for it to
        // stay. A change of position alone does not show or hide it.
        bool want = Scrollable(*d) || (si.fMask & SIF_DISABLENOSCROLL);
        if ((si.fMask & (SIF_RANGE | SIF_PAGE)) && want != shown) {
            // Showing or hiding recomputes the whole frame, so this path skips RedrawScrollBar,
            // whatever redraw says.
            ShowScrollBar(hwnd, bar, want);
            return pos;
        }
    }
    if (redraw) RedrawScrollBar(ScrollTarget{hwnd, bar});
    return pos;
}

// Fields outside the mask keep what the caller had in them.
void FillInfo(const ScrollData& d, LPSCROLLINFO si) {
    if (si->fMask & SIF_RANGE) {
        si->nMin = d.min;
        si->nMax = d.max;
    }
    if (si->fMask & SIF_PAGE) si->nPage = d.page;
    if (si->fMask & SIF_POS) si->nPos = d.pos;
    // trackPos counts only during a drag; at other times the settled position is reported.
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = d.tracking ? d.trackPos : d.pos;
}

// st is fetched before the switch, so the record made in WM_NCCREATE is first seen by the next
// message, and cases that need it test for null. The SBM_ setters for position, range and scroll
// info go through Apply, so controls follow the same limits as frame bars.
LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto st = Controls().get(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        Controls().create(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY: Controls().destroy(hwnd); return 0;
    // Reported as done without drawing, so the background does not flash before WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Begin and end run even without a record: they validate the update region, and without
        // them WM_PAINT would keep coming back.
        HDC dc = BeginPaint(hwnd, &ps);
        if (st) {
            RECT r;
            GetClientRect(hwnd, &r);
            bool vertical = (GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT) != 0;
            bool enabled = IsWindowEnabled(hwnd) != FALSE;
            PaintScrollBar(dc, LayoutScrollBar(r, vertical, st->data, enabled), st->data, enabled,
                           ScrollPart::None);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // TrackScrollBar takes screen points, as it gets them from NonClientMouse.
        ClientToScreen(hwnd, &pt);
        TrackScrollBar(ScrollTarget{hwnd, SB_CTL}, pt);
        return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: {
        if (!st) return 0;
        // Read before Apply overwrites it. This message and the range setters answer with the old
        // position, SBM_SETSCROLLINFO with the new one.
        int old = st->data.pos;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        Apply(hwnd, SB_CTL, si, static_cast<BOOL>(lParam));
        return old;
    }
    case SBM_GETPOS: return st ? st->data.pos : 0;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        if (!st) return 0;
        int old = st->data.pos;
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        Apply(hwnd, SB_CTL, si, msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (st) {
            if (wParam) *reinterpret_cast<int*>(wParam) = st->data.min;
            if (lParam) *reinterpret_cast<int*>(lParam) = st->data.max;
        }
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* si = reinterpret_cast<LPCSCROLLINFO>(lParam);
        if (!st || !si) return 0;
        return Apply(hwnd, SB_CTL, *si, static_cast<BOOL>(wParam));
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<LPSCROLLINFO>(lParam);
        if (!st || !si) return FALSE;
        FillInfo(st->data, si);
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        if (st) {
            // Other bits are dropped; a value of 0 enables both arrows again.
            st->data.disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return TRUE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// The outputs count only when this returns true. A frame bar needs its style bit, since its
// rectangle means nothing without the room in the frame. data points into the store's record, so
// it must not outlive the window.
bool ScrollBarOnScreen(const ScrollTarget& t, RECT& screen, ScrollData*& data, bool& vertical) {
    if (!IsWindow(t.hwnd)) return false;
    if (t.bar == SB_CTL) {
        data = DataOf(t.hwnd, SB_CTL, false);
        if (!data) return false;
        GetClientRect(t.hwnd, &screen);
        POINT o{0, 0};
        ClientToScreen(t.hwnd, &o);
        OffsetRect(&screen, o.x, o.y);
        vertical = (GetWindowLongA(t.hwnd, GWL_STYLE) & SBS_VERT) != 0;
        return true;
    }
    DWORD bit = t.bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(GetWindowLongA(t.hwnd, GWL_STYLE) & bit)) return false;
    // Created on demand, unlike in painting, because the caller gets a pointer it may write
    // through.
    data = DataOf(t.hwnd, t.bar, true);
    if (!data) return false;
    RECT wr;
    GetWindowRect(t.hwnd, &wr);
    screen = FrameBarInWindow(t.hwnd, t.bar);
    OffsetRect(&screen, wr.left, wr.top);
    vertical = t.bar == SB_VERT;
    return true;
}

// A control is only marked and draws itself at its next WM_PAINT, while frame bars are painted at
// once. Both frame bars are repainted, whichever one was named.
void RedrawScrollBar(const ScrollTarget& t) {
    if (!IsWindowVisible(t.hwnd)) return;
    if (t.bar == SB_CTL) {
        InvalidateRect(t.hwnd, nullptr, FALSE);
        return;
    }
    HDC dc = GetWindowDC(t.hwnd);
    if (!dc) return;
    PaintFrameBars(t.hwnd, dc);
    ReleaseDC(t.hwnd, dc);
}

void RegisterScrollBarClass() {
    // WM_LBUTTONDBLCLK arrives only with CS_DBLCLKS. The redraw styles repaint the whole bar on a
    // resize, as its layout depends on its size.
    RegisterControlClass("ScrollBar", ScrollBarProc,
                         CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC);
}

// The control class needs neither hook: its own procedure paints it and takes its presses.
void InstallScrollBarHooks() {
    core::Hooks().paintScrollBars = PaintFrameBars;
    core::Hooks().nonClientMouse = NonClientMouse;
}

} // namespace pl::user

using namespace pl::user;

// A control is reached by message, so a procedure that replaced or wraps its own also sees the
// call. A return of 0 can be a failure or a real position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
    if (!IsWindow(hwnd) || !si) return 0;
    if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    return Apply(hwnd, bar, *si, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
    if (!IsWindow(hwnd) || !si) return FALSE;
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
    if (bar != SB_HORZ && bar != SB_VERT) return FALSE;
    ScrollData* d = DataOf(hwnd, bar, false);
    // A live window without a record still succeeds and reports the defaults.
    ScrollData none;
    FillInfo(d ? *d : none, si);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &old)) return 0;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

// SetScrollInfo returns a position, not success, so the answer here rests on the window alone.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!IsWindow(hwnd)) return FALSE;
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd)) return FALSE;
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    DWORD next = show ? (style | bits) : (style & ~bits);
    // Stops needless frame changes, and lets a window that sets its scroll range while being
    // resized come to rest once the bits agree.
    if (next == style) return TRUE;
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(next));
    // The style bit alone moves nothing; SWP_FRAMECHANGED makes the window work out its client
    // area again, with or without the bar.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Frame records are created here if needed, so arrows can be disabled before a range is set.
// Range, page and position stay as they are.
BOOL EnableScrollBar(HWND hwnd, UINT bars, UINT arrows) {
    if (!IsWindow(hwnd)) return FALSE;
    if (bars == SB_CTL && IsControlBar(hwnd)) {
        SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0);
        return TRUE;
    }
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (bars != SB_BOTH && static_cast<int>(bars) != bar) continue;
        if (ScrollData* d = DataOf(hwnd, bar, true)) {
            d->disabledArrows = arrows & ESB_DISABLE_BOTH;
            RedrawScrollBar(ScrollTarget{hwnd, bar});
        }
    }
    return TRUE;
}
