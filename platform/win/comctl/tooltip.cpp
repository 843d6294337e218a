// The "tooltips_class32" window procedure: the tool list (TTM_ADDTOOL, TTM_DELTOOL, ...), the
// delays, activation, and the hand-off of relayed mouse messages and timers to tooltip_show.cpp.
#include <algorithm>
#include <cstring>

#include "platform/win/comctl/instance_map.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/comctl/tooltip_state.h"
#include "platform/win/rect_api.h"
#include "platform/win/resources.h"

namespace pl::comctl {

namespace {

// Implements the tooltip control's window procedure over a per-window Tooltip record kept in this
// map. TooltipProc creates the record at WM_NCCREATE, offers each later message to ToolMessage for
// the tool list, and then handles delays, activation, painting and timers itself. Tools are found
// by their window and id pair, while shown and current are indexes into the tool vector, so
// removing a tool has to correct both. Tools with TTF_SUBCLASS also hook their window, and the
// hook is released when the last such tool for it goes or the tip is destroyed.
InstanceMap<Tooltip>& Tooltips() {
    static InstanceMap<Tooltip> map;
    return map;
}

// The oldest structure size is the minimum. Fields added later, such as lParam, need their own
// size check before use.
bool ValidInfo(const TOOLINFOA* ti) {
    return ti && ti->cbSize >= TTTOOLINFOA_V1_SIZE;
}

int FindTool(const Tooltip& tt, const TOOLINFOA* ti) {
    if (!ValidInfo(ti)) return -1;
    for (size_t i = 0; i < tt.tools.size(); ++i)
        if (tt.tools[i].hwnd == ti->hwnd && tt.tools[i].id == ti->uId) return static_cast<int>(i);
    return -1;
}

// Text comes in one of three forms: a callback marker, a string resource id or a copied string.
// The old form is cleared first, so at most one is in force, and null text leaves the tool with
// none.
void SetText(Tool& tool, HINSTANCE hinst, LPSTR text) {
    tool.hinst = hinst;
    tool.callback = text == LPSTR_TEXTCALLBACKA;
    tool.textResource = nullptr;
    tool.text.clear();
    if (tool.callback || !text) return;
    if (IS_INTRESOURCE(text))
        tool.textResource = text;
    else
        tool.text = text;
}

Tool ToolFrom(const TOOLINFOA& ti) {
    Tool t;
    t.flags = ti.uFlags;
    t.hwnd = ti.hwnd;
    t.id = ti.uId;
    t.rect = ti.rect;
    // A caller using the V1 structure has no lParam member, so reading it would go past the end of
    // its memory.
    if (ti.cbSize >= TTTOOLINFOA_V2_SIZE) t.lParam = ti.lParam;
    SetText(t, ti.hinst, ti.lpszText);
    return t;
}

// Copies a tool into a TOOLINFO; its text into lpszText (at most 80 bytes, as the platform does)
// when the caller gave a buffer.
void FillInfo(const Tool& t, TOOLINFOA* ti) {
    ti->uFlags = t.flags;
    ti->hwnd = t.hwnd;
    ti->uId = t.id;
    ti->rect = t.rect;
    ti->hinst = t.hinst;
    if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) ti->lParam = t.lParam;
    if (t.callback) {
        ti->lpszText = LPSTR_TEXTCALLBACKA;
    } else if (t.textResource) {
        ti->lpszText = t.textResource;
    } else if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACKA &&
               !IS_INTRESOURCE(ti->lpszText)) {
        // 79 characters plus the terminating zero fill the 80 bytes that the caller's buffer must
        // hold.
        size_t n = std::min<size_t>(t.text.size(), 79);
        std::memcpy(ti->lpszText, t.text.data(), n);
        ti->lpszText[n] = '\0';
    }
}

LRESULT AddTool(Tooltip& tt, const TOOLINFOA* ti) {
    if (!ValidInfo(ti)) return FALSE;
    // Window and id together must be unique, since every later message finds a tool through them;
    // a duplicate is refused and the first stays unchanged.
    if (FindTool(tt, ti) >= 0) return FALSE;
    Tool t = ToolFrom(*ti);
    tt.tools.push_back(t);
    if (t.flags & TTF_SUBCLASS) SubclassToolWindow(t.window(), tt.hwnd);
    return TRUE;
}

