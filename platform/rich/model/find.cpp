// Find: forward and backward, with or without case, whole words only if asked.
#include "platform/rich/model/document.h"

#include "platform/rich/text/utf16.h"

#include <algorithm>

namespace pl::rich {

namespace {

// Simple case folding for the scripts a find dialog meets most: Latin, Greek, Cyrillic.
char16_t Fold(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 32);
    if (c >= 0x100 && c <= 0x17F) return (c & 1) ? c : char16_t(c + 1);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return char16_t(c + 32);
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
    // These capitals lie 80 below their small letters, not 32: 0x401 folds to 0x451.
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
    return c;
}

bool IsWordChar(char16_t c) {
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'_';
    if (c == 0xA0 || c == 0xAD || c == kObjectChar) return false;
    if (c >= 0x2000 && c <= 0x206F) return false; // general punctuation
    if (c >= 0x3000 && c <= 0x303F) return false; // CJK punctuation
    return c >= 0xC0 || (c >= 0xAA && c != 0xAB && c != 0xBB && c != 0xB7 && c != 0xBF);
}

} // namespace

// The limit bounds the whole match, not just its start: its end when searching forward, its start
// when searching backward. A negative limit means none, and failure returns {-1, -1}.
Range Document::Find(std::string_view utf8, Pos from, FindOptions o, Pos limit) const {
    const Range none{-1, -1};
    std::u16string needle = Utf8ToUtf16(utf8);
    // Paragraph breaks read as \r in the document's text, so a needle with \n could not match
    // otherwise.
    for (char16_t& c : needle)
        if (c == u'\n') c = u'\r';
    if (needle.empty()) return none;
    // The flattened text is kept until the revision changes, so repeated finds do not rebuild it.
    if (findTextRevision_ != revision_) {
        findText_ = GetText16({0, length_});
        findTextRevision_ = revision_;
    }
    const std::u16string& hay = findText_;
    const auto n = static_cast<Pos>(needle.size());
    from = std::clamp(from, Pos{0}, length_);
    if (!o.matchCase)
        for (char16_t& c : needle) c = Fold(c);

    auto matchesAt = [&](Pos p) {
        // Does no bounds check of its own: both loops below only pass positions with p + n inside
        // the text.
        for (Pos k = 0; k < n; ++k) {
            char16_t c = hay[static_cast<size_t>(p + k)];
            if (!o.matchCase) c = Fold(c);
            if (c != needle[static_cast<size_t>(k)]) return false;
        }
        if (o.wholeWord) {
            // An edge matters only if the needle itself has a word character there: "(a" is still
            // found in "x(a", while "a" is not found in "xa".
            if (p > 0 && IsWordChar(hay[static_cast<size_t>(p - 1)]) && IsWordChar(needle[0]))
                return false;
            if (p + n < length_ && IsWordChar(hay[static_cast<size_t>(p + n)]) &&
                IsWordChar(needle.back()))
                return false;
        }
        return true;
    };

    if (!o.backward) {
        Pos end = limit < 0 ? length_ : std::min(limit, length_);
        for (Pos p = from; p + n <= end; ++p)
            if (matchesAt(p)) return {p, p + n};
    } else {
        Pos start = limit < 0 ? 0 : std::min(limit, length_);
        // A backward match must end at or before from: with from 10 and a needle of 3, the first
        // try is 7. A needle longer than from starts negative and ends the loop at once.
        for (Pos p = from - n; p >= start; --p)
            if (matchesAt(p)) return {p, p + n};
    }
    return none;
}

} // namespace pl::rich
