// Windows code pages for RTF's \ansicpg, \fcharset and \'hh bytes: a 256-entry table for
// single-byte pages (Windows-1252 built in, the rest from iconv), iconv for double-byte pages,
// and UTF-8 (65001) decoded here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pl::rich {

// The code page a font charset (\fcharsetN) implies; 0 when the charset names none (keep the
// document's).
int CodePageForCharset(int charset);
// The code page of a font entry's text: its own (\cpgN, when not 0), else its charset's (when
// not -1); 0 when it names none.
inline int CodePageForFont(int charset, int codePage) {
    if (codePage > 0) return codePage;
    return charset >= 0 ? CodePageForCharset(charset) : 0;
}

class CodePage {
public:
    // Returns the decoder for `codePage`, or the Windows-1252 one when iconv does not know it.
    static const CodePage& Get(int codePage);

    int Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }
    // Single-byte pages: the character of byte b (U+FFFD when undefined). Double-byte pages and
    // UTF-8: the character of a single byte, or 0 when b starts a character of several bytes.
    char16_t Byte(unsigned char b) const { return table_[b]; }
    // Double-byte pages: the character of lead byte `lead` followed by `trail` (U+FFFD if none).
    char16_t Pair(unsigned char lead, unsigned char trail) const;
    // How many bytes the character takes that byte `first` starts (1 to 4), and whether byte b
    // can be one of its further bytes (a double-byte page takes any trail byte; UTF-8 only
    // continuation bytes).
    int SequenceLength(unsigned char first) const;
    bool Continues(unsigned char b) const { return !utf8_ || (b & 0xC0) == 0x80; }
    // The character of a whole sequence of SequenceLength bytes; U+FFFD when it is none. UTF-8
    // may give one past U+FFFF.
    char32_t Sequence(const unsigned char* s, int n) const;
    // The character that starts at s, of the n > 0 bytes there: how many bytes it takes, with
    // the character in c (U+FFFD when it is none, or when a byte that cannot go on it cuts it
    // short: then that byte is not taken); 0 when the bytes end before the character does.
    size_t Next(const unsigned char* s, size_t n, char32_t& c) const;
    // Decodes a whole byte string (aware of characters of several bytes) and appends it.
    void Decode(std::u16string& out, std::string_view bytes) const;

    explicit CodePage(int number);

private:
    int number_;
    bool doubleByte_ = false;
    bool utf8_ = false;
    char16_t table_[256];
    mutable std::vector<char16_t> pairCache_; // 65536 entries once a pair was asked for
};

// Appends code point c as UTF-16 (one unit, or a surrogate pair past U+FFFF); returns how many.
inline size_t PutUtf16(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        out[0] = static_cast<char16_t>(c);
        return 1;
    }
    out[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return 2;
}

// The Windows-1252 byte for `c`, or -1 when the page has none.
int EncodeWindows1252(char16_t c);

} // namespace pl::rich
