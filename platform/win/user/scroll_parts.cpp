// Scroll-bar geometry, the classic look and the tracking loop.
#include "platform/win/user/scroll_parts.h"

#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"
#include "platform/win/runtime.h"
#include "platform/win/user/press_tracker.h"

namespace pl::user {

// Works out where the parts of a scroll bar lie, paints them, and follows the mouse from a press
// to its end. LayoutScrollBar turns a rectangle and ScrollData into part rectangles, and hit
// testing, painting and dragging all use that one result, so they agree on where the thumb is.
// TrackScrollBar runs its own message loop and reports to the window through Notify. Those calls
// are synchronous and the window may move, change or destroy the bar in them, so rectangle and
// data are fetched again through ScrollBarOnScreen instead of being kept.
int MaxScrollPos(const ScrollData& d) {
    if (d.page == 0) return d.max;
    // With max 499 and page 200 this gives 300, where the last page ends exactly at 499. A page
    // larger than the range would give a value below min, so min is returned.
    int m = d.max - static_cast<int>(d.page) + 1;
    return m < d.min ? d.min : m;
}

// std::clamp needs its lower bound not to exceed the upper one. With page 0, MaxScrollPos returns
// max unchecked, so an inverted range is caught here and yields min.
int ClampScrollPos(const ScrollData& d, int pos) {
    return std::clamp(pos, d.min, std::max(d.min, MaxScrollPos(d)));
}

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollData& d, bool enabled) {
    ScrollLayout l;
    l.bar = bar;
    l.vertical = vertical;
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // On a short bar the arrows shrink so that they never overlap: 16 thick and 20 long gives two
    // arrows of 10 and no track.
    int arrow = std::min(thick, length / 2);
    if (vertical) {
        l.arrowUp = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
        l.arrowDown = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    } else {
        l.arrowUp = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
        l.arrowDown = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
    }
    int track = length - 2 * arrow;
    int range = d.max - d.min;
    // The thumb stays empty when the bar is disabled or everything fits: for 0 to 99, a page of
    // 100 fills the range, while a page of 99 still leaves one step to scroll.
    if (!enabled || range <= 0 || (d.page && static_cast<int>(d.page) > range)) return l;
    int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // The thumb takes the page's share of the track: track 168, page 200 and 500 units give 168 *
    // 200 / 500 = 67 pixels. It is kept at 8 or more so it can still be grabbed, and the 64-bit
    // product avoids overflow with large ranges.
    if (d.page) thumb = std::max(8, static_cast<int>(static_cast<long long>(track) * d.page / (range + 1)));
    // No room for the thumb: the arrows remain usable, and the rest of the bar does not react.
    if (thumb > track) return l;
    int span = MaxScrollPos(d) - d.min;
    // During a drag the thumb follows the mouse even if the window leaves pos unchanged until the
    // drop.
    int at = d.tracking ? d.trackPos : d.pos;
    // Spreads the positions over the free part of the track: with track 168, thumb 67 and span
    // 300, position 150 lies 101 * 150 / 300 = 50 pixels in.
    int offset = span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (ClampScrollPos(d, at) - d.min) / span) : 0;
    int start = (vertical ? bar.top : bar.left) + arrow + offset;
    if (vertical)
        l.thumb = RECT{bar.left, start, bar.right, start + thumb};
    else
        l.thumb = RECT{start, bar.top, start + thumb, bar.bottom};
    return l;
}

ScrollPart HitScrollPart(const ScrollLayout& l, POINT pt) {
    if (!PtInRect(&l.bar, pt)) return ScrollPart::None;
    if (PtInRect(&l.arrowUp, pt)) return ScrollPart::ArrowUp;
    if (PtInRect(&l.arrowDown, pt)) return ScrollPart::ArrowDown;
    // Without a thumb the track has no before and after, so a press there does nothing.
    if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
    if (PtInRect(&l.thumb, pt)) return ScrollPart::Thumb;
    int v = l.vertical ? pt.y : pt.x;
    int t = l.vertical ? l.thumb.top : l.thumb.left;
    return v < t ? ScrollPart::PageUp : ScrollPart::PageDown;
}

