// UTF-8 <-> UTF-16 conversion: the model counts positions in UTF-16 code units while every
// narrow string of the program is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pl::rich {

// Appends the UTF-16 form of `utf8`; invalid bytes become U+FFFD.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);

// Appends the UTF-8 form of `utf16`; unpaired surrogates become U+FFFD.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The bytes of Utf16ToUtf8(utf16), without making it.
size_t Utf8Length(std::u16string_view utf16);

// Appends one code point (U+0000..U+10FFFF) as UTF-8.
void AppendCodePointUtf8(std::string& out, uint32_t cp);

// True when `s` is valid UTF-8 (used to tell UTF-8 plain text from Windows-1252).
bool IsValidUtf8(std::string_view s);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace pl::rich
