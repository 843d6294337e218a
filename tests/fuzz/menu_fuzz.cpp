// libFuzzer target: any bytes as a menu template. A template that loads gives no more items
// than its bytes can hold, each item's text as the template spells it, and menus that all go
// when the bar is destroyed; a refused one leaves no menu behind.
// Built and run by tools/fuzz.sh menu_fuzz SECONDS.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/handle_limits.h"
#include "platform/win/res/utf.h"
#include "platform/win/user/menu_model.h"
#include "platform/win/user/menu_template.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct Walk {
    std::vector<HMENU> menus;
    size_t items = 0;
};

bool inInput(const uint8_t* data, size_t size, const std::u16string& units) {
    std::vector<uint8_t> bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0); // the terminator is part of the spelling
    return std::search(data, data + size, bytes.begin(), bytes.end()) != data + size;
}

void walk(HMENU menu, int depth, const uint8_t* data, size_t size, Walk& w) {
    FUZZ_CHECK(depth <= 17, "pop-ups nest %d deep", depth);
    const pl::menu::Menu* m = pl::menu::FromHandle(menu);
    FUZZ_CHECK(m != nullptr, "a pop-up of the loaded menu is not a menu");
    w.menus.push_back(menu);
    for (const pl::menu::MenuItem& item : m->items) {
        ++w.items;
        FUZZ_CHECK(!(item.flags & (MF_BITMAP | MF_OWNERDRAW)) || item.isSeparator(),
                   "a template item became a bitmap or owner-drawn item (flags %#x)", item.flags);
        FUZZ_CHECK(item.text.find('\0') == std::string::npos, "a text holds a NUL");
        std::u16string units;
        // Text the template spells in valid UTF-16 is found in it as it was read.
        if (pl::res::Utf8ToUtf16(item.text, units) && units.find(u'\uFFFD') == std::u16string::npos &&
            !item.isSeparator())
            FUZZ_CHECK(inInput(data, size, units), "item text \"%s\" is not in the template",
                       item.text.c_str());
        if (item.isPopup()) walk(item.popup, depth + 1, data, size, w);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t menusBefore = pl::LiveMenuCount();
    std::string why;
    const HMENU bar = pl::menu::LoadMenuTemplate({data, size}, &why);
    if (!bar) {
        FUZZ_CHECK(!why.empty(), "a refused template without a reason");
        FUZZ_CHECK(pl::LiveMenuCount() == menusBefore, "a refused template left %zu menus",
                   pl::LiveMenuCount() - menusBefore);
        return 0;
    }
    Walk w;
    walk(bar, 0, data, size, w);
    // The header is 4 bytes; the smallest item is its flags and an empty text, 4 more.
    FUZZ_CHECK(size >= 4 + 4 * w.items, "%zu items from %zu bytes", w.items, size);
    FUZZ_CHECK(pl::LiveMenuCount() == menusBefore + w.menus.size(), "menus made but not reachable");
    FUZZ_CHECK(DestroyMenu(bar), "the bar cannot be destroyed");
    for (HMENU m : w.menus)
        FUZZ_CHECK(!IsMenu(m), "a pop-up outlived its bar");
    FUZZ_CHECK(pl::LiveMenuCount() == menusBefore, "menus left after the bar went");
    return 0;
}
