// Words for the rich-edit window: double-click selection and Ctrl+Left/Right. A word is a run of
// letters, digits and underscores; a run of blanks or a single other character stands alone.
#include <cwctype>

#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0;
}
bool IsBreak(char16_t c) {
    return c == u'\r' || c == rich::kLineBreak || c == rich::kPageBreak;
}

// The text of the paragraph holding p, with the position of its first character.
std::u16string ParaText(const rich::Document& doc, Pos p, Pos& start) {
    size_t i = doc.ParagraphAt(p);
    start = doc.ParagraphStart(i);
    return doc.Para(i).text;
}

} // namespace

bool IsWordChar(char16_t c) {
    if (c == u'_') return true;
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (c >= 0xD800 && c <= 0xDFFF) return true; // characters beyond the first plane
    return c != rich::kObjectChar && c != 0xA0 && std::iswalnum(static_cast<wint_t>(c));
}

rich::Range WordAt(const rich::Document& doc, Pos p) {
    Pos start = 0;
    std::u16string t = ParaText(doc, p, start);
    auto off = static_cast<size_t>(p - start);
    if (t.empty() || off >= t.size()) {
        // At a paragraph's end: the word before it, when it touches the end.
        if (off > 0 && off <= t.size() && IsWordChar(t[off - 1]))
            off -= 1;
        else
            return {p, p};
    }
    char16_t c = t[off];
    auto same = [&](char16_t d) {
        if (IsWordChar(c)) return IsWordChar(d);
        if (IsBlank(c)) return IsBlank(d);
        return false;
    };
    size_t a = off, b = off + 1;
    if (IsWordChar(c) || IsBlank(c)) {
        while (a > 0 && same(t[a - 1]))
            --a;
        while (b < t.size() && same(t[b]))
            ++b;
        // A word takes the blanks after it, as the platform's double click does.
        if (IsWordChar(c))
            while (b < t.size() && IsBlank(t[b]))
                ++b;
    }
    return {start + static_cast<Pos>(a), start + static_cast<Pos>(b)};
}

Pos NextWordStart(const rich::Document& doc, Pos p) {
    if (p >= doc.Length()) return doc.Length();
    Pos start = 0;
    std::u16string t = ParaText(doc, p, start);
    auto off = static_cast<size_t>(p - start);
    if (off >= t.size()) return p + 1; // over the paragraph break
    if (IsWordChar(t[off])) {
        while (off < t.size() && IsWordChar(t[off]))
            ++off;
    } else if (!IsBlank(t[off]) && !IsBreak(t[off])) {
        ++off;
    }
    while (off < t.size() && (IsBlank(t[off]) || IsBreak(t[off])))
        ++off;
    // At the paragraph's end the next word is the next paragraph's start.
    if (off == t.size() && start + static_cast<Pos>(off) < doc.Length()) ++off;
    return start + static_cast<Pos>(off);
}

Pos PrevWordStart(const rich::Document& doc, Pos p) {
    if (p <= 0) return 0;
    Pos start = 0;
    std::u16string t = ParaText(doc, p, start);
    auto off = static_cast<size_t>(p - start);
    if (off == 0) return PrevWordStart(doc, p - 1); // over the break to the word before it
    while (off > 0 && (IsBlank(t[off - 1]) || IsBreak(t[off - 1])))
        --off;
    if (off > 0 && IsWordChar(t[off - 1])) {
        while (off > 0 && IsWordChar(t[off - 1]))
            --off;
    } else if (off > 0) {
        --off;
    }
    return start + static_cast<Pos>(off);
}

} // namespace pl::richedit
