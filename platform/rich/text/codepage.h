// Windows code pages for RTF's \ansicpg, \fcharset and \'hh bytes: a 256-entry table for
// single-byte pages (Windows-1252 built in, the rest from iconv) and iconv for double-byte pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pl::rich {

// The code page a font charset (\fcharsetN) implies; 0 when the charset names none (keep the
// document's).
int CodePageForCharset(int charset);

class CodePage {
public:
    // Returns the decoder for `codePage`, or the Windows-1252 one when iconv does not know it.
    static const CodePage& Get(int codePage);

    int Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }
    // Single-byte pages: the character of byte b (U+FFFD when undefined). Double-byte pages: the
    // character of a single byte, or 0 when b leads a two-byte sequence.
    char16_t Byte(unsigned char b) const { return table_[b]; }
    // Double-byte pages: the character of lead byte `lead` followed by `trail` (U+FFFD if none).
    char16_t Pair(unsigned char lead, unsigned char trail) const;
    // Decodes a whole byte string (double-byte aware) and appends it.
    void Decode(std::u16string& out, std::string_view bytes) const;

    explicit CodePage(int number);

private:
    int number_;
    bool doubleByte_ = false;
    char16_t table_[256];
    mutable std::vector<char16_t> pairCache_; // 65536 entries once a pair was asked for
};

// The Windows-1252 byte for `c`, or -1 when the page has none.
int EncodeWindows1252(char16_t c);

} // namespace pl::rich
