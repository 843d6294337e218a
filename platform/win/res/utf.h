// UTF-8 <-> UTF-16 conversion: narrow strings are UTF-8 here, binary resources hold UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace pl::res {

// False on malformed UTF-8 (out then holds the text with U+FFFD for each bad byte).
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view in);
// The length of the longest prefix of `s` of at most `max` bytes that ends on a whole character.
size_t Utf8PrefixLength(std::string_view s, size_t max);

} // namespace pl::res