namespace {

// The classic track: a checker of the highlight and the face colour.
struct TrackBrush {
    HBRUSH brush = nullptr;
    TrackBrush() {
        COLORREF a = GetSysColor(COLOR_BTNHIGHLIGHT), b = GetSysColor(COLOR_SCROLLBAR);
        // A COLORREF holds red in its low byte, while a 32-bit pixel holds blue there. The two are
        // swapped: 0x00112233 becomes 0x00332211.
        auto px = [](COLORREF c) { return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
        DWORD bits[64];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bits[y * 8 + x] = ((x + y) & 1) ? px(b) : px(a);
        if (HBITMAP bm = CreateBitmap(8, 8, 1, 32, bits)) {
            brush = CreatePatternBrush(bm);
            DeleteObject(bm);
        }
    }
    ~TrackBrush() {
        if (brush) DeleteObject(brush);
    }
    // The destructor deletes the brush, so a copy would delete the same handle twice.
    TrackBrush(const TrackBrush&) = delete;
    TrackBrush& operator=(const TrackBrush&) = delete;
};

} // namespace

void PaintScrollBar(HDC dc, const ScrollLayout& l, const ScrollData& d, bool enabled,
                    ScrollPart pressed) {
    // The same test LayoutScrollBar uses for leaving out the thumb, so the arrows grey out when
    // there is nothing to scroll. ESB_DISABLE_LTUP and ESB_DISABLE_RTDN grey one arrow alone.
    bool scrollable = enabled && d.max > d.min && !(d.page && static_cast<int>(d.page) > d.max - d.min);
    UINT upKind = l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    UINT downKind = l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    RECT r = l.arrowUp;
    UINT state = upKind;
    if (!scrollable || (d.disabledArrows & ESB_DISABLE_LTUP)) state |= DFCS_INACTIVE;
    if (pressed == ScrollPart::ArrowUp) state |= DFCS_PUSHED | DFCS_FLAT;
    if (!IsRectEmpty(&r)) DrawFrameControl(dc, &r, DFC_SCROLL, state);
    r = l.arrowDown;
    state = downKind;
    if (!scrollable || (d.disabledArrows & ESB_DISABLE_RTDN)) state |= DFCS_INACTIVE;
    if (pressed == ScrollPart::ArrowDown) state |= DFCS_PUSHED | DFCS_FLAT;
    if (!IsRectEmpty(&r)) DrawFrameControl(dc, &r, DFC_SCROLL, state);

    RECT track = l.bar;
    if (l.vertical) {
        track.top = l.arrowUp.bottom;
        track.bottom = l.arrowDown.top;
    } else {
        track.left = l.arrowUp.right;
        track.right = l.arrowDown.left;
    }
    if (IsRectEmpty(&track)) return;
    TrackBrush pattern;
    // If the pattern could not be made, a plain system brush stands in; it belongs to the system
    // and is not deleted here.
    HBRUSH trackBrush = pattern.brush ? pattern.brush : GetSysColorBrush(COLOR_SCROLLBAR);
    if (IsRectEmpty(&l.thumb)) {
        FillRect(dc, &track, trackBrush);
        return;
    }
    // The track is filled on either side of the thumb and not beneath it, which keeps the thumb
    // from flickering as it is redrawn during a drag.
    RECT before = track, after = track;
    if (l.vertical) {
        before.bottom = l.thumb.top;
        after.top = l.thumb.bottom;
    } else {
        before.right = l.thumb.left;
        after.left = l.thumb.right;
    }
    HBRUSH dark = GetSysColorBrush(COLOR_3DDKSHADOW);
    FillRect(dc, &before, pressed == ScrollPart::PageUp ? dark : trackBrush);
    FillRect(dc, &after, pressed == ScrollPart::PageDown ? dark : trackBrush);
    RECT thumb = l.thumb;
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFF5;
// Milliseconds: a held arrow or page area waits this long after the first step, then repeats at
// the shorter interval below.
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;

void Notify(const ScrollTarget& t, WORD code, int pos) {
    HWND to = t.bar == SB_CTL ? GetParent(t.hwnd) : t.hwnd;
    UINT msg = WM_VSCROLL;
    RECT r;
    ScrollData* d = nullptr;
    bool vertical = true;
    if (ScrollBarOnScreen(t, r, d, vertical)) msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    LPARAM lp = t.bar == SB_CTL ? reinterpret_cast<LPARAM>(t.hwnd) : 0;
    // The message has room for only 16 bits of position, so 70000 arrives as 4464; the full value
    // stays in the ScrollData.
    if (to) SendMessageA(to, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), lp);
}

void PaintPressed(const ScrollTarget& t, ScrollPart pressed) {
    RECT screen;
    ScrollData* d = nullptr;
    bool vertical = true;
    if (!ScrollBarOnScreen(t, screen, d, vertical)) return;
    bool control = t.bar == SB_CTL;
    // A control's bar lies in its client area, but a frame bar lies outside it and needs the
    // window DC. The origin subtracted below matches: the client corner for a control, the window
    // corner for a frame.
    HDC dc = control ? GetDC(t.hwnd) : GetWindowDC(t.hwnd);
    if (!dc) return;
    RECT win;
    if (control) {
        POINT o{0, 0};
        ClientToScreen(t.hwnd, &o);
        win = RECT{o.x, o.y, 0, 0};
    } else {
        GetWindowRect(t.hwnd, &win);
    }
    RECT local = screen;
    OffsetRect(&local, -win.left, -win.top);
    ScrollLayout l = LayoutScrollBar(local, vertical, *d, IsWindowEnabled(t.hwnd) != FALSE);
    PaintScrollBar(dc, l, *d, IsWindowEnabled(t.hwnd) != FALSE, pressed);
    ReleaseDC(t.hwnd, dc);
}

} // namespace

