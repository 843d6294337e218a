// DrawText: formatted text in a rectangle (alignment, word breaks, tabs, end ellipsis,
// mnemonic prefixes) and DT_CALCRECT measuring.
#include <algorithm>
#include <cstring>

#include "platform/win/gdi/text.h"

using namespace pl::gdi;

namespace {

// Text passes through stages: DrawTextCore strips the mnemonic prefixes into marks, splits and
// wraps the text into Line records, measures them, shortens them if asked, and then either paints
// them or reports their size. The arrays in a Line run parallel to its text, one entry per
// character, so a step that edits the text must adjust marks and call Measure again before ends or
// width is used. DrawTextA and DrawTextW differ only in how they decode their input.
struct Line {
    std::u32string text;
    std::vector<uint8_t> marks; // 1 under a mnemonic character
    std::vector<int> ends;      // logical extent after each character, from the line's start
    int width = 0;
};

// Extents of a run, tabs jumping to the next multiple of tabWidth (0: tabs not expanded).
std::vector<int> Layout(const DC& dc, const std::u32string& text, int tabWidth) {
    std::vector<int> ends;
    ends.reserve(text.size());
    int pos = 0;
    size_t start = 0;
    int base = 0;
    // Runs one step past the end, so the last piece is flushed by the same code as those before
    // tabs.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !(tabWidth > 0 && text[i] == U'\t')) continue;
        std::vector<int> piece;
        RunWidth(dc, text.substr(start, i - start), &piece);
        for (int e : piece)
            ends.push_back(base + e);
        pos = base + (piece.empty() ? 0 : piece.back());
        if (i < text.size()) {
            // A tab always moves forward: with tabWidth 40, position 55 goes to 80, and so does
            // position 40.
            pos = (pos / tabWidth + 1) * tabWidth;
            // The tab gets an entry of its own, which keeps the indices of ends equal to those of
            // the text.
            ends.push_back(pos);
        }
        base = pos;
        start = i + 1;
    }
    return ends;
}

void Measure(const DC& dc, Line& line, int tabWidth) {
    line.ends = Layout(dc, line.text, tabWidth);
    line.width = line.ends.empty() ? 0 : line.ends.back();
}

// Copies the characters from `from` up to but not including `to`. Extents are not copied, because
// tab stops depend on where a line starts; the caller has to measure the slice.
Line Slice(const Line& src, size_t from, size_t to) {
    Line l;
    l.text = src.text.substr(from, to - from);
    l.marks.assign(src.marks.begin() + static_cast<long>(from),
                   src.marks.begin() + static_cast<long>(to));
    return l;
}

// Greedy word wrap: break after the last space that fits; a word wider than the line stays
// whole on a line of its own.
void Wrap(const DC& dc, const Line& para, int width, int tabWidth, std::vector<Line>& out) {
    size_t start = 0;
    size_t n = para.text.size();
    // An empty paragraph still yields a line, so blank lines keep their height.
    if (n == 0) {
        out.push_back(para);
        return;
    }
    while (start < n) {
        Line rest = Slice(para, start, n);
        // Measured anew on each turn, since tab stops count from the start of the new line.
        Measure(dc, rest, tabWidth);
        if (rest.width <= width) {
            out.push_back(std::move(rest));
            return;
        }
        size_t fit = 0;
        while (fit < rest.ends.size() && rest.ends[fit] <= width)
            ++fit;
        size_t brk = std::u32string::npos;
        // The search starts at the first character that does not fit, because a space there is
        // dropped anyway. For "ab cd" with room for two characters, fit is 2 and the break falls
        // on the space at 2.
        for (size_t i = fit + 1; i-- > 0;)
            if (i < rest.text.size() && rest.text[i] == U' ') {
                brk = i;
                break;
            }
        // No space fits, or only a leading one does. The line then runs on to the next space, or
        // takes all that remains.
        if (brk == std::u32string::npos || brk == 0) {
            brk = rest.text.find(U' ', fit);
            if (brk == std::u32string::npos) {
                out.push_back(std::move(rest));
                return;
            }
        }
        size_t end = brk;
        // Spaces before the break are trimmed here and those after it are skipped below, so they
        // add no width to either line. The break itself is a space, so start moves on with every
        // turn.
        while (end > 0 && rest.text[end - 1] == U' ')
            --end;
        Line line = Slice(rest, 0, end);
        Measure(dc, line, tabWidth);
        out.push_back(std::move(line));
        size_t next = brk;
        while (next < rest.text.size() && rest.text[next] == U' ')
            ++next;
        start += next;
    }
}

void Ellipsize(const DC& dc, Line& line, int width, int tabWidth) {
    if (line.width <= width) return;
    int dots = RunWidth(dc, U"...");
    size_t keep = line.text.size();
    // Drops characters until the dots fit. With ends 10, 20, 30, 40, dots 9 wide and a width of
    // 32, two characters stay (20 + 9 = 29). When none fit, the dots stand alone even if they are
    // too wide.
    while (keep > 0 && line.ends[keep - 1] + dots > width)
        --keep;
    line.text = line.text.substr(0, keep) + U"...";
    // The three dots get unmarked entries, so marks matches the text again.
    line.marks.resize(keep);
    line.marks.insert(line.marks.end(), 3, 0);
    Measure(dc, line, tabWidth);
}

