// The "Edit" class: single-line and multi-line text fields with caret, selection by mouse and
// keys, the clipboard, one level of undo, scrolling, and the EM_ messages.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/rect_api.h"
#include "platform/win/runtime.h"
#include "platform/win/scrollbar.h"
#include "platform/win/user/control_util.h"
#include "platform/win/user/edit_buffer.h"
#include "platform/win/user/listbox_internal.h"

namespace pl::user {

namespace {

// The state of one edit window, from WM_NCCREATE to WM_NCDESTROY. Text, caret, selection and undo
// live in buf; the rest concerns display and input. Styles are not cached here but read from the
// window each time.
struct Edit {
    EditBuffer buf;
    HFONT font = nullptr;
    bool focus = false;
    // Set from a button press until release, loss of capture or loss of focus; while it is set,
    // mouse moves extend the selection.
    bool tracking = false;
    // Horizontal scroll distance in pixels, whereas topLine counts lines.
    int xoffset = 0;
    int topLine = 0;
    int leftMargin = 1, rightMargin = 1;
    // The character drawn in place of each text character; 0 shows the text itself.
    char password = 0;
    int lineHeight = 16;
};

ControlStore<Edit>& Edits() {
    static ControlStore<Edit> store;
    return store;
}

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool Multi(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }

// The text as drawn. Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so
// the three bytes 61 C3 A9 become two mask characters.
std::string Shown(const Edit& e, const std::string& s) {
    if (!e.password) return s;
    size_t chars = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return std::string(chars, e.password);
}

// The area for text in client coordinates, inside the margins. A single line is centred
// vertically: a client height of 24 with 16-pixel lines gives top 4 and bottom 20. If the window
// is lower than the line, top stays at 0.
RECT Format(HWND hwnd, const Edit& e) {
    RECT r;
    GetClientRect(hwnd, &r);
    r.left += e.leftMargin;
    r.right -= e.rightMargin;
    if (!Multi(hwnd)) {
        int h = r.bottom - r.top;
        r.top = std::max(0, (h - e.lineHeight) / 2);
        r.bottom = r.top + e.lineHeight;
    }
    return r;
}

// Measures what is drawn, not what is stored, so caret and mouse positions also fit masked text.
// Without a device context the width counts as 0.
int Width(HWND hwnd, const Edit& e, const std::string& s) {
    if (s.empty()) return 0;
    HDC dc = GetDC(hwnd);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, FontOrDefault(e.font));
    std::string shown = Shown(e, s);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    // The old font must be back in the context before it is released.
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

// With 100 pixels of room and a 40-pixel line, centring gives 30 and right alignment 60. A line
// wider than the room gets 0 and is reached through xoffset instead.
int AlignOffset(HWND hwnd, const Edit& e, int lineWidth) {
    RECT f = Format(hwnd, e);
    int room = f.right - f.left;
    if (Style(hwnd) & ES_CENTER) return std::max(0, (room - lineWidth) / 2);
    if (Style(hwnd) & ES_RIGHT) return std::max(0, room - lineWidth);
    return 0;
}

// Client position of the character position `pos`.
POINT PosOf(HWND hwnd, const Edit& e, size_t pos) {
    RECT f = Format(hwnd, e);
    auto lines = e.buf.lines();
    size_t li = Multi(hwnd) ? e.buf.lineOf(pos) : 0;
    const EditBuffer::Line& l = lines[std::min(li, lines.size() - 1)];
    const std::string& t = e.buf.text();
    std::string lineText = Multi(hwnd) ? t.substr(l.start, l.length) : t;
    // A position inside the line break is shown at the end of its line.
    size_t in = Multi(hwnd) ? std::min(pos - l.start, l.length) : pos;
    int x = f.left + AlignOffset(hwnd, e, Width(hwnd, e, lineText)) + Width(hwnd, e, lineText.substr(0, in)) - e.xoffset;
    // The result is not clipped: lines above topLine give a y above the text area, and
    // ScrollToCaret relies on an x outside it to see that scrolling is needed.
    int y = f.top + (static_cast<int>(li) - e.topLine) * e.lineHeight;
    return POINT{x, y};
}

// The character position nearest to a client point.
size_t CharAt(HWND hwnd, const Edit& e, POINT pt) {
    RECT f = Format(hwnd, e);
    auto lines = e.buf.lines();
    int li = Multi(hwnd) ? e.topLine + (pt.y - f.top) / std::max(1, e.lineHeight) : 0;
    // Integer division rounds towards zero, so y = -5 with 16-pixel lines would still give
    // topLine. Taking the line before it lets a drag above the field scroll upwards.
    if (pt.y < f.top && Multi(hwnd)) li = e.topLine - 1;
    li = std::clamp(li, 0, static_cast<int>(lines.size()) - 1);
    const EditBuffer::Line& l = lines[static_cast<size_t>(li)];
    std::string lineText = e.buf.text().substr(l.start, l.length);
    // Undoes the shifts PosOf applies, leaving a distance from the start of the line's text.
    int x = pt.x - f.left - AlignOffset(hwnd, e, Width(hwnd, e, lineText)) + e.xoffset;
    size_t best = 0;
    int prevW = 0;
    for (size_t i = 0; i < lineText.size();) {
        size_t next = i + 1;
        while (next < lineText.size() && (static_cast<unsigned char>(lineText[next]) & 0xC0) == 0x80) ++next;
        int w = Width(hwnd, e, lineText.substr(0, next));
        // The middle of a character decides. For one that spans 10 to 18 pixels, x = 13 gives the
        // position before it and x = 14 the one after. Whole UTF-8 sequences are stepped over, so
        // the result never splits one.
        if (x < (prevW + w) / 2) return l.start + i;
        prevW = w;
        best = next;
        i = next;
    }
    return l.start + best;
}

// Only whole lines count: 100 pixels with 16-pixel lines make 6. The result is at least 1, so
// paging and scrolling have a step even in a tiny window.
int VisibleLines(HWND hwnd, const Edit& e) {
    RECT f = Format(hwnd, e);
    return std::max(1, static_cast<int>(f.bottom - f.top) / std::max(1, e.lineHeight));
}

void UpdateScrollBars(HWND hwnd, const Edit& e) {
    if (!Multi(hwnd)) return;
    DWORD style = Style(hwnd);
    if (style & WS_VSCROLL) {
        int n = static_cast<int>(e.buf.lines().size());
        // Positions are line indexes from 0 to n - 1 and the page is the number of whole visible
        // lines. SIF_DISABLENOSCROLL greys the bar instead of removing it when all lines fit, so
        // the text width does not jump.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, n - 1,
                      static_cast<UINT>(VisibleLines(hwnd, e)), e.topLine, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
}

void PlaceCaret(HWND hwnd, const Edit& e) {
    // The caret is shared by the windows of a thread, so without the focus a move could shift
    // another window's caret.
    if (!e.focus) return;
    POINT p = PosOf(hwnd, e, e.buf.caret());
    SetCaretPos(p.x, p.y);
}

// Scrolls so that the caret is in view.
void ScrollToCaret(HWND hwnd, Edit& e) {
    RECT f = Format(hwnd, e);
    bool changed = false;
    if (Multi(hwnd)) {
        int line = static_cast<int>(e.buf.lineOf(e.buf.caret()));
        int visible = VisibleLines(hwnd, e);
        if (line < e.topLine) e.topLine = line, changed = true;
        if (line >= e.topLine + visible) e.topLine = line - visible + 1, changed = true;
    }
    POINT p = PosOf(hwnd, e, e.buf.caret());
    int room = f.right - f.left;
    if (p.x < f.left) {
        // Scrolls a quarter of the width further than needed, so that the next few characters do
        // not each cause a scroll. With room 200, xoffset 100 and the caret 10 pixels out, the new
        // offset is 100 - 10 - 50 = 40.
        e.xoffset = std::max(0, e.xoffset - (f.left - p.x) - room / 4);
        changed = true;
    } else if (p.x >= f.right) {
        e.xoffset += p.x - f.right + 1 + room / 4;
        changed = true;
    }
    if (changed) {
        UpdateScrollBars(hwnd, e);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    PlaceCaret(hwnd, e);
}

// The repaint is needed even without scrolling, because the highlight changes while ScrollToCaret
// invalidates only when the view moves.
void SelectionChanged(HWND hwnd, Edit& e) {
    ScrollToCaret(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Called after the text has changed. The view is brought up to date first, so a parent that
// queries the control from its notification sees the new state.
void NotifyChange(HWND hwnd, Edit& e) {
    UpdateScrollBars(hwnd, e);
    ScrollToCaret(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_UPDATE);
    // The parent may destroy the window while handling EN_UPDATE, so EN_CHANGE is sent only if it
    // still exists.
    if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
}

bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

// Typing and pasting: the selection is replaced and can be undone.
void Type(HWND hwnd, Edit& e, std::string s) {
    if (ReadOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    DWORD style = Style(hwnd);
    if (!Multi(hwnd)) {
        // A single line takes no line breaks: a pasted text ends at its first one.
        size_t br = s.find_first_of("\r\n");
        if (br != std::string::npos) s.resize(br);
    }
    for (char& c : s) {
        if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // All or nothing: a single non-digit rejects the whole input, so pasting "12a" inserts
    // nothing. The selection is still untouched at this point.
    if (style & ES_NUMBER)
        for (char c : s)
            if (c < '0' || c > '9') {
                MessageBeep(0);
                return;
            }
    size_t wanted = s.size();
    // The buffer may take less than it is offered because of its limit; a shorter count is
    // reported to the parent as EN_MAXTEXT.
    size_t got = e.buf.replaceSel(s, true);
    if (got < wanted) NotifyParent(hwnd, EN_MAXTEXT);
    // The EN_MAXTEXT handler may have destroyed the window.
    if (!IsWindow(hwnd)) return;
    NotifyChange(hwnd, e);
}

// Without a selection, or when read-only, nothing happens and no notification is sent, so callers
// need not check first. The deletion can be undone.
void DeleteSelection(HWND hwnd, Edit& e) {
    if (!e.buf.hasSelection() || ReadOnly(hwnd)) return;
    e.buf.replaceSel(std::string(), true);
    NotifyChange(hwnd, e);
}

void Copy(HWND, Edit& e) {
    // Masked text is kept off the clipboard.
    if (!e.buf.hasSelection() || e.password) return;
    if (Backend* b = CurrentBackend())
        b->setClipboardText(e.buf.text().substr(e.buf.selStart(), e.buf.selEnd() - e.buf.selStart()));
}

void Paste(HWND hwnd, Edit& e) {
    Backend* b = CurrentBackend();
    if (!b) return;
    std::string s = b->clipboardText();
    if (Multi(hwnd)) {
        // Bare line feeds become the control's "\r\n".
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            // "a\nb" becomes "a\r\nb", while an existing "\r\n" stays as it is because the byte
            // before the line feed is already '\r'.
            if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
            out += s[i];
        }
        s = out;
    }
    Type(hwnd, e, s);
}

// With extend the other end of the selection stays put; without it the selection collapses to the
// new position.
void Move(HWND hwnd, Edit& e, size_t to, bool extend) {
    e.buf.setCaret(to, extend);
    SelectionChanged(hwnd, e);
}

void KeyDown(HWND hwnd, Edit& e, WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    // A read-only view of the same buffer, not a copy: it follows changes made through e.buf. The
    // values of caret, lines and li below are taken once, before the key acts.
    const EditBuffer& b = e.buf;
    size_t caret = b.caret();
    auto lines = b.lines();
    size_t li = b.lineOf(caret);
    switch (vk) {
    case VK_LEFT:
        // A plain Left with a selection only drops it and puts the caret at its start; Right does
        // the same at its end. Shift or Ctrl move from the caret instead.
        if (!shift && b.hasSelection() && !ctrl) return Move(hwnd, e, b.selStart(), false);
        return Move(hwnd, e, ctrl ? b.prevWord(caret) : b.prevChar(caret), shift);
    case VK_RIGHT:
        if (!shift && b.hasSelection() && !ctrl) return Move(hwnd, e, b.selEnd(), false);
        return Move(hwnd, e, ctrl ? b.nextWord(caret) : b.nextChar(caret), shift);
    case VK_HOME:
        return Move(hwnd, e, (ctrl || !Multi(hwnd)) ? 0 : lines[li].start, shift);
    case VK_END:
        // The line's length leaves out its break, so End stops before it.
        return Move(hwnd, e, (ctrl || !Multi(hwnd)) ? b.size() : lines[li].start + lines[li].length, shift);
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi(hwnd)) {
            // With only one line, Up and Down act like Left and Right, and the page keys do
            // nothing.
            if (vk == VK_UP) return Move(hwnd, e, b.prevChar(caret), shift);
            if (vk == VK_DOWN) return Move(hwnd, e, b.nextChar(caret), shift);
            return;
        }
        // A page is one line less than what is visible, so that one line of the old view remains
        // as context.
        int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : std::max(1, VisibleLines(hwnd, e) - 1);
        int target = static_cast<int>(li) + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
        target = std::clamp(target, 0, static_cast<int>(lines.size()) - 1);
        POINT p = PosOf(hwnd, e, caret);
        RECT f = Format(hwnd, e);
        p.y = f.top + (target - e.topLine) * e.lineHeight;
        // On the first or last line the clamp may leave the target unchanged; the caret and the
        // selection then stay as they are.
        if (target != static_cast<int>(li)) {
            size_t to = CharAt(hwnd, e, p);
            const auto& tl = lines[static_cast<size_t>(target)];
            to = std::clamp(to, tl.start, tl.start + tl.length);
            return Move(hwnd, e, to, shift);
        }
        return;
    }
    case VK_DELETE:
        // Shift+Delete cuts. The copy has to come first, while the text is still there.
        if (shift) {
            Copy(hwnd, e);
            return DeleteSelection(hwnd, e);
        }
        if (ReadOnly(hwnd)) return;
        // Without a selection, the next character or word is selected first, so that one path
        // handles deletion, undo and notification.
        if (!b.hasSelection()) e.buf.setCaret(ctrl ? b.nextWord(caret) : b.nextChar(caret), true);
        return DeleteSelection(hwnd, e);
    case VK_INSERT:
        if (ctrl) Copy(hwnd, e);
        else if (shift) Paste(hwnd, e);
        return;
    default: return;
    }
}

// Takes WM_CHAR input, where Ctrl with a letter arrives as the letter's place in the alphabet: 3
// is Ctrl+C, 22 Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z. Printable characters end up in Type.
void Char(HWND hwnd, Edit& e, unsigned ch) {
    switch (ch) {
    case 1: // Ctrl+A
        e.buf.setSel(0, -1);
        SelectionChanged(hwnd, e);
        return;
    case 3: Copy(hwnd, e); return;
    case 22: Paste(hwnd, e); return;
    case 24:
        Copy(hwnd, e);
        DeleteSelection(hwnd, e);
        return;
    case 26:
        if (e.buf.undo()) NotifyChange(hwnd, e);
        return;
    case 8:
        // Checked before the caret is extended; otherwise Backspace in a read-only field would
        // leave a character selected.
        if (ReadOnly(hwnd)) return;
        if (!e.buf.hasSelection()) e.buf.setCaret(e.buf.prevChar(e.buf.caret()), true);
        DeleteSelection(hwnd, e);
        return;
    case '\r':
        // Lines are separated by "\r\n" in the buffer, so Enter inserts both. A single line
        // ignores the key.
        if (Multi(hwnd)) Type(hwnd, e, "\r\n");
        return;
    case '\t':
        if (Multi(hwnd)) Type(hwnd, e, "\t");
        return;
    default: break;
    }
    if (ch < 32 || ch == 127) return;
    std::string s;
    // ch is treated as a code point and stored as UTF-8. For 0xE9 the two-byte branch gives 0xC0 |
    // 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (ch < 0x80) s += static_cast<char>(ch);
    else if (ch < 0x800) s += {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
    else if (ch < 0x10000) s += {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
    else s += {static_cast<char>(0xF0 | (ch >> 18)), static_cast<char>(0x80 | ((ch >> 12) & 0x3F)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
    Type(hwnd, e, s);
}

void Paint(HWND hwnd, Edit& e, HDC dc) {
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Disabled and read-only fields ask the parent for the colours of static text, so they look
    // different from fields that can be edited.
    UINT colourMsg = (!enabled || ReadOnly(hwnd)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH bg = ControlColors(hwnd, dc, colourMsg);
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area must be filled here because WM_ERASEBKGND leaves the background alone.
    FillRect(dc, &client, bg ? bg : GetSysColorBrush(COLOR_WINDOW));
    // Comes after ControlColors, so that the grey overrides whatever text colour the parent chose.
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(e.font));
    SetBkMode(dc, TRANSPARENT);
    RECT f = Format(hwnd, e);
    // Keeps text scrolled sideways out of the margins. A single line may use the full client
    // height, beyond the centred band that Format returns.
    IntersectClipRect(dc, f.left, Multi(hwnd) ? f.top : client.top, f.right, Multi(hwnd) ? f.bottom : client.bottom);
    bool showSel = e.buf.hasSelection() && (e.focus || (Style(hwnd) & ES_NOHIDESEL));
    size_t s0 = e.buf.selStart(), s1 = e.buf.selEnd();
    auto lines = e.buf.lines();
    const std::string& t = e.buf.text();
    // Read after the parent's and the disabled colour are set, and restored after each highlighted
    // part so the next line starts with it.
    COLORREF normal = GetTextColor(dc);
    for (size_t i = static_cast<size_t>(std::max(0, e.topLine)); i < lines.size(); ++i) {
        int y = f.top + (static_cast<int>(i) - e.topLine) * e.lineHeight;
        if (y >= client.bottom) break;
        const auto& l = lines[i];
        std::string lineText = t.substr(l.start, l.length);
        std::string shown = Shown(e, lineText);
        int x0 = f.left + AlignOffset(hwnd, e, Width(hwnd, e, lineText)) - e.xoffset;
        TextOutA(dc, x0, y, shown.c_str(), static_cast<int>(shown.size()));
        if (!showSel) continue;
        // The part of the selection on this line. For a line starting at 10 with length 5 and a
        // selection from 12 to 20, a is 12 and b is 15.
        size_t a = std::max(s0, l.start), b = std::min(s1, l.start + l.length);
        // True when the selection runs on past the end of this line into the next. The last line
        // has no break that could be selected.
        bool breakSelected = s0 <= l.start + l.length && s1 > l.start + l.length && i + 1 < lines.size();
        if (a >= b && !breakSelected) continue;
        int xa = x0 + Width(hwnd, e, lineText.substr(0, a - l.start));
        int xb = a < b ? x0 + Width(hwnd, e, lineText.substr(0, b - l.start)) : xa;
        // A narrow strip stands for the selected line break, which also makes selected empty lines
        // visible.
        if (breakSelected) xb += 4;
        RECT hr{xa, y, xb, y + e.lineHeight};
        FillRect(dc, &hr, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        if (a < b) {
            // The line has already been drawn in the normal colour; the selected part is drawn
            // again on top of the highlight.
            std::string part = Shown(e, lineText.substr(a - l.start, b - a));
            TextOutA(dc, xa, y, part.c_str(), static_cast<int>(part.size()));
        }
        SetTextColor(dc, normal);
    }
    SelectObject(dc, oldFont);
}

LRESULT LineMessage(HWND hwnd, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto lines = e.buf.lines();
    int count = static_cast<int>(lines.size());
    // Read as a signed number, so that a caller's -1 is seen as negative in the cases below.
    int w = static_cast<int>(wParam);
    switch (msg) {
    case EM_GETLINECOUNT: return Multi(hwnd) ? count : 1;
    case EM_LINEINDEX: {
        // A negative index asks for the line that holds the caret.
        int line = w < 0 ? static_cast<int>(e.buf.lineOf(e.buf.caret())) : w;
        if (!Multi(hwnd)) return line == 0 ? 0 : -1;
        if (line >= count) return -1;
        return static_cast<LRESULT>(lines[static_cast<size_t>(line)].start);
    }
    case EM_LINELENGTH: {
        if (w < 0) {
            // The characters on the selection's lines that are not selected.
            size_t a = e.buf.lineOf(e.buf.selStart()), b = e.buf.lineOf(e.buf.selEnd());
            size_t before = e.buf.selStart() - lines[a].start;
            // With a line of 10 characters and 3 to 7 selected, before is 3 and after is 10 - 7 =
            // 3, so the result is 6. The min keeps the subtraction from going below zero when the
            // selection ends inside the line break.
            size_t after = lines[b].start + lines[b].length - std::min(e.buf.selEnd(), lines[b].start + lines[b].length);
            return static_cast<LRESULT>(before + after);
        }
        // wParam is a character position here, not a line number; positions past the end count as
        // the end of the text.
        size_t pos = std::min(static_cast<size_t>(w), e.buf.size());
        return static_cast<LRESULT>(lines[Multi(hwnd) ? e.buf.lineOf(pos) : 0].length);
    }
    case EM_LINEFROMCHAR: {
        if (!Multi(hwnd)) return 0;
        size_t pos = w < 0 ? e.buf.selStart() : std::min(static_cast<size_t>(w), e.buf.size());
        return static_cast<LRESULT>(e.buf.lineOf(pos));
    }
    case EM_GETLINE: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out) return 0;
        WORD max;
        // The caller puts the buffer's size into its first two bytes. It must be read before the
        // text overwrites it, and memcpy copes with a buffer that is not aligned for a WORD.
        std::memcpy(&max, out, sizeof max);
        int line = Multi(hwnd) ? w : 0;
        if (line < 0 || line >= count) return 0;
        const auto& l = lines[static_cast<size_t>(line)];
        size_t n = std::min<size_t>(l.length, max);
        std::memcpy(out, e.buf.text().data() + l.start, n);
        // No terminating zero is written; the caller has to use the returned count.
        return static_cast<LRESULT>(n);
    }
    default: return 0;
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Holding a shared_ptr for the whole call keeps the state alive when a notification destroys
    // the window and WM_NCDESTROY removes it from the store.
    std::shared_ptr<Edit> st = Edits().get(hwnd);
    // Messages that arrive before the state exists or after it is gone get the default handling.
    if (!st && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE: {
        // st is still null for this message, so the new state is reached through e.
        auto e = Edits().create(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        if (cs && (cs->style & ES_MULTILINE)) e->buf.setLimit(0x7FFFFFFE);
        // Only single-line fields are masked; ES_MULTILINE overrides ES_PASSWORD.
        if (cs && (cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE)) e->password = '*';
        if (cs && cs->lpszName) e->buf.setText(cs->lpszName);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_CREATE:
        st->lineHeight = FontHeight(st->font, 16);
        UpdateScrollBars(hwnd, *st);
        return 0;
    case WM_NCDESTROY: Edits().destroy(hwnd); return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // In a combo box the combo decides about Enter and Esc (its list may be open).
        if (HWND parent = GetParent(hwnd); parent && IsComboBox(parent))
            code |= SendMessageA(parent, WM_GETDLGCODE, wParam, lParam) & DLGC_WANTALLKEYS;
        if (!Multi(hwnd)) return code;
        // IsDialogMessageA passes the message when it asks about a certain key, and 0 when it only
        // wants to know the kind of control.
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (m && m->message == WM_KEYDOWN) {
            // Esc and Tab are left to the dialog even in a multi-line field, and so is Enter
            // without ES_WANTRETURN. Every other key is claimed.
            if (m->wParam == VK_ESCAPE || m->wParam == VK_TAB) return code;
            if (m->wParam == VK_RETURN && !(Style(hwnd) & ES_WANTRETURN)) return code;
        }
        return code | DLGC_WANTALLKEYS;
    }
    case WM_SETTEXT: {
        const char* s = reinterpret_cast<const char*>(lParam);
        st->buf.setText(s ? s : "");
        // The window's own text is set from the buffer, so both hold the same string.
        DefWindowProcA(hwnd, msg, wParam, reinterpret_cast<LPARAM>(st->buf.text().c_str()));
        // Scrolling is reset first, because NotifyChange then scrolls from there to the caret.
        st->xoffset = 0;
        st->topLine = 0;
        NotifyChange(hwnd, *st);
        return TRUE;
    }
    case WM_GETTEXT: return CopyOut(st->buf.text(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(st->buf.size());
    case WM_SETFONT:
        st->font = reinterpret_cast<HFONT>(wParam);
        st->lineHeight = FontHeight(st->font, 16);
        if (st->focus) {
            // The caret's height is fixed when it is created, so a new line height needs a new
            // caret. A new caret starts hidden and must be shown.
            CreateCaret(hwnd, nullptr, 1, st->lineHeight);
            ShowCaret(hwnd);
            PlaceCaret(hwnd, *st);
        }
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    // Claims the background as erased; Paint fills it itself, which avoids a flash between erasing
    // and drawing.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Hide calls add up, so each one needs its matching ShowCaret after painting.
        if (st->focus) HideCaret(hwnd);
        Paint(hwnd, *st, dc);
        if (st->focus) ShowCaret(hwnd);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        UpdateScrollBars(hwnd, *st);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        st->focus = true;
        CreateCaret(hwnd, nullptr, 1, st->lineHeight);
        PlaceCaret(hwnd, *st);
        ShowCaret(hwnd);
        // The selection is normally highlighted only with the focus, so gaining or losing it needs
        // a repaint.
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focus = false;
        st->tracking = false;
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // Taking the focus notifies the parent, which may destroy the window in response.
        if (!IsWindow(hwnd)) return 0;
        size_t at = CharAt(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Shift+click extends the existing selection up to the clicked place.
        st->buf.setCaret(at, (wParam & MK_SHIFT) != 0);
        st->tracking = true;
        // With the capture, moves outside the window still arrive and the drag goes on.
        SetCapture(hwnd);
        SelectionChanged(hwnd, *st);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        // The first click may have left the focus elsewhere since (a key can move it).
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        size_t at = CharAt(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Stepping one character forward before prevWord finds the word's start even when the
        // click hits its first character. If nextWord lands on the start of the following word,
        // the loop below takes the blanks in between out of the selection.
        size_t a = st->buf.prevWord(st->buf.nextChar(at)), b = st->buf.nextWord(at);
        const std::string& t = st->buf.text();
        while (b > a && std::isspace(static_cast<unsigned char>(t[b - 1]))) --b;
        st->buf.setSel(static_cast<long long>(a), static_cast<long long>(b));
        SelectionChanged(hwnd, *st);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking && GetCapture() == hwnd) {
            st->buf.setCaret(CharAt(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
            SelectionChanged(hwnd, *st);
        }
        return 0;
    case WM_LBUTTONUP:
        // Cleared before the capture is released, which itself sends WM_CAPTURECHANGED.
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED: st->tracking = false; return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // In a combo box the parent sees each key first; a nonzero answer means it has used the
        // key and the field must not act on it.
        if (HWND parent = GetParent(hwnd); parent && IsComboBox(parent) &&
            SendMessageA(parent, CBP_EDITKEY, wParam, static_cast<LPARAM>(msg)))
            return 0;
        if (msg == WM_SYSKEYDOWN) return DefWindowProcA(hwnd, msg, wParam, lParam);
        KeyDown(hwnd, *st, wParam);
        return 0;
    case WM_CHAR: Char(hwnd, *st, static_cast<unsigned>(wParam)); return 0;
    case WM_VSCROLL: {
        int n = static_cast<int>(st->buf.lines().size());
        int top = st->topLine, page = std::max(1, VisibleLines(hwnd, *st) - 1);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = static_cast<short>(HIWORD(wParam)); break;
        default: return 0;
        }
        // The last line may be scrolled right up to the top, so the limit is n - 1 and not n minus
        // a page.
        top = std::clamp(top, 0, std::max(0, n - 1));
        if (top != st->topLine) {
            st->topLine = top;
            UpdateScrollBars(hwnd, *st);
            InvalidateRect(hwnd, nullptr, TRUE);
            // Scrolling leaves the caret's text position alone; only its place on screen has to
            // follow.
            PlaceCaret(hwnd, *st);
        }
        return 0;
    }
    case EM_GETSEL: {
        DWORD s = static_cast<DWORD>(st->buf.selStart()), e = static_cast<DWORD>(st->buf.selEnd());
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = s;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = e;
        // Positions beyond 16 bits do not fit the packed result, so it is -1; the full values are
        // still delivered through the pointers.
        if (s > 0xFFFF || e > 0xFFFF) return -1;
        return MAKELRESULT(s, e);
    }
    case EM_SETSEL:
        // The casts to int bring -1 through as a negative number; setSel(0, -1) selects
        // everything, as for Ctrl+A.
        st->buf.setSel(static_cast<int>(wParam), static_cast<int>(lParam));
        SelectionChanged(hwnd, *st);
        return 0;
    case EM_REPLACESEL: {
        const char* s = reinterpret_cast<const char*>(lParam);
        // Goes straight to the buffer and not through Type, so a program can change a read-only
        // field, and the case and digit styles are not applied. wParam decides whether the change
        // can be undone.
        st->buf.replaceSel(s ? s : "", wParam != 0);
        NotifyChange(hwnd, *st);
        return 0;
    }
    case EM_SCROLLCARET: ScrollToCaret(hwnd, *st); return TRUE;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit.
        st->buf.setLimit(wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFEu);
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(st->buf.limit());
    case EM_CANUNDO: return st->buf.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (!st->buf.undo()) return FALSE;
        NotifyChange(hwnd, *st);
        return TRUE;
    case EM_EMPTYUNDOBUFFER: st->buf.emptyUndo(); return 0;
    case EM_GETMODIFY: return st->buf.modified() ? TRUE : FALSE;
    case EM_SETMODIFY: st->buf.setModified(wParam != 0); return 0;
    case EM_SETREADONLY: {
        DWORD style = Style(hwnd);
        // ReadOnly reads the style at each use, so the change takes effect at once.
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        st->password = static_cast<char>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(st->password);
    // For a single line the answer is the first visible character, found at the left edge of the
    // text area.
    case EM_GETFIRSTVISIBLELINE: return Multi(hwnd) ? st->topLine : static_cast<LRESULT>(CharAt(hwnd, *st, POINT{Format(hwnd, *st).left, 0}));
    case EM_LINESCROLL:
        if (!Multi(hwnd)) return FALSE;
        st->topLine = std::clamp(st->topLine + static_cast<int>(lParam), 0, std::max(0, static_cast<int>(st->buf.lines().size()) - 1));
        // The horizontal amount is given in columns, counted as 8 pixels each.
        st->xoffset = std::max(0, st->xoffset + static_cast<int>(wParam) * 8);
        UpdateScrollBars(hwnd, *st);
        InvalidateRect(hwnd, nullptr, TRUE);
        PlaceCaret(hwnd, *st);
        return TRUE;
    case EM_POSFROMCHAR: {
        size_t pos = static_cast<size_t>(wParam);
        // A position equal to the size is allowed: it is the place after the last character.
        if (pos > st->buf.size()) return -1;
        POINT p = PosOf(hwnd, *st, pos);
        return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        size_t pos = CharAt(hwnd, *st, pt);
        return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(st->buf.lineOf(pos)));
    }
    case EM_GETRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = Format(hwnd, *st);
        return 0;
    case EM_SETMARGINS:
        // Bit 1 of wParam selects the left margin, in the low word of lParam; bit 2 selects the
        // right one, in the high word. A margin whose bit is clear keeps its value.
        if (wParam & 1) st->leftMargin = LOWORD(lParam);
        if (wParam & 2) st->rightMargin = HIWORD(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETMARGINS: return MAKELRESULT(st->leftMargin, st->rightMargin);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETLINE: return LineMessage(hwnd, *st, msg, wParam, lParam);
    case WM_CUT:
        // Copying must come before deleting. In a read-only field only the copy takes place.
        Copy(hwnd, *st);
        DeleteSelection(hwnd, *st);
        return 0;
    case WM_COPY: Copy(hwnd, *st); return 0;
    case WM_PASTE: Paste(hwnd, *st); return 0;
    case WM_CLEAR: DeleteSelection(hwnd, *st); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterEditClass() {
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, which selects a word; without it a
    // double click would arrive as two plain presses.
    RegisterControlClass("Edit", EditProc, CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM);
}

} // namespace pl::user
