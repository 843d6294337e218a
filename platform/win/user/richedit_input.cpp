// Keyboard and mouse in the rich-edit window: moving and extending the selection, typing,
// deleting, the clipboard keys, selecting with the mouse (with auto-scroll), wheel and scroll bars.
#include <algorithm>
#include <cstdlib>

#include "platform/rich/text/utf16.h"
#include "platform/win/scrollbar.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// The high bit of GetKeyState marks a key as down, which makes the value negative. It reflects the
// state as of the message being handled, not the keyboard at this instant.
bool Down(int vk) {
    return GetKeyState(vk) < 0;
}

// Never below 1, so paging still has a distance to move when the window has no text area left.
int PageHeight(const RichEdit& e) {
    RECT r = TextArea(e);
    return std::max(1, static_cast<int>(r.bottom - r.top));
}

// Steps back one character in UTF-16 units, treating a surrogate pair as one so the caret can't
// land inside it. From 5, a pair at 3 and 4 leads to 3. At position 1 a single unit is fetched and
// the result is 0.
Pos PrevChar(const RichEdit& e, Pos p) {
    if (p <= 0) return 0;
    std::u16string two = e.doc().GetText16({std::max(0, p - 2), p});
    if (two.size() == 2 && rich::IsLowSurrogate(two[1]) && rich::IsHighSurrogate(two[0]))
        return p - 2;
    return p - 1;
}

// Mirror of PrevChar; at the end of the text it returns the length.
Pos NextChar(const RichEdit& e, Pos p) {
    if (p >= e.doc().Length()) return e.doc().Length();
    std::u16string two = e.doc().GetText16({p, std::min(e.doc().Length(), p + 2)});
    if (two.size() == 2 && rich::IsHighSurrogate(two[0]) && rich::IsLowSurrogate(two[1]))
        return p + 2;
    return p + 1;
}

// Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks.
void MoveTo(RichEdit& e, Pos p, bool extend, bool keepGoal = false) {
    // goalX is the column that vertical moves aim for, and -1 means none. Other moves forget it;
    // the up, down and page keys pass keepGoal because Vertical has just used it.
    if (!keepGoal) e.goalX = -1;
    SetSelection(e, extend ? e.anchor : p, p);
}

// The position on the line `delta` lines (or pixels, for pages) away, at the remembered x.
Pos Vertical(RichEdit& e, int deltaPixels, int lines) {
    rich::Point pt = e.layout->CaretPoint(e.caret);
    if (e.goalX < 0) e.goalX = pt.x;
    if (lines != 0) {
        // Walk from the caret's line without numbering every line of the document.
        rich::Line l = e.layout->LineAt(e.caret);
        for (int i = 0; i < std::abs(lines); ++i)
            if (!(lines > 0 ? e.layout->NextLine(l) : e.layout->PrevLine(l)))
                return e.caret; // on the first or the last line already
        e.layout->EnsureVisible(l.top, l.top + l.height);
        return e.layout->PosFromPoint({e.goalX, e.layout->LineAt(l.start).top});
    }
    int64_t y = pt.y + deltaPixels;
    if (y < 0) return 0;
    e.layout->EnsureVisible(y, y + PageHeight(e));
    if (y >= e.layout->Height()) return e.doc().Length();
    return e.layout->PosFromPoint({e.goalX, y});
}

// Selects the range and replaces it with nothing, so deletions use the same editing path as
// typing. An empty range, such as Backspace at position 0, does nothing.
void DeleteRange(RichEdit& e, rich::Range r) {
    if (r.Empty() || ReadOnly(e)) return;
    SetSelection(e, r.start, r.end, false);
    ReplaceSelection(e, {}, true);
}

// Zeroing the id matters: MouseMove starts a new timer only when it is 0.
void StopTimer(RichEdit& e) {
    if (e.timer) KillTimer(e.hwnd, e.timer);
    e.timer = 0;
}

// After a double click the selection grows by words and the first word stays selected in both
// directions. With that word at 10 to 15, dragging into a word at 2 to 6 selects from 15 back to
// 2, and dragging into one at 20 to 25 selects 10 to 25.
void Extend(RichEdit& e, POINT pt) {
    Pos p = HitTest(e, pt);
    if (e.wordTracking) {
        rich::Range w = WordAt(e.doc(), p);
        if (p < e.wordAnchor.start)
            SetSelection(e, e.wordAnchor.end, w.start);
        else
            SetSelection(e, e.wordAnchor.start, std::max(w.end, e.wordAnchor.end));
        return;
    }
    SetSelection(e, e.anchor, p);
}

} // namespace