// Returns the text height, or 0 without a valid DC or rectangle. Only DT_CALCRECT changes the
// rectangle.
int DrawTextCore(HDC hdc, const std::u32string& input, LPRECT rc, UINT format) {
    DC* dc = AsDC(hdc);
    if (!dc || !rc) return 0;
    bool prefix = !(format & DT_NOPREFIX);
    bool showMnemonic = !(format & DT_HIDEPREFIX);
    bool prefixOnly = (format & DT_PREFIXONLY) != 0;
    // With DT_TABSTOP the second byte of format holds the tab length in characters; zero falls
    // back to 8.
    int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    if (tabChars <= 0) tabChars = 8;
    int tabWidth = 0;
    if (format & DT_EXPANDTABS) {
        TEXTMETRICA tm;
        GetTextMetricsA(hdc, &tm);
        // Kept at 1 or more, because a zero width would tell Layout not to expand tabs.
        tabWidth = std::max<int>(1, tm.tmAveCharWidth * tabChars);
    }

    // Prefix processing: "&x" underlines x, "&&" is one ampersand, a trailing "&" vanishes.
    Line all;
    for (size_t i = 0; i < input.size(); ++i) {
        char32_t c = input[i];
        if (prefix && c == U'&') {
            if (i + 1 >= input.size()) break;
            ++i;
            c = input[i];
            all.text.push_back(c);
            // DT_HIDEPREFIX still removes the ampersand and merely leaves the character unmarked.
            all.marks.push_back(c != U'&' && showMnemonic ? 1 : 0);
            continue;
        }
        all.text.push_back(c);
        all.marks.push_back(0);
    }

    int width = rc->right - rc->left;
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        // Line ends are not breaks on a single line; they take no room.
        Line l = all;
        Measure(*dc, l, tabWidth);
        lines.push_back(std::move(l));
    } else {
        size_t start = 0;
        for (size_t i = 0; i <= all.text.size(); ++i) {
            bool end = i == all.text.size();
            if (!end && all.text[i] != U'\n' && all.text[i] != U'\r') continue;
            Line para = Slice(all, start, i);
            // When measuring with no width given, there is nothing to wrap against, so paragraphs
            // stay whole.
            if ((format & DT_WORDBREAK) && !(format & DT_CALCRECT && width <= 0)) {
                Wrap(*dc, para, width, tabWidth, lines);
            } else {
                Measure(*dc, para, tabWidth);
                lines.push_back(std::move(para));
            }
            // A carriage return and line feed together are one break.
            if (!end && all.text[i] == U'\r' && i + 1 < all.text.size() && all.text[i + 1] == U'\n')
                ++i;
            start = i + 1;
            if (end) break;
        }
        // A text ending in a line break does not start another line.
        if (lines.size() > 1 && lines.back().text.empty() && !all.text.empty() &&
            (all.text.back() == U'\n' || all.text.back() == U'\r'))
            lines.pop_back();
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        if (!(format & DT_CALCRECT))
            for (Line& l : lines)
                Ellipsize(*dc, l, width, tabWidth);

    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    // Empty input has produced one empty line by now; dropping it makes the height 0.
    if (input.empty()) lines.clear();
    int total = lineHeight * static_cast<int>(lines.size());
    int top = rc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rc->top + (rc->bottom - rc->top - total) / 2;
        else if (format & DT_BOTTOM)
            top = rc->bottom - total;
    }
    // Left and top stay as they were, and the height is returned without any alignment offset.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, l.width);
        rc->right = rc->left + widest;
        rc->bottom = rc->top + total;
        return total;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rc;
    int y = top;
    for (const Line& l : lines) {
        int x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (width - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - l.width;
        // DT_PREFIXONLY skips the characters but not the underlines below.
        if (!prefixOnly) {
            // Tabs are gaps: each piece between them is drawn at its own position.
            size_t start = 0;
            for (size_t i = 0; i <= l.text.size(); ++i) {
                bool gap = i < l.text.size() && (l.text[i] == U'\t' && tabWidth > 0);
                if (i < l.text.size() && !gap) continue;
                if (i > start) {
                    // The character before this piece is a tab, and its extent is the stop where
                    // the piece begins.
                    int px = x + (start == 0 ? 0 : l.ends[start - 1]);
                    PaintRun(*dc, px, y, l.text.substr(start, i - start), clip);
                }
                start = i + 1;
            }
        }
        for (size_t i = 0; i < l.marks.size(); ++i)
            if (l.marks[i] && showMnemonic) {
                // The underline reaches from the end of the previous character to the end of this
                // one.
                int x0 = x + (i == 0 ? 0 : l.ends[i - 1]);
                PaintUnderline(*dc, x0, x + l.ends[i], y, clip);
            }
        y += lineHeight;
    }
    // Measured from the rectangle's top: text 16 high centred in 40 starts at 12 and returns 28.
    return (top - rc->top) + total;
}

} // namespace

// A null string is accepted only with a zero count and then counts as empty text.
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    if (!lpchText && cchText != 0) return 0;
    return DrawTextCore(hdc, DecodeNarrow(lpchText ? lpchText : "", cchText), lprc, format);
}

int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    if (!lpchText && cchText != 0) return 0;
    return DrawTextCore(hdc, DecodeWide(lpchText ? lpchText : u"", cchText), lprc, format);
}
