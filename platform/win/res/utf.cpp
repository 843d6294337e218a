// Kept free of other platform code but the text converters: the resource compiler builds it too.

#include "platform/win/res/utf.h"

#include "platform/rich/text/utf16.h"

namespace pl::res {

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
    out.clear();
    pl::rich::AppendUtf8AsUtf16(out, in);
    return pl::rich::IsValidUtf8(in);
}

std::string Utf16ToUtf8(std::u16string_view in) { return pl::rich::Utf16ToUtf8(in); }

size_t Utf8PrefixLength(std::string_view s, size_t max) {
    if (s.size() <= max) return s.size();
    size_t n = max;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace pl::res
