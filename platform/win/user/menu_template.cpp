// LoadMenu and LoadMenuIndirect: the standard menu template (version 0) made into menu objects.
// Each level's items run until the one whose flags carry MF_END.

#include "platform/win/res/byte_reader.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"
#include "platform/win/user/menu_model.h"
#include "platform/win/user/menu_template.h"

namespace pl::menu {
namespace {

constexpr int kMaxDepth = 16;
// Not a fault of the template: the menu table is full (the caller gets NULL as for any failure).
constexpr const char* kNoRoom = "no more menus can be made";

bool readItems(pl::res::ByteReader& r, HMENU into, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        *error = "pop-ups nest more than 16 deep";
        return false;
    }
    for (;;) {
        const size_t at = r.pos();
        const WORD flags = r.u16();
        const bool popup = flags & MF_POPUP;
        const WORD id = popup ? 0 : r.u16();
        const std::string text = r.wstr();
        if (!r.ok()) {
            *error = "the item at offset " + std::to_string(at) +
                     " runs past the end (is an MF_END missing?)";
            return false;
        }
        // A template item is a string: MF_BITMAP or MF_OWNERDRAW would make the item keep the
        // text's address (gone once loaded) as its bitmap or data, and lose the text.
        const UINT itemFlags = flags & ~(MF_END | MF_POPUP | MF_BITMAP | MF_OWNERDRAW);
        if (popup) {
            const HMENU sub = CreatePopupMenu();
            if (!sub) {
                *error = kNoRoom;
                return false;
            }
            if (!readItems(r, sub, depth + 1, error) ||
                !AppendMenuA(into, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                             text.c_str())) {
                DestroyMenu(sub);
                return false;
            }
        } else if ((flags & ~MF_END) == 0 && id == 0 && text.empty()) {
            // No flags, no identifier and no text: the template's way of writing a separator.
            AppendMenuA(into, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(into, itemFlags, id, text.c_str());
        }
        if (flags & MF_END) return true;
    }
}

} // namespace

HMENU LoadMenuTemplate(std::span<const BYTE> data, std::string* error) {
    std::string why;
    pl::res::ByteReader r(data);
    const WORD version = r.u16();
    const WORD offset = r.u16();
    if (!r.ok())
        why = "the header is cut short";
    else if (version != 0)
        why = "menu template version " + std::to_string(version) + " is not supported";
    r.seek(4 + size_t(offset));
    if (why.empty() && !r.ok()) why = "the items' offset lies past the end";
    HMENU menu = nullptr;
    if (why.empty()) {
        menu = CreateMenu();
        if (!menu)
            why = kNoRoom;
        else if (!readItems(r, menu, 0, &why)) {
            DestroyMenu(menu);
            menu = nullptr;
        }
    }
    if (!menu && error) *error = why;
    return menu;
}

} // namespace pl::menu

HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
    const auto data = pl::res::FindResourceData(hInstance, RT_MENU, lpMenuName);
    if (data.empty()) return nullptr;
    std::string why;
    const HMENU menu = pl::menu::LoadMenuTemplate(data, &why);
    if (!menu && why != pl::menu::kNoRoom) pl::res::ReportBadResource("menu", lpMenuName, why);
    return menu;
}

HMENU LoadMenuIndirectA(const void* lpMenuTemplate) {
    if (!lpMenuTemplate) return nullptr;
    // The caller vouches for the template; parsing still stops at its MF_END markers.
    constexpr size_t kLimit = 1 << 20;
    return pl::menu::LoadMenuTemplate({static_cast<const BYTE*>(lpMenuTemplate), kLimit}, nullptr);
}