void KeyDown(RichEdit& e, WPARAM vk) {
    bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
    rich::Range sel = Selection(e);
    switch (vk) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow collapses a selection to its edge instead of moving a
        // character: for 4 to 9, Left gives 4 and Right gives 9.
        if (!shift && !sel.Empty() && !ctrl) return MoveTo(e, sel.start, false);
        return MoveTo(e, ctrl ? PrevWordStart(e.doc(), e.caret) : PrevChar(e, e.caret), shift);
    case VK_RIGHT:
        if (!shift && !sel.Empty() && !ctrl) return MoveTo(e, sel.end, false);
        return MoveTo(e, ctrl ? NextWordStart(e.doc(), e.caret) : NextChar(e, e.caret), shift);
    case VK_UP:
        return MoveTo(e, Vertical(e, 0, -1), shift, true);
    case VK_DOWN:
        return MoveTo(e, Vertical(e, 0, 1), shift, true);
    case VK_PRIOR:
    case VK_NEXT: {
        int page = PageHeight(e);
        int delta = vk == VK_PRIOR ? -page : page;
        // The target is found before scrolling, then the view moves by the same distance, so the
        // caret keeps roughly its height in the window.
        Pos to = Vertical(e, delta, 0);
        ScrollTo(e, e.scrollX, e.scrollY + delta);
        return MoveTo(e, to, shift, true);
    }
    case VK_HOME: {
        if (ctrl) return MoveTo(e, 0, shift);
        const rich::Line& l = e.layout->LineAt(e.caret);
        return MoveTo(e, l.start, shift);
    }
    case VK_END: {
        if (ctrl) return MoveTo(e, e.doc().Length(), shift);
        const rich::Line& l = e.layout->LineAt(e.caret);
        Pos end = l.start + l.length;
        // A wrapped line ends before the blank it broke at, so the caret stays on it.
        return MoveTo(e, end, shift);
    }
    case VK_DELETE:
        // Shift+Delete cuts a selection; with nothing selected it deletes forward like plain
        // Delete.
        if (shift && !sel.Empty()) return Cut(e);
        if (!sel.Empty()) return DeleteRange(e, sel);
        return DeleteRange(
            e, {e.caret, ctrl ? NextWordStart(e.doc(), e.caret) : NextChar(e, e.caret)});
    case VK_BACK:
        // WM_CHAR 8 does the work; Ctrl+Backspace arrives as 127 there.
        return;
    case VK_INSERT:
        if (ctrl)
            Copy(e);
        else if (shift)
            Paste(e);
        return;
    default:
        break;
    }
    if (ctrl) {
        switch (vk) {
        case 'A':
            return SetSelection(e, 0, e.doc().Length());
        case 'C':
            return Copy(e);
        case 'X':
            return Cut(e);
        case 'V':
            return Paste(e);
        case 'Z':
            // Undo and redo go through the window's own messages, so the keys take the same route
            // as a program sending EM_UNDO or EM_REDO.
            SendMessageA(e.hwnd, EM_UNDO, 0, 0);
            return;
        case 'Y':
            SendMessageA(e.hwnd, EM_REDO, 0, 0);
            return;
        default:
            return;
        }
    }
}

void Char(RichEdit& e, uint32_t cp) {
    // Ctrl+letter: the key-down handler did the command. Ctrl+I, Ctrl+M and Ctrl+J give the
    // characters of Tab and Enter; only those keys themselves type a tab or a line break.
    if (Down(VK_CONTROL) && cp < 0x20 && cp != 8) {
        const bool bTabKey = cp == '\t' && Down(VK_TAB);
        const bool bEnterKey = (cp == '\r' || cp == '\n') && Down(VK_RETURN);
        if (!bTabKey && !bEnterKey) return;
    }
    if (ReadOnly(e)) return;
    rich::Range sel = Selection(e);
    if (cp == 8 || cp == 127) {
        if (!sel.Empty()) return DeleteRange(e, sel);
        Pos from = cp == 127 ? PrevWordStart(e.doc(), e.caret) : PrevChar(e, e.caret);
        return DeleteRange(e, {from, e.caret});
    }
    std::string text;
    if (cp == '\r' || cp == '\n') {
        if (!(GetWindowLongA(e.hwnd, GWL_STYLE) & ES_MULTILINE)) return;
        text = "\r";
    } else if (cp == '\t') {
        text = "\t";
    } else if (cp < 0x20 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        return;
    } else {
        rich::AppendCodePointUtf8(text, cp);
    }
    e.goalX = -1;
    // A typed character over a selection replaces it as one step of its own.
    ReplaceSelection(e, text, true, sel.Empty() && text != "\r");
}

