// The rich-edit window: its state beside each window, the window procedure, registration, and
// the selection, scrolling and caret bookkeeping the other parts share.
#include <algorithm>

#include "platform/rich/text/utf16.h"
#include "platform/win/rect_api.h"
#include "platform/win/scrollbar.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// Keeps one RichEdit for each window from WM_NCCREATE to WM_NCDESTROY and turns window messages
// into calls on it. An edit through ReplaceSelection changes the document, sets the selection and
// calls TextChanged, which brings layout, scroll bars, repaint, caret and the other windows on the
// text up to date, in that order. ScrollTo lays out the wanted page first and clamps the position
// to the height afterwards, since laying out can change the height. The layout works in document
// pixels; the scroll offsets and TextArea's corner turn those into client coordinates.
user::ControlStore<RichEdit>& Store() {
    static user::ControlStore<RichEdit> store;
    return store;
}

DWORD StyleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}

} // namespace

rich::Range Selection(const RichEdit& e) {
    return {std::min(e.anchor, e.caret), std::max(e.anchor, e.caret)};
}

bool ReadOnly(const RichEdit& e) {
    return (StyleOf(e.hwnd) & ES_READONLY) != 0;
}

// The right edge stays at or beyond the left, but a client of no height gives a bottom above the
// top (0 against 1), so callers raise the page height to at least 1.
RECT TextArea(const RichEdit& e) {
    RECT r{};
    GetClientRect(e.hwnd, &r);
    r.left += kInsetX;
    r.top += kInsetY;
    r.right = std::max(r.left, r.right - kInsetX);
    return r;
}

// 0 stands for no wrapping, so a real width is raised to at least 1: a window squeezed to nothing
// must not turn wrapping off. noWrap wins over a target width; a target of 1440 twips at 96 dpi
// gives 96 pixels.
int LayoutWidth(const RichEdit& e) {
    if (e.noWrap) return 0;
    if (e.targetWidthTwips > 0) return std::max(1, rich::TwipsToPixels(e.targetWidthTwips, e.dpi));
    RECT r = TextArea(e);
    return std::max(1, static_cast<int>(r.right - r.left));
}

void ResetLayout(RichEdit& e) {
    e.layout = std::make_unique<rich::Layout>(e.doc(), e.measurer,
                                              rich::LayoutOptions{LayoutWidth(e), e.dpi});
    e.seenRevision = e.doc().Revision();
    // A shorter document can leave the old ends past its end; they are pulled back before
    // PlaceCaret looks the caret up in the new layout.
    e.anchor = std::min(e.anchor, e.doc().Length());
    e.caret = std::min(e.caret, e.doc().Length());
    RECT r = TextArea(e);
    // The visible page is laid out before the scroll bars are set, because they and the clamping
    // of scrollY depend on the layout's height.
    e.layout->EnsureVisible(e.scrollY, e.scrollY + (r.bottom - r.top));
    UpdateScrollBars(e);
    InvalidateRect(e.hwnd, nullptr, TRUE);
    PlaceCaret(e);
}

// With scrollY 480, a caret at document y 500 comes out at client y 21: 20 below the scroll
// position plus the inset of 1. A far-off y stops at the 32-bit limits instead of wrapping round
// into view.
POINT ClientPoint(RichEdit& e, Pos p) {
    rich::Point pt = e.layout->CaretPoint(std::clamp(p, 0, e.doc().Length()));
    RECT r = TextArea(e);
    return POINT{pt.x - e.scrollX + r.left, Saturate(pt.y - e.scrollY + r.top)};
}

// Undoes ClientPoint's shift: client y 21 with scrollY 480 is document y 500. A point above the
// document's start counts as y 0, so dragging over the top edge still finds a position.
Pos HitTest(RichEdit& e, POINT client) {
    RECT r = TextArea(e);
    rich::Point pt{client.x - r.left + e.scrollX, client.y - r.top + e.scrollY};
    pt.y = std::max<int64_t>(0, pt.y);
    return std::clamp(e.layout->PosFromPoint(pt), 0, e.doc().Length());
}

