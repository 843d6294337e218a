// Registered clipboard formats: names in the table registered window messages use.
#include "platform/win/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/window.h"

namespace {

// Remembers the names of registered clipboard formats in one vector indexed by identifier minus
// 0xC000, so identifier 0xC005 uses slot 5. Registration fills a slot, and the name query reads it
// back.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

UINT RegisterClipboardFormatA(LPCSTR lpszFormat) {
    if (!lpszFormat || !*lpszFormat) return 0;
    UINT format = ::RegisterWindowMessageA(lpszFormat);
    auto& names = Names();
    size_t i = format - 0xC000;
    if (names.size() <= i) names.resize(i + 1);
    names[i] = lpszFormat;
    return format;
}

int GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount) {
    const auto& names = Names();
    if (format < 0xC000 || format - 0xC000 >= names.size() || !lpszFormatName || cchMaxCount <= 0)
        return 0;
    const std::string& name = names[format - 0xC000];
    // The vector grows by index, so slots below a registered identifier can be unfilled.
    if (name.empty()) return 0;
    // One place is kept for the terminator: a count of 5 copies at most 4 characters.
    size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name.data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<int>(n);
}
