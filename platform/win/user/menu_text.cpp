// Item texts of menus: the label and the accelerator text, mnemonics, and measuring in the
// menu font.
#include <cwctype>

#include "platform/win/gdi.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

namespace {

// Decodes one UTF-8 code point at s[i]; advances i. Bad bytes give U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches nothing and gives 0, which skips just that byte.
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
    // U+00E9.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

} // namespace

ItemText SplitText(const std::string& text) {
    // Only the first tab splits; further tabs stay in the accelerator text.
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) return ItemText{text, {}};
    return ItemText{text.substr(0, tab), text.substr(tab + 1)};
}

std::string StripMnemonic(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&') {
            // A doubled ampersand stands for a real one, and a single one vanishes, even at the
            // end: "Save && E&xit" becomes "Save & Exit".
            if (i + 1 < label.size() && label[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += label[i];
    }
    return out;
}

uint32_t FoldCase(uint32_t cp) {
    // ASCII is folded by hand so that it doesn't depend on the C locale, as towlower does for the
    // rest.
    if (cp >= 'A' && cp <= 'Z') return cp - 'A' + 'a';
    if (cp < 0x80) return cp;
    return static_cast<uint32_t>(std::towlower(static_cast<wint_t>(cp)));
}

uint32_t MnemonicOf(const std::string& label) {
    // Stopping one short means a trailing '&' marks nothing. In "A&&B&c" the pair is skipped as a
    // whole and 'c' is returned; a label without a mnemonic gives 0.
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        size_t at = i + 1;
        return FoldCase(NextCodePoint(label, at));
    }
    return 0;
}

int FindEntry(HMENU menu, const std::string& name) {
    const Menu* m = FromHandle(menu);
    if (!m) return -1;
    // Exact texts first, so "&New" and "New" can never pick different entries than written.
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        // Separators can't match, but they still count, so the result is the item's position in
        // the menu.
        if (item.isSeparator()) continue;
        if (item.text == name || SplitText(item.text).label == name) return static_cast<int>(i);
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.isSeparator()) continue;
        // Ampersands are ignored on both sides here, so "New" finds "&New\tCtrl+N" when no exact
        // text matched.
        if (StripMnemonic(SplitText(item.text).label) == StripMnemonic(name)) return static_cast<int>(i);
    }
    return -1;
}

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

MeasureDC::MeasureDC() {
    dc_ = CreateCompatibleDC(nullptr);
    // The old font is kept for the destructor, which puts it back before deleting the DC. The menu
    // font is a stock object and is not deleted.
    if (dc_) oldFont_ = SelectObject(dc_, MenuFont());
}

MeasureDC::~MeasureDC() {
    if (!dc_) return;
    SelectObject(dc_, oldFont_);
    DeleteDC(dc_);
}

int MeasureDC::textWidth(const std::string& shown) const {
    // The text is measured as given, '&' included, so callers strip mnemonics first. Without a DC
    // the width is 0.
    if (!dc_ || shown.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32A(dc_, shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx;
}

int MeasureDC::textHeight() const {
    TEXTMETRICA tm{};
    // The fallback height keeps menu rows usable when no DC or metrics can be had.
    if (!dc_ || !GetTextMetricsA(dc_, &tm)) return 13;
    return tm.tmHeight;
}

} // namespace pl::menu