// Repaints whole lines across the full client width, from the line of the range's start to that of
// its end, even for a single character. A range scrolled out of view repaints nothing.
void InvalidateRange(RichEdit& e, rich::Range r) {
    if (r.Empty()) return;
    RECT area;
    GetClientRect(e.hwnd, &area);
    const rich::Line a = e.layout->LineAt(r.start);
    const rich::Line b = e.layout->LineAt(r.end);
    RECT t = TextArea(e);
    RECT inv{area.left, Saturate(a.top - e.scrollY + t.top), area.right,
             Saturate(b.top + b.height - e.scrollY + t.top)};
    RECT clipped;
    if (IntersectRect(&clipped, &inv, &area)) InvalidateRect(e.hwnd, &clipped, FALSE);
}

void NotifySelChange(RichEdit& e) {
    if (!(e.eventMask & ENM_SELCHANGE)) return;
    HWND parent = GetParent(e.hwnd);
    if (!parent) return;
    SELCHANGE sc{};
    sc.nmhdr.hwndFrom = e.hwnd;
    sc.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(e.hwnd));
    sc.nmhdr.code = EN_SELCHANGE;
    rich::Range s = Selection(e);
    sc.chrg = CHARRANGE{s.start, s.end};
    sc.seltyp = SEL_EMPTY;
    if (!s.Empty()) {
        // One letter gives SEL_TEXT, one object SEL_OBJECT, and a letter beside an object
        // SEL_MULTICHAR, SEL_TEXT and SEL_OBJECT together.
        sc.seltyp = s.Length() > 1 ? SEL_MULTICHAR : 0;
        std::u16string t = e.doc().GetText16(s);
        bool object = std::find(t.begin(), t.end(), rich::kObjectChar) != t.end();
        bool text =
            std::any_of(t.begin(), t.end(), [](char16_t c) { return c != rich::kObjectChar; });
        if (text) sc.seltyp |= SEL_TEXT;
        if (object) sc.seltyp |= SEL_OBJECT;
    }
    // The parent handles this before the call returns, so the struct can live on the stack. The
    // parent may also send messages back to this window meanwhile, so the selection and layout
    // must be settled before this is called.
    SendMessageA(parent, WM_NOTIFY, sc.nmhdr.idFrom, reinterpret_cast<LPARAM>(&sc));
}

void SetSelection(RichEdit& e, Pos anchor, Pos caret, bool scroll) {
    Pos len = e.doc().Length();
    anchor = std::clamp(anchor, 0, len);
    caret = std::clamp(caret, 0, len);
    rich::Range before = Selection(e);
    // Setting the same ends again keeps the typing format and the typing group; it can only
    // scroll.
    if (anchor == e.anchor && caret == e.caret) {
        if (scroll) ScrollCaretIntoView(e);
        return;
    }
    e.anchor = anchor;
    e.caret = caret;
    e.typingFormat.reset();
    e.doc().BreakTypingGroup();
    rich::Range after = Selection(e);
    // Compares the ranges, not the ends: going from anchor 2, caret 5 to anchor 5, caret 2 moves
    // the caret but leaves the highlight as it was, so nothing is repainted for it and the parent
    // is not told.
    if (before != after) {
        InvalidateRange(e, before);
        InvalidateRange(e, after);
    }
    if (scroll) ScrollCaretIntoView(e);
    PlaceCaret(e);
    if (before != after) NotifySelChange(e);
}