void DeleteTool(Tooltip& tt, const TOOLINFOA* ti) {
    int i = FindTool(tt, ti);
    if (i < 0) return;
    // The tip is hidden before the erase, while shown and current still refer to the right tools.
    if (tt.shown == i || tt.current == i) {
        HideTip(tt);
        tt.current = -1;
    }
    // A copy is needed because the flags and window are still used after the erase.
    Tool gone = tt.tools[static_cast<size_t>(i)];
    tt.tools.erase(tt.tools.begin() + i);
    // Later tools move down one place: after removing tool 1, a current index of 3 becomes 2.
    if (tt.current > i) --tt.current;
    if (tt.shown > i) --tt.shown;
    if (gone.flags & TTF_SUBCLASS) {
        // Several tools can share one hooked window, so the hook stays while another TTF_SUBCLASS
        // tool uses it.
        bool stillUsed = std::any_of(tt.tools.begin(), tt.tools.end(), [&](const Tool& t) {
            return (t.flags & TTF_SUBCLASS) && t.window() == gone.window();
        });
        if (!stillUsed) ReleaseToolWindow(gone.window(), tt.hwnd);
    }
}

void SetDelay(Tooltip& tt, WPARAM which, LPARAM value) {
    // Only the low word counts, read as signed, so -1 (0xFFFF) asks for the default values.
    int ms = static_cast<SHORT>(LOWORD(value));
    bool reset = ms < 0;
    switch (which) {
    case TTDT_AUTOMATIC: {
        // The other two times follow from the base: 500 ms gives an autopop of 5000 and a reshow
        // of 100.
        UINT base = reset ? 500 : static_cast<UINT>(ms);
        tt.initial = base;
        tt.autoPop = base * 10;
        tt.reshow = base / 5;
        break;
    }
    case TTDT_INITIAL:
        tt.initial = reset ? 500 : static_cast<UINT>(ms);
        break;
    case TTDT_AUTOPOP:
        // A reset derives from the initial delay now in force, not from 500: with an initial delay
        // of 300, autopop becomes 3000 and reshow 60.
        tt.autoPop = reset ? tt.initial * 10 : static_cast<UINT>(ms);
        break;
    case TTDT_RESHOW:
        tt.reshow = reset ? tt.initial / 5 : static_cast<UINT>(ms);
        break;
    default:
        break;
    }
}

LRESULT GetDelay(const Tooltip& tt, WPARAM which) {
    switch (which) {
    case TTDT_INITIAL:
    case TTDT_AUTOMATIC:
        return tt.initial;
    case TTDT_AUTOPOP:
        return tt.autoPop;
    case TTDT_RESHOW:
        return tt.reshow;
    default:
        return 0;
    }
}

// The first match in the order of adding wins. A TTF_IDISHWND tool covers its whole window and
// ignores pt; any other needs the same owner window and pt inside its rectangle, in that window's
// client coordinates.
int ToolAt(const Tooltip& tt, HWND hwnd, POINT pt) {
    for (size_t i = 0; i < tt.tools.size(); ++i) {
        const Tool& t = tt.tools[i];
        if ((t.flags & TTF_IDISHWND) ? t.window() == hwnd
                                     : (t.hwnd == hwnd && PtInRect(&t.rect, pt)))
            return static_cast<int>(i);
    }
    return -1;
}