void MouseDown(RichEdit& e, POINT pt, WPARAM keys, bool doubleClick) {
    if (GetFocus() != e.hwnd) SetFocus(e.hwnd);
    Pos p = HitTest(e, pt);
    e.goalX = -1;
    e.lastMouse = pt;
    if (doubleClick) {
        // The word of the character under the mouse, not of the nearest caret position.
        POINT c = ClientPoint(e, p);
        // HitTest can return the position after the character. For a word at 0 to 3, a click on
        // the right half of its last letter gives 3, whose x is right of the mouse, so p becomes
        // 2. The equal y keeps this from stepping onto the line above.
        if (p > 0 && c.x > pt.x && ClientPoint(e, p - 1).y == c.y) --p;
        e.wordAnchor = WordAt(e.doc(), p);
        e.wordTracking = true;
        SetSelection(e, e.wordAnchor.start, e.wordAnchor.end);
    } else if (Pos cp = (keys & MK_SHIFT) ? -1 : ObjectFromPoint(e, pt); cp >= 0) {
        // A click on an object selects it whole.
        e.wordTracking = false;
        // An object takes up one text position. With Shift held the object test is skipped, so the
        // click extends from the anchor.
        SetSelection(e, cp, cp + 1);
    } else {
        e.wordTracking = false;
        SetSelection(e, (keys & MK_SHIFT) ? e.anchor : p, p);
    }
    e.tracking = true;
    // With the capture, moves and the release still arrive once the mouse leaves the window.
    SetCapture(e.hwnd);
}

void MouseMove(RichEdit& e, POINT pt) {
    if (!e.tracking) return;
    e.lastMouse = pt;
    Extend(e, pt);
    RECT area;
    GetClientRect(e.hwnd, &area);
    bool outside = pt.y < area.top || pt.y >= area.bottom || pt.x < area.left || pt.x >= area.right;
    // A mouse held still outside sends no moves, so a 50 ms timer keeps the scrolling going until
    // it comes back in or the button is released.
    if (outside && !e.timer) e.timer = SetTimer(e.hwnd, kAutoScrollTimer, 50, nullptr);
    if (!outside) StopTimer(e);
}

void AutoScrollTick(RichEdit& e) {
    if (!e.tracking) return StopTimer(e);
    RECT area;
    GetClientRect(e.hwnd, &area);
    POINT pt = e.lastMouse;
    int dy = 0, dx = 0;
    // The further out the mouse is, the faster the scroll, with at least 8 pixels a tick: 3 pixels
    // above gives -8, 40 above gives -40. The bottom edge is exclusive, hence the + 1 below.
    if (pt.y < area.top)
        dy = -std::max(8, static_cast<int>(area.top - pt.y));
    else if (pt.y >= area.bottom)
        dy = std::max(8, static_cast<int>(pt.y - area.bottom + 1));
    if (e.noWrap) {
        if (pt.x < area.left)
            dx = -8;
        else if (pt.x >= area.right)
            dx = 8;
    }
    // With wrapping on, a mouse that is out only sideways has nothing to scroll, so the timer
    // stops; the next outside move starts it again.
    if (!dx && !dy) return StopTimer(e);
    ScrollTo(e, e.scrollX + dx, e.scrollY + dy);
    // The mouse hasn't moved but the text under it has, so the selection end is found again after
    // the scroll.
    Extend(e, pt);
}

void MouseUp(RichEdit& e) {
    if (!e.tracking) return;
    // The flags are cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it
    // returns.
    e.tracking = false;
    e.wordTracking = false;
    StopTimer(e);
    if (GetCapture() == e.hwnd) ReleaseCapture();
}

void Wheel(RichEdit& e, int delta) {
    int lineHeight = std::max(1, e.layout->LineAt(e.caret).height);
    // Three lines per notch, and a positive delta scrolls up: 120 with a 16-pixel line moves 48
    // pixels. Multiplying before dividing lets finer wheels count, so a delta of 40 moves 16.
    ScrollTo(e, e.scrollX, e.scrollY - delta * 3 * lineHeight / WHEEL_DELTA);
}

void ScrollMessage(RichEdit& e, int bar, WPARAM wParam) {
    bool vert = bar == SB_VERT;
    int page =
        vert ? PageHeight(e) : std::max(1, static_cast<int>(TextArea(e).right - TextArea(e).left));
    int line = vert ? std::max(8, e.layout->LineAt(e.caret).height) : 8;
    int64_t pos = vert ? e.scrollY : e.scrollX;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = vert ? e.layout->Height() : 1 << 20;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(e.hwnd, bar, &si);
        pos = LOWORD(wParam) == SB_THUMBTRACK ? si.nTrackPos : si.nPos;
        if (vert && LOWORD(wParam) == SB_THUMBTRACK) e.thumbHeld = true;
        // Let go: the page shown while the thumb was held is the one that stays.
        if (vert && LOWORD(wParam) == SB_THUMBPOSITION && e.thumbHeld) pos = e.scrollY;
        break;
    }
    case SB_ENDSCROLL:
        if (vert && e.thumbHeld) {
            e.thumbHeld = false;
            UpdateScrollBars(e); // the range the layout has now
        }
        return;
    default:
        return;
    }
    if (vert)
        ScrollTo(e, e.scrollX, pos);
    else
        ScrollTo(e, Saturate(pos), e.scrollY);
}

} // namespace pl::richedit
