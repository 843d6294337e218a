// Showing the tip: the initial delay after the cursor comes to rest on a tool, the text (asked of
// the tool's owner with TTN_GETDISPINFO when it is a callback), the popup below and right of the
// cursor kept on the screen, and hiding it on leave, on a click or after the auto-pop delay.
#include <algorithm>

#include "platform/win/comctl/tooltip_state.h"
#include "platform/win/rect_api.h"
#include "platform/win/resources.h"

namespace pl::comctl {

namespace {

// Mouse messages enter through RelayMouse, which works out the tool under the cursor and, when
// that changes, hides the old tip and starts a wait. OnTooltipTimer ends the wait by calling
// ShowTip, which gets the text, measures it, places the window and starts the timers that take it
// down again. HideTip is the common way back to the idle state from a click, a leave, a timeout or
// an empty text. The fields current, shown, phase and suppressed tie these steps together.
// Messages to a tool's owner run its code at once, so ShowTip and ToolText look the tooltip up
// again by window handle after asking for text.
inline constexpr int kPadX = 4;         // border and margin left and right of the text
inline constexpr int kPadY = 2;         // above and below it
inline constexpr int kBelowCursor = 20; // the tip's top lies this far below the cursor's point

HFONT FontOf(const Tooltip& tt) {
    return tt.font ? tt.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// MeasureText and PaintTip both take their flags from here, so the text wraps and treats '&' the
// same way when drawn as when the window was sized. With the default maxWidth of -1 there is no
// word break.
UINT TextFormat(const Tooltip& tt) {
    UINT format = DT_LEFT | DT_EXPANDTABS;
    if (GetWindowLongA(tt.hwnd, GWL_STYLE) & TTS_NOPREFIX) format |= DT_NOPREFIX;
    if (tt.maxWidth > 0) format |= DT_WORDBREAK;
    return format;
}

SIZE MeasureText(const Tooltip& tt, const std::string& text) {
    HDC dc = GetDC(tt.hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(tt));
    // With DT_WORDBREAK, DT_CALCRECT wraps at the width given here and grows the bottom; without
    // it the width starts at 0 and the right edge grows to fit the text.
    RECT r{0, 0, tt.maxWidth > 0 ? tt.maxWidth : 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFormat(tt) | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(tt.hwnd, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

std::string Resolve(HINSTANCE hinst, LPCSTR text) {
    // These tests must come before the others: null would also pass IS_INTRESOURCE, and the
    // callback marker is not a readable pointer.
    if (!text || text == LPSTR_TEXTCALLBACKA) return {};
    if (IS_INTRESOURCE(text)) {
        char buffer[1024];
        int n = LoadStringA(hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), buffer,
                            sizeof buffer);
        // LoadStringA returns 0 when it finds no string, which gives an empty text and so no tip.
        return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
    }
    return text;
}

void Notify(Tooltip& tt, int index, UINT code) {
    // HideTip can pass -1 when no tool was shown; that sends nothing.
    if (index < 0 || index >= static_cast<int>(tt.tools.size())) return;
    const Tool& t = tt.tools[static_cast<size_t>(index)];
    if (!IsWindow(t.hwnd)) return;
    NMHDR hdr{tt.hwnd, t.id, code};
    SendMessageA(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&hdr));
}

// Reads the live cursor position instead of tt.cursor, because no mouse message arrives here once
// the cursor has moved to another window.
bool CursorOverTool(const Tooltip& tt, int index) {
    if (index < 0 || index >= static_cast<int>(tt.tools.size())) return false;
    const Tool& t = tt.tools[static_cast<size_t>(index)];
    HWND window = t.window();
    if (!IsWindow(window) || !IsWindowVisible(window)) return false;
    POINT screen{};
    GetCursorPos(&screen);
    HWND under = WindowFromPoint(screen);
    // The tip itself may lie under the cursor and still counts as being over the tool, provided
    // the point passes the rectangle test below. Any other window covering the tool ends the
    // match.
    if (under != window && under != tt.hwnd) return false;
    POINT pt = screen;
    ScreenToClient(window, &pt);
    if (t.flags & TTF_IDISHWND) {
        RECT client{};
        GetClientRect(window, &client);
        return PtInRect(&client, pt) != FALSE;
    }
    return PtInRect(&t.rect, pt) != FALSE;
}

// Where the tip goes: below and right of the cursor (or centred under the tool with
// TTF_CENTERTIP), moved back onto the screen, above the cursor when there is no room below.
POINT PlaceTip(const Tooltip& tt, const Tool& tool, SIZE size) {
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    POINT at{tt.cursor.x, tt.cursor.y + kBelowCursor};
    int above = tt.cursor.y - size.cy - 2;
    if (tool.flags & TTF_CENTERTIP) {
        RECT r = tool.rect;
        if (tool.flags & TTF_IDISHWND) GetClientRect(tool.window(), &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Mapping to a null window turns the tool's client corners into screen coordinates, the
        // system that SetWindowPos needs for the popup.
        MapWindowPoints(tool.window(), nullptr, corners, 2);
        at = POINT{(corners[0].x + corners[1].x) / 2 - size.cx / 2, corners[1].y + 2};
        above = corners[0].y - size.cy - 2;
    }
    if (at.x + size.cx > screenW) at.x = screenW - size.cx;
    if (at.x < 0) at.x = 0;
    // On a 1024 by 768 screen with the cursor at (1000, 750) and an 80 by 20 tip, x goes from 1000
    // to 944, and y from 770 to 750 - 20 - 2 = 728. The tests against 0 come last in each
    // direction, so a tip wider than the screen keeps its left edge visible.
    if (at.y + size.cy > screenH) at.y = above;
    if (at.y < 0) at.y = 0;
    return at;
}

// Shows the tip of tool `index` now; an empty text shows nothing.
void ShowTip(Tooltip& tt, int index) {
    // The handle is copied first because tt may no longer exist once ToolText returns. The index
    // must not be negative; both callers check that before they get here.
    HWND hwnd = tt.hwnd;
    std::string text = ToolText(tt, index);
    Tooltip* still = FindTooltip(hwnd); // the owner's answer may have destroyed the tooltip
    if (!still || index >= static_cast<int>(still->tools.size())) return;
    if (text.empty()) {
        HideTip(*still);
        return;
    }
    still->shownText = text;
    SIZE extent = MeasureText(*still, text);
    // The padding is added on both sides, so a text of 60 by 13 gets a window of 68 by 17.
    // PaintTip takes the same amounts off again.
    SIZE size{extent.cx + 2 * kPadX, extent.cy + 2 * kPadY};
    POINT at = PlaceTip(*still, still->tools[static_cast<size_t>(index)], size);
    // Read before shown is overwritten, so that a refresh of a visible tip sends no second
    // TTN_SHOW.
    bool wasUp = still->shown >= 0 && IsWindowVisible(hwnd);
    still->shown = index;
    still->phase = TipPhase::Showing;
    if (!wasUp) Notify(*still, index, TTN_SHOW);
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A new text can have the same size as the old one, in which case the move alone would not
    // repaint the window.
    InvalidateRect(hwnd, nullptr, TRUE);
    // Setting a timer id that is already running restarts it, so a refreshed tip gets its full
    // auto-pop time again.
    SetTimer(hwnd, kTimerAutoPop, still->autoPop, nullptr);
    SetTimer(hwnd, kTimerCheck, kCheckInterval, nullptr);
}

void StartWaiting(Tooltip& tt, UINT delay) {
    tt.phase = TipPhase::Waiting;
    SetTimer(tt.hwnd, kTimerShow, delay, nullptr);
    // The check timer also runs during the wait, so leaving the tool early cancels the tip before
    // it appears.
    SetTimer(tt.hwnd, kTimerCheck, kCheckInterval, nullptr);
}

} // namespace

std::string ToolText(Tooltip& tt, int index) {
    Tool& t = tt.tools[static_cast<size_t>(index)];
    if (!t.callback) return t.textResource ? Resolve(t.hinst, t.textResource) : t.text;
    NMTTDISPINFOA di{};
    di.hdr.hwndFrom = tt.hwnd;
    di.hdr.idFrom = t.id;
    di.hdr.code = TTN_GETDISPINFOA;
    // The owner may write into szText, point lpszText at its own string, or put a resource id
    // there with hinst; Resolve copes with all three.
    di.lpszText = di.szText;
    di.uFlags = t.flags;
    di.lParam = t.lParam;
    HWND owner = t.hwnd, hwnd = tt.hwnd;
    if (!IsWindow(owner)) return {};
    SendMessageA(owner, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&di));
    di.szText[sizeof di.szText - 1] = '\0';
    std::string text = Resolve(di.hinst, di.lpszText);
    Tooltip* still = FindTooltip(hwnd);
    // With TTF_DI_SETITEM the answer is stored and the tool stops being a callback, so the owner
    // is not asked again. The index is tested again because the owner may have removed tools while
    // answering.
    if (still && (di.uFlags & TTF_DI_SETITEM) && index < static_cast<int>(still->tools.size())) {
        Tool& keep = still->tools[static_cast<size_t>(index)];
        keep.callback = false;
        keep.textResource = nullptr;
        keep.text = text;
    }
    return text;
}

// Also cancels a wait in progress, as the timers are killed even when no tip is up. It leaves
// current alone, and callers that want the same tool to start a new wait must set it to -1
// themselves.
void HideTip(Tooltip& tt) {
    KillTimer(tt.hwnd, kTimerShow);
    KillTimer(tt.hwnd, kTimerAutoPop);
    KillTimer(tt.hwnd, kTimerCheck);
    // The state is cleared before TTN_POP goes out, so the owner's handler already finds the
    // tooltip idle; the index is kept here for that message.
    int shown = tt.shown;
    tt.shown = -1;
    tt.phase = TipPhase::Idle;
    if (IsWindowVisible(tt.hwnd)) {
        SetWindowPos(tt.hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Notify(tt, shown, TTN_POP);
    }
}

void RefreshTip(Tooltip& tt) {
    if (tt.shown >= 0) ShowTip(tt, tt.shown);
}

void RelayMouse(Tooltip& tt, const MSG& msg) {
    if (!tt.active || !msg.hwnd) return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        tt.cursor = pt;
        ClientToScreen(msg.hwnd, &tt.cursor);
        int hit = TooltipToolAt(tt, msg.hwnd, pt);
        // Moving within one tool neither restarts the delay nor lifts suppressed, so a clicked tip
        // stays away until the tool changes.
        if (hit == tt.current) return;
        // Must be read before HideTip resets the phase. Going straight from a tool with its tip up
        // to the next waits only reshow (100 by default); crossing a gap between tools goes
        // through hit < 0 and brings back initial (500).
        bool wasUp = tt.phase == TipPhase::Showing;
        tt.current = hit;
        tt.suppressed = false;
        if (hit < 0) {
            HideTip(tt);
            return;
        }
        if (tt.tools[static_cast<size_t>(hit)].flags & TTF_SUBCLASS) {
            // Windows sends WM_MOUSELEAVE only after such a request, and each request serves for
            // one leave.
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, msg.hwnd, 0};
            TrackMouseEvent(&tme);
        }
        HideTip(tt);
        StartWaiting(tt, wasUp ? tt.reshow : tt.initial);
        return;
    }
    case WM_MOUSELEAVE:
        HideTip(tt);
        tt.current = -1;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        HideTip(tt);
        tt.suppressed = true;
        return;
    default:
        return;
    }
}

void OnTooltipTimer(Tooltip& tt, UINT_PTR id) {
    switch (id) {
    case kTimerShow:
        // Windows timers repeat until killed, and the show delay must fire once.
        KillTimer(tt.hwnd, kTimerShow);
        if (!tt.active || tt.suppressed || !CursorOverTool(tt, tt.current)) {
            HideTip(tt);
            // While the cursor is still on a suppressed tool, current stays set; clearing it would
            // make the next move look like a new tool and lift the suppression.
            if (!CursorOverTool(tt, tt.current)) tt.current = -1;
            return;
        }
        ShowTip(tt, tt.current);
        return;
    case kTimerAutoPop:
        HideTip(tt);
        tt.suppressed = true; // not again until the cursor reaches another tool
        return;
    case kTimerCheck:
        if (!CursorOverTool(tt, tt.current)) {
            HideTip(tt);
            tt.current = -1;
        }
        return;
    default:
        return;
    }
}

void PaintTip(Tooltip& tt) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(tt.hwnd, &ps);
    if (!dc) return;
    RECT r{};
    GetClientRect(tt.hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(dc, FontOf(tt));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    // Draws the stored shownText, the one the window was sized for, without asking the owner
    // again.
    RECT text{r.left + kPadX, r.top + kPadY, r.right - kPadX, r.bottom - kPadY};
    DrawTextA(dc, tt.shownText.c_str(), static_cast<int>(tt.shownText.size()), &text,
              TextFormat(tt));
    SelectObject(dc, old);
    EndPaint(tt.hwnd, &ps);
}

void SetTipFont(Tooltip& tt, HFONT font) {
    tt.font = font;
    // The window size follows the font, so a tip that is up has to be measured again.
    if (tt.shown >= 0) RefreshTip(tt);
}

} // namespace pl::comctl
