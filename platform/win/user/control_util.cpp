// The text helpers of the standard controls, and the registration of all their classes.
#include "platform/win/user/control_util.h"

#include <cctype>
#include <cstring>

#include "platform/win/dialog.h"

namespace pl::user {

// Gives the controls shared answers on fonts, captions and string order, and gives start-up one
// call that registers the control and dialog classes. The text functions work on their arguments
// alone and keep no state, while FontHeight borrows the screen's device context and puts back what
// it changed. StartsWithNoCase relies on CompareNoCase, so prefix search and sorting fold letters
// the same way.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

int FontHeight(HFONT font, int fallback) {
    HDC dc = GetDC(nullptr);
    if (!dc) return fallback;
    // The old font goes back before the context is released, so the caller's font is not left
    // selected in it.
    HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : fallback;
}

int CopyOut(const std::string& text, char* buffer, int max) {
    if (!buffer || max <= 0) return 0;
    // One byte is kept for the terminator: "Hello" with max 5 copies "Hell" and returns 4.
    int n = static_cast<int>(text.size()) < max - 1 ? static_cast<int>(text.size()) : max - 1;
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

unsigned MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled '&' is a literal ampersand, so both characters are skipped: "R&&D &Plan" gives
        // 'P', not 'D'. A lone '&' at the very end has no letter after it and gives 0.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With equal common parts the shorter string sorts first: "ab" comes before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    return CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace pl::user

namespace pl {

void RegisterStandardClasses() {
    user::RegisterButtonClass();
    user::RegisterStaticClass();
    user::RegisterEditClass();
    user::RegisterListBoxClass();
    user::RegisterComboBoxClass();
    user::RegisterScrollBarClass();
    user::RegisterDialogClass();
    user::InstallScrollBarHooks();
}

} // namespace pl