void UpdateScrollBars(RichEdit& e) {
    // Showing or hiding a bar changes the client area and so brings WM_SIZE, which calls this
    // again; the flag turns that inner call away.
    if (e.inScrollUpdate) return;
    e.inScrollUpdate = true;
    RECT r = TextArea(e);
    int page = std::max(1, static_cast<int>(r.bottom - r.top));
    int64_t height = e.layout->Height();
    e.scrollY = std::clamp<int64_t>(e.scrollY, 0, std::max<int64_t>(0, height - page));
    if (e.vscroll) {
        // The range includes its last value, hence height - 1: a height of 1000 with a page of 200
        // gives a range to 999 and a furthest position of 800, the same as the clamp on scrollY
        // above.
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      Saturate(std::max<int64_t>(0, height - 1)),
                      static_cast<UINT>(page),
                      Saturate(e.scrollY),
                      0};
        if (StyleOf(e.hwnd) & ES_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
        // While the thumb is held its range stays as it was when it was taken: laying out what
        // comes into view changes the height, and a new range under the held thumb would turn
        // the same place of the mouse into another page when it is let go.
        if (e.thumbHeld) si.fMask = SIF_POS;
        SetScrollInfo(e.hwnd, SB_VERT, &si, TRUE);
    }
    if (e.hscroll) {
        // When lines wrap to the window, this equals the page, so there is nothing to scroll
        // sideways; a wider target width gives the bar its range.
        int width = std::max(LayoutWidth(e), 1);
        if (e.noWrap) {
            // Without wrapping the widest laid-out line on screen sets the range.
            for (int64_t y = 0; y < page;) {
                Pos p = e.layout->PosFromPoint({0, e.scrollY + y});
                const rich::Line& l = e.layout->LineAt(p);
                width = std::max(width, l.runs.empty() ? l.width : l.runs.front().x + l.width);
                y = l.top + l.height - e.scrollY;
                // Stops at the text's last line, and at a line without height, which would leave y
                // where it is and the loop without an end.
                if (l.start + l.length >= e.doc().Length() || l.height <= 0) break;
            }
            width += kInsetX * 2;
        }
        int hpage = std::max(1, static_cast<int>(r.right - r.left));
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                      width - 1, static_cast<UINT>(hpage),       e.scrollX,
                      0};
        SetScrollInfo(e.hwnd, SB_HORZ, &si, TRUE);
    }
    // Comes after scrollY is clamped, so that what is noted as the top of the area is what really
    // shows there.
    NoteTop(e);
    e.inScrollUpdate = false;
}

void ScrollTo(RichEdit& e, int x, int64_t y) {
    RECT r = TextArea(e);
    int page = std::max(1, static_cast<int>(r.bottom - r.top));
    // Must precede the clamp: with a height of 1000 and a page of 200, a wish for 900 ends at 800,
    // unless laying out that page makes the document taller.
    e.layout->EnsureVisible(std::max<int64_t>(0, y), std::max<int64_t>(0, y) + page);
    y = std::clamp<int64_t>(y, 0, std::max<int64_t>(0, e.layout->Height() - page));
    x = std::max(0, x);
    // Even when nothing moves, the page has been laid out by now; ScrollCaretIntoView relies on
    // that when it compares the laid-out count.
    if (x == e.scrollX && y == e.scrollY) return;
    e.scrollX = x;
    e.scrollY = y;
    UpdateScrollBars(e);
    InvalidateRect(e.hwnd, nullptr, TRUE);
    PlaceCaret(e);
}

void ScrollCaretIntoView(RichEdit& e) {
    RECT r = TextArea(e);
    int page = std::max(1, static_cast<int>(r.bottom - r.top));
    int width = std::max(1, static_cast<int>(r.right - r.left));
    // Laying out what comes into view can move the caret, for the paragraphs above it counted
    // one line each until they were laid out (Ctrl+End in a long document): scroll again until
    // nothing more is laid out, so the caret ends in view. Each round lays out at least one
    // paragraph more, or is the last.
    for (;;) {
        const size_t laidOut = e.layout->laidOut;
        rich::Point pt = e.layout->CaretPoint(e.caret);
        int h = e.layout->LineAt(e.caret).height;
        int64_t y = e.scrollY;
        int x = e.scrollX;
        if (pt.y < y)
            y = pt.y;
        else if (pt.y + h > y + page)
            y = pt.y + h - page;
        // Sideways it jumps a third of the width further than needed, so that typing at the edge
        // does not scroll at every character: at width 300 and scrollX 0, a caret at x 310 scrolls
        // to 110 and shows 200 from the left.
        if (pt.x < x)
            x = std::max(0, pt.x - width / 3);
        else if (pt.x >= x + width)
            x = pt.x - width + width / 3;
        ScrollTo(e, x, y);
        if (e.layout->laidOut == laidOut) break;
    }
}

