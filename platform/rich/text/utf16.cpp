/*
 * Converts text between UTF-8 and UTF-16 in both directions, carrying on past malformed input with
 * U+FFFD in its place. Reading UTF-8 rests on one strict decoder, which the validity check shares,
 * so text that passes the check converts without replacements. Writing UTF-8 pairs up surrogates
 * first and then encodes code point by code point; the length count follows the same cases without
 * building a string.
 */
#include "platform/rich/text/utf16.h"

namespace pl::rich {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point or -1 when invalid, and advances i.
int32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Needs i < s.size(); both callers test this first.
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    uint32_t cp;
    // C0 and C1 could only start overlong forms of ASCII, so leaving them out here spares two-byte
    // sequences the check below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // Keeps s[i + k] in bounds below when the text ends inside a sequence.
    if (i + len > s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the first byte, so the byte that broke the sequence is read afresh: E2 82
            // 41 gives two U+FFFD and then 'A'.
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Reject overlong forms, surrogates and values past U+10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += len;
    return static_cast<int32_t>(cp);
}

} // namespace

void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8) {
    // Enough for the whole result, as no byte yields more than one unit.
    out.reserve(out.size() + utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of ASCII are the common case.
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80)
            out.push_back(static_cast<char16_t>(utf8[i++]));
        if (i >= utf8.size()) break;
        int32_t cp = DecodeUtf8(utf8, i);
        if (cp < 0) {
            out.push_back(u'\uFFFD');
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    AppendUtf8AsUtf16(out, utf8);
    return out;
}

// Does not reject surrogates or values past U+10FFFF; callers must pass a valid code point.
void AppendCodePointUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16AsUtf8(std::string& out, std::u16string_view s) {
    // Only a lower bound: a unit past ASCII outside a pair takes two or three bytes.
    out.reserve(out.size() + s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            uint32_t cp = 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
            AppendCodePointUtf8(out, cp);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendCodePointUtf8(out, 0xFFFD);
        } else {
            AppendCodePointUtf8(out, c);
        }
    }
}

// The cases must stay in step with AppendUtf16AsUtf8, or the count no longer matches its output.
size_t Utf8Length(std::u16string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            n += 4;
            ++i;
        } else {
            n += 3; // the rest of the plane, and U+FFFD for an unpaired surrogate
        }
    }
    return n;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    AppendUtf16AsUtf8(out, utf16);
    return out;
}

// Empty text is valid, and so is an encoded U+FFFD, since failure is signalled by -1.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size())
        if (DecodeUtf8(s, i) < 0) return false;
    return true;
}

} // namespace pl::rich