// A result of 0 can be a real answer, so handled tells TooltipProc separately whether the message
// was dealt with here.
LRESULT ToolMessage(Tooltip& tt, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
    switch (msg) {
    case TTM_ADDTOOLA:
        return AddTool(tt, ti);
    case TTM_DELTOOLA:
        DeleteTool(tt, ti);
        return 0;
    case TTM_NEWTOOLRECTA: {
        int i = FindTool(tt, ti);
        // FindTool returns -1 for a null or undersized structure, so a found index also means that
        // ti can be read.
        if (i >= 0) tt.tools[static_cast<size_t>(i)].rect = ti->rect;
        return 0;
    }
    case TTM_GETTOOLINFOA: {
        int i = FindTool(tt, ti);
        if (i < 0) return FALSE;
        FillInfo(tt.tools[static_cast<size_t>(i)], ti);
        return TRUE;
    }
    case TTM_SETTOOLINFOA: {
        int i = FindTool(tt, ti);
        if (i < 0) return 0;
        Tool& t = tt.tools[static_cast<size_t>(i)];
        UINT oldFlags = t.flags;
        t = ToolFrom(*ti);
        if ((t.flags & TTF_SUBCLASS) && !(oldFlags & TTF_SUBCLASS))
            SubclassToolWindow(t.window(), tt.hwnd);
        if (tt.shown == i) RefreshTip(tt);
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        int i = FindTool(tt, ti);
        if (i < 0) return 0;
        SetText(tt.tools[static_cast<size_t>(i)], ti->hinst, ti->lpszText);
        // Only a tip on screen needs refreshing; otherwise the new text is used when the tool is
        // next shown.
        if (tt.shown == i) RefreshTip(tt);
        return 0;
    }
    case TTM_GETTEXTA: {
        int i = FindTool(tt, ti);
        if (i < 0 || !ti->lpszText || IS_INTRESOURCE(ti->lpszText)) return 0;
        std::string text = ToolText(tt, i);
        // wParam is the buffer size including the terminating zero; 0 means 80, which also keeps
        // limit - 1 from wrapping around. A size of 10 copies at most 9 characters.
        size_t limit = wParam ? static_cast<size_t>(wParam) : 80;
        size_t n = std::min(text.size(), limit - 1);
        std::memcpy(ti->lpszText, text.data(), n);
        ti->lpszText[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(tt.tools.size());
    case TTM_ENUMTOOLSA:
        if (wParam >= tt.tools.size() || !ValidInfo(ti)) return FALSE;
        FillInfo(tt.tools[wParam], ti);
        return TRUE;
    case TTM_GETCURRENTTOOLA:
        if (tt.shown < 0) return FALSE;
        // The structure is optional: without a valid one the caller still learns whether a tip is
        // showing.
        if (ValidInfo(ti)) FillInfo(tt.tools[static_cast<size_t>(tt.shown)], ti);
        return TRUE;
    case TTM_HITTESTA: {
        auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lParam);
        if (!hit) return FALSE;
        int i = ToolAt(tt, hit->hwnd, hit->pt);
        if (i < 0) return FALSE;
        // The caller must set cbSize in the nested structure to get the tool's details; the hit is
        // reported either way.
        if (ValidInfo(&hit->ti)) FillInfo(tt.tools[static_cast<size_t>(i)], &hit->ti);
        return TRUE;
    }
    default:
        handled = false;
        return 0;
    }
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The record has to exist before the lookup below. Messages that arrive before
        // WM_NCCREATE, or after the record is destroyed, find none and go to DefWindowProcA.
        Tooltips().create(hwnd)->hwnd = hwnd;
        // A tip is a top-level popup above everything, never a child of its owner.
        DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        SetWindowLongA(
            hwnd, GWL_STYLE,
            static_cast<LONG>((style & ~(WS_CHILD | WS_CAPTION | WS_THICKFRAME)) | WS_POPUP));
        DWORD ex = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
        SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex | WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Tooltip* tt = Tooltips().find(hwnd);
    if (!tt) return DefWindowProcA(hwnd, msg, wParam, lParam);

    bool handled = false;
    // The tool list messages go first; the switch below sees only what ToolMessage left unhandled.
    LRESULT result = ToolMessage(*tt, msg, wParam, lParam, handled);
    if (handled) return result;

    switch (msg) {
    case TTM_RELAYEVENT:
        if (lParam) RelayMouse(*tt, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_ACTIVATE:
        tt->active = wParam != 0;
        // Besides hiding the tip, deactivating forgets the current tool, so nothing from before
        // carries over to the next activation.
        if (!tt->active) {
            HideTip(*tt);
            tt->current = -1;
        }
        return 0;
    case TTM_SETDELAYTIME:
        SetDelay(*tt, wParam, lParam);
        return 0;
    case TTM_GETDELAYTIME:
        return GetDelay(*tt, wParam);
    case TTM_POP:
        HideTip(*tt);
        tt->suppressed = true;
        return 0;
    case TTM_UPDATE:
        if (tt->shown >= 0) RefreshTip(*tt);
        return 0;
    case TTM_WINDOWFROMPOINT:
        return lParam ? reinterpret_cast<LRESULT>(
                            WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)))
                      : 0;
    case TTM_SETMAXTIPWIDTH: {
        int old = tt->maxWidth;
        tt->maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return tt->maxWidth;
    case WM_TIMER:
        OnTooltipTimer(*tt, wParam);
        return 0;
    case WM_PAINT:
        PaintTip(*tt);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the whole tip
    case WM_SETFONT:
        SetTipFont(*tt, reinterpret_cast<HFONT>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tt->font);
    case WM_NCHITTEST:
        // Lets hit testing pass through to windows of the same thread underneath, so the tip does
        // not take the mouse from the tool it covers.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take activation away from the window being used.
        return MA_NOACTIVATE;
    case WM_DESTROY:
        // Hooks are released here, while the tooltip's handle is still valid. Clearing the list
        // leaves an empty record until WM_NCDESTROY.
        for (const Tool& t : tt->tools)
            if (t.flags & TTF_SUBCLASS) ReleaseToolWindow(t.window(), hwnd);
        tt->tools.clear();
        return 0;
    case WM_NCDESTROY:
        // This ends the life of the record, so tt must not be used afterwards; the default
        // handling needs only hwnd.
        Tooltips().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

Tooltip* FindTooltip(HWND hwnd) {
    return Tooltips().find(hwnd);
}

int TooltipToolAt(const Tooltip& tt, HWND hwnd, POINT pt) {
    return ToolAt(tt, hwnd, pt);
}

void RegisterTooltipClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_GLOBALCLASS makes the class available to other modules in the process. CS_SAVEBITS lets
    // the system restore what a briefly shown tip covered without repainting the windows below.
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = TooltipProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = TOOLTIPS_CLASS;
    RegisterClassExA(&wc);
}

} // namespace pl::comctl