// Does not return until the press is over. The point is in screen coordinates, as are the
// rectangles from ScrollBarOnScreen.
void TrackScrollBar(const ScrollTarget& t, POINT pt) {
    RECT screen;
    ScrollData* d = nullptr;
    bool vertical = true;
    if (!ScrollBarOnScreen(t, screen, d, vertical) || !IsWindowEnabled(t.hwnd)) return;
    ScrollLayout l = LayoutScrollBar(screen, vertical, *d, true);
    ScrollPart part = HitScrollPart(l, pt);
    if (part == ScrollPart::None) return;
    if (part == ScrollPart::ArrowUp && (d->disabledArrows & ESB_DISABLE_LTUP)) return;
    if (part == ScrollPart::ArrowDown && (d->disabledArrows & ESB_DISABLE_RTDN)) return;

    // Capture goes to the window; PressTracker keeps the arrow's pressed look honest.
    PressTracker press;
    RECT area = part == ScrollPart::ArrowUp ? l.arrowUp : part == ScrollPart::ArrowDown ? l.arrowDown : l.bar;
    press.begin(t.hwnd, area, pt);
    // How far into the thumb the mouse took hold. Subtracting it during the drag keeps the thumb
    // from jumping so that its edge meets the cursor. It has meaning only for a thumb press.
    int grab = vertical ? pt.y - l.thumb.top : pt.x - l.thumb.left;
    int startPos = d->pos;

    auto step = [&]() {
        switch (part) {
        case ScrollPart::ArrowUp: Notify(t, SB_LINEUP, 0); break;
        case ScrollPart::ArrowDown: Notify(t, SB_LINEDOWN, 0); break;
        case ScrollPart::PageUp:
        case ScrollPart::PageDown: {
            // Paging stops once the thumb has reached the cursor.
            RECT s;
            ScrollData* dd = nullptr;
            bool v = true;
            if (!ScrollBarOnScreen(t, s, dd, v)) return;
            ScrollLayout now = LayoutScrollBar(s, v, *dd, true);
            POINT c;
            GetCursorPos(&c);
            // The layout is recomputed for each step because the last notification may have moved
            // the thumb. Once it lies under the cursor, the part no longer matches and nothing is
            // sent.
            if (HitScrollPart(now, c) == part) Notify(t, part == ScrollPart::PageUp ? SB_PAGEUP : SB_PAGEDOWN, 0);
            break;
        }
        default: break;
        }
    };

    if (part != ScrollPart::Thumb) {
        // The first step happens on the press itself, so a short click scrolls once without
        // waiting for the timer.
        step();
        SetTimer(t.hwnd, kRepeatTimer, kFirstDelay, nullptr);
    } else {
        d->tracking = true;
        // Starts the drag at the current position, so nothing is sent until the mouse has moved
        // the thumb to a new one.
        d->trackPos = d->pos;
    }
    PaintPressed(t, part);

    pl::LoopScope loop("the scroll bar loop");
    MSG msg{};
    bool quit = false;
    // A handler called from this loop may destroy the window or take the capture away; either ends
    // the press.
    while (IsWindow(t.hwnd) && GetCapture() == t.hwnd) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            quit = true;
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == t.hwnd && msg.wParam == kRepeatTimer) {
            // Setting a timer with the same id replaces it, which switches from the first delay to
            // the faster repeat.
            SetTimer(t.hwnd, kRepeatTimer, kRepeatDelay, nullptr);
            POINT c;
            GetCursorPos(&c);
            // An arrow repeats only while the cursor is on it; paging makes its own check of the
            // cursor in step.
            if (part == ScrollPart::PageUp || part == ScrollPart::PageDown || press.pressed()) step();
            continue;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            POINT c;
            GetCursorPos(&c);
            if (part == ScrollPart::Thumb) {
                RECT s;
                ScrollData* dd = nullptr;
                bool v = true;
                if (ScrollBarOnScreen(t, s, dd, v)) {
                    ScrollLayout now = LayoutScrollBar(s, v, *dd, true);
                    int thumbLen = v ? now.thumb.bottom - now.thumb.top : now.thumb.right - now.thumb.left;
                    int arrow = v ? now.arrowUp.bottom - now.arrowUp.top : now.arrowUp.right - now.arrowUp.left;
                    int trackLen = (v ? s.bottom - s.top : s.right - s.left) - 2 * arrow - thumbLen;
                    int at = (v ? c.y - s.top : c.x - s.left) - arrow - grab;
                    int span = MaxScrollPos(*dd) - dd->min;
                    // Far off to the side the thumb snaps back, as the classic bar does.
                    bool far = v ? (c.x < s.left - 64 || c.x > s.right + 64) : (c.y < s.top - 64 || c.y > s.bottom + 64);
                    int pos = far ? startPos
                                  : (trackLen > 0 ? dd->min + static_cast<int>((static_cast<long long>(std::clamp(at, 0, trackLen)) * span + trackLen / 2) / trackLen) : dd->min);
                    // Small mouse moves that give the same position send nothing and repaint
                    // nothing.
                    if (pos != dd->trackPos) {
                        dd->trackPos = pos;
                        Notify(t, SB_THUMBTRACK, pos);
                        PaintPressed(t, part);
                    }
                }
            } else if (press.move(c)) {
                PaintPressed(t, press.pressed() ? part : ScrollPart::None);
            }
            if (msg.message == WM_LBUTTONUP) break;
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        TranslateMessage(&msg);
        // Everything else is dispatched as usual, so windows keep painting while the button is
        // held.
        DispatchMessageA(&msg);
    }
    if (IsWindow(t.hwnd)) KillTimer(t.hwnd, kRepeatTimer);
    press.cancel();
    if (GetCapture() == t.hwnd) ReleaseCapture();
    if (IsWindow(t.hwnd)) {
        RECT s;
        ScrollData* dd = nullptr;
        bool v = true;
        if (part == ScrollPart::Thumb && ScrollBarOnScreen(t, s, dd, v)) {
            int pos = dd->trackPos;
            Notify(t, SB_THUMBPOSITION, pos);
            // Tracking stays on while the window handles the drop, and is cleared through a fresh
            // lookup because the handler may have removed the bar. After that the thumb is drawn
            // at pos, so a window that did not store the new position sees it go back.
            if (ScrollBarOnScreen(t, s, dd, v)) dd->tracking = false;
        }
        Notify(t, SB_ENDSCROLL, 0);
        PaintPressed(t, ScrollPart::None);
    }
    // This loop has consumed WM_QUIT, so it is posted again with its exit code for the loop
    // outside to find.
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

} // namespace pl::user