void PlaceCaret(RichEdit& e) {
    // A thread's windows share one caret, so a window without the focus must not create one.
    if (!e.focus) return;
    HideCaret(e.hwnd);
    int h = std::max(1, e.layout->LineAt(e.caret).height);
    // Made anew each time because its height follows the line's. A new caret starts hidden and
    // appears only through ShowCaret below, which is skipped while a highlighted selection shows.
    CreateCaret(e.hwnd, nullptr, 1, h);
    POINT p = ClientPoint(e, e.caret);
    SetCaretPos(p.x, p.y);
    if (Selection(e).Empty() || e.hideSelection) ShowCaret(e.hwnd);
}

void TextChanged(RichEdit& e, Pos from) {
    // Read before Update, while the layout still has the old lines: the change may move this place
    // up or down, and the repaint has to start at the higher of the two.
    int64_t topBefore = e.layout->CaretPoint(std::clamp(from, 0, e.doc().Length())).y;
    e.layout->Update();
    RECT r = TextArea(e);
    e.layout->EnsureVisible(e.scrollY, e.scrollY + (r.bottom - r.top));
    e.anchor = std::clamp(e.anchor, 0, e.doc().Length());
    e.caret = std::clamp(e.caret, 0, e.doc().Length());
    UpdateScrollBars(e);
    // Everything from the changed line down may have moved; what lies above it has not.
    int64_t top = std::min(topBefore, e.layout->CaretPoint(std::clamp(from, 0, e.doc().Length())).y);
    top = std::min(top, e.layout->LineAt(std::clamp(from, 0, e.doc().Length())).top);
    RECT client;
    GetClientRect(e.hwnd, &client);
    RECT inv = client;
    inv.top = std::max<LONG>(client.top, Saturate(top - e.scrollY + r.top));
    if (inv.top < inv.bottom) InvalidateRect(e.hwnd, &inv, FALSE);
    ScrollCaretIntoView(e);
    PlaceCaret(e);
    TellOtherWindows(e, false);
    if (e.eventMask & ENM_CHANGE) user::NotifyParent(e.hwnd, EN_CHANGE);
}

void ForgetUndoBefore(RichEdit& e) {
    // The steps recorded before a change that is not undoable name positions of a text that is
    // no more: undoing them would make a document that never was. The history ends here, as the
    // platform's edit controls end it.
    e.doc().ClearUndo();
}

bool ReplaceSelection(RichEdit& e, std::string_view utf8, bool undo, bool typing) {
    rich::Range sel = Selection(e);
    if (typing || undo) {
        // The limit holds typing and pasting back; text set by the program goes in whole.
        std::u16string add = rich::Utf8ToUtf16(utf8);
        Pos after = e.doc().Length() - sel.Length() + static_cast<Pos>(add.size());
        // Over the limit, a replacement is still let through if it does not lengthen the text:
        // with limit 10 and 12 units loaded by the program, 2 units may replace a selection of 3.
        // Lengths count UTF-16 units, not UTF-8 bytes.
        if (after > e.limit && static_cast<Pos>(add.size()) > sel.Length()) {
            if (e.eventMask & ENM_CHANGE) user::NotifyParent(e.hwnd, EN_MAXTEXT);
            return false;
        }
    }
    rich::EditFlags flags{undo, typing};
    std::optional<rich::CharFormat> format = e.typingFormat;
    // An empty document has no text to take a format from, so the default stands in; otherwise a
    // null format leaves the choice to Replace.
    if (!format && e.doc().Length() == 0) format = e.defaultFormat;
    rich::Range done = e.doc().Replace(sel, utf8, flags, format ? &*format : nullptr);
    // Replacing nothing with nothing changes no positions, so the undo history may stay.
    if (!undo && !(sel.Empty() && utf8.empty())) ForgetUndoBefore(e);
    e.anchor = e.caret = done.end;
    e.typingFormat.reset();
    TextChanged(e, sel.start);
    NotifySelChange(e);
    return true;
}

