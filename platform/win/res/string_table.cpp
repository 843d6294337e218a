// LoadString and the string-table reader behind it.

#include "platform/win/res/string_table.h"

#include <algorithm>
#include <cstring>

#include "platform/win/res/byte_reader.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/res/utf.h"
#include "platform/win/resources.h"

namespace pl::res {

// The strings have no offsets, only a length in front of each, so all earlier ones must be stepped
// over. In a block that starts with length 2, "Hi", length 0, index 0 is "Hi" and index 1 is
// empty. The view points into the block and is valid only as long as the block is.
std::optional<std::u16string_view> StringInBlock(std::span<const BYTE> block, unsigned index) {
    if (index > 15) return std::nullopt;
    ByteReader r(block);
    for (unsigned i = 0;; ++i) {
        const uint16_t length = r.u16();
        const auto units = r.bytes(size_t(length) * 2);
        // Checked before the units are used. Damage in an earlier string also makes the later ones
        // unreachable.
        if (!r.ok()) return std::nullopt;
        if (i == index)
            // The table's arrays are 4-byte aligned and every unit starts on an even offset.
            return std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), length);
    }
}

std::optional<std::u16string_view> FindString(HINSTANCE module, UINT id) {
    if (id > 0xFFFF) return std::nullopt;
    // Blocks count from 1 and hold sixteen strings: identifier 100 is in block 100 / 16 + 1 = 7 at
    // index 100 & 15 = 4.
    const LPCSTR block = MAKEINTRESOURCE((id >> 4) + 1);
    const auto data = FindResourceData(module, RT_STRING, block);
    if (data.empty()) return std::nullopt;
    const auto s = StringInBlock(data, id & 15);
    if (!s) {
        ReportBadResource("string block", block, "a length runs past the block's end");
        return std::nullopt;
    }
    if (s->empty()) return std::nullopt;
    return s;
}

std::optional<std::string> LoadStringUtf8(HINSTANCE module, UINT id) {
    const auto s = FindString(module, id);
    if (!s) return std::nullopt;
    return Utf16ToUtf8(*s);
}

} // namespace pl::res

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    const auto s = pl::res::LoadStringUtf8(hInstance, uID);
    if (!s) {
        lpBuffer[0] = 0;
        return 0;
    }
    // The size counts bytes, and one is held back for the terminator.
    const size_t n = pl::res::Utf8PrefixLength(*s, static_cast<size_t>(cchBufferMax) - 1);
    std::memcpy(lpBuffer, s->data(), n);
    lpBuffer[n] = 0;
    return static_cast<int>(n);
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax < 0) return 0;
    const auto s = pl::res::FindString(hInstance, uID);
    // With size 0, lpBuffer is really the address of a pointer. The returned length is the
    // caller's only way to find the string's end.
    if (cchBufferMax == 0) {
        // The caller receives a pointer to the read-only, unterminated string.
        *reinterpret_cast<LPCWSTR*>(lpBuffer) = s ? s->data() : nullptr;
        return s ? static_cast<int>(s->size()) : 0;
    }
    if (!s) {
        lpBuffer[0] = 0;
        return 0;
    }
    size_t n = std::min(s->size(), static_cast<size_t>(cchBufferMax) - 1);
    // Never leave half of a surrogate pair.
    if (n > 0 && n < s->size() && (*s)[n - 1] >= 0xD800 && (*s)[n - 1] <= 0xDBFF) --n;
    std::memcpy(lpBuffer, s->data(), n * sizeof(char16_t));
    lpBuffer[n] = 0;
    return static_cast<int>(n);
}