namespace {

LRESULT CALLBACK RichEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto st = Store().create(hwnd);
        st->hwnd = hwnd;
        // The text's list holds a plain pointer to this state, which LeaveText has to take out
        // before the state is destroyed.
        st->text->windows.push_back(st.get());
        DWORD style = StyleOf(hwnd);
        // Noted now because hiding the bars in WM_CREATE also clears these style bits.
        st->vscroll = (style & WS_VSCROLL) != 0;
        st->hscroll = (style & WS_HSCROLL) != 0;
        st->background = GetSysColor(COLOR_WINDOW);
        // A provisional width, so that messages arriving before WM_CREATE find a layout;
        // ResetLayout then replaces it.
        st->layout = std::make_unique<rich::Layout>(st->doc(), st->measurer,
                                                    rich::LayoutOptions{600, st->dpi});
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    auto st = Store().get(hwnd);
    // Messages can arrive before WM_NCCREATE and after WM_NCDESTROY, when no state exists.
    if (!st) return DefWindowProcA(hwnd, msg, wParam, lParam);
    RichEdit& e = *st;
    switch (msg) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The bars show only while there is something to scroll.
        if (e.vscroll || e.hscroll) ShowScrollBar(hwnd, SB_BOTH, FALSE);
        // Has to be set before ResetLayout, which takes its width from LayoutWidth.
        if (!(cs->style & ES_MULTILINE) && (cs->style & ES_AUTOHSCROLL)) e.noWrap = true;
        if (cs->lpszName && *cs->lpszName) {
            e.doc().Replace({0, 0}, cs->lpszName, rich::EditFlags{false, false});
        }
        ResetLayout(e);
        return 0;
    }
    case WM_NCDESTROY:
        if (e.timer) KillTimer(hwnd, e.timer);
        LeaveText(e);
        Store().destroy(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SIZE: {
        if (e.layout) {
            int w = LayoutWidth(e);
            e.layout->SetWidth(w);
            RECT r = TextArea(e);
            e.layout->EnsureVisible(e.scrollY, e.scrollY + (r.bottom - r.top));
            UpdateScrollBars(e);
            InvalidateRect(hwnd, nullptr, TRUE);
            PlaceCaret(e);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE; // the paint fills every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) Paint(e, dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        e.focus = true;
        PlaceCaret(e);
        InvalidateRange(e, Selection(e));
        user::NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Cleared first, so that a later PlaceCaret does not bring the caret back while another
        // window has the focus.
        e.focus = false;
        HideCaret(hwnd);
        DestroyCaret();
        InvalidateRange(e, Selection(e));
        user::NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // A multiline control takes Enter and Tab for itself; a single-line one leaves them to the
        // dialog.
        if (StyleOf(hwnd) & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
            return TRUE;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        KeyDown(e, wParam);
        return 0;
    case WM_CHAR:
        Char(e, static_cast<uint32_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(e, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam,
                  msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(e, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        MouseUp(e);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture in mid-drag means the button-up may never come here, so the drag ends
        // now.
        if (e.tracking) MouseUp(e);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer) AutoScrollTick(e);
        return 0;
    case WM_MOUSEWHEEL:
        // The turn is signed: a high word of 0xFF88 is -120, which only the cast to short
        // preserves.
        Wheel(e, static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_VSCROLL:
        ScrollMessage(e, SB_VERT, wParam);
        return 0;
    case WM_HSCROLL:
        ScrollMessage(e, SB_HORZ, wParam);
        return 0;
    case EM_SHARETEXT: {
        // A handle that is not a rich-edit window has no state in the store, and the answer is
        // FALSE.
        auto other = Store().get(reinterpret_cast<HWND>(lParam));
        return other && JoinText(e, *other) ? TRUE : FALSE;
    }
    case EM_GETSHARECOUNT:
        return static_cast<LRESULT>(e.text->windows.size());
    default:
        break;
    }
    LRESULT result = 0;
    if (EditMessage(e, msg, wParam, lParam, result)) return result;
    if (ObjectMessage(e, msg, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

} // namespace pl::richedit

namespace pl {

void RegisterRichEditClass() {
    for (const char* name : {RICHEDIT_CLASSA, RICHEDIT_CLASS10A}) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and selecting by words depends on
        // it; CS_GLOBALCLASS lets every module of the process create the class.
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = richedit::RichEditProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
        wc.lpszClassName = name;
        RegisterClassExA(&wc);
    }
}

} // namespace pl
