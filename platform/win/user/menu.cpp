// Menu objects behind generation-checked handles, and the API that edits and queries them.

#include <cstring>
#include <functional>
#include <memory>

#include "platform/win/handle_limits.h"
#include "platform/win/handle_table.h"
#include "platform/win/res/utf.h"
#include "platform/win/user/menu_model.h"

namespace pl::menu {
namespace {

// Built on the first call, so menus can be made during start-up whatever the order in which other
// static objects are constructed.
HandleTable<Menu>& menus() {
    static HandleTable<Menu> table(kDefaultMenuLimit);
    return table;
}

// The table owns the Menu; callers hold nothing but the handle.
HMENU create(bool popup) {
    auto m = std::make_unique<Menu>();
    m->isPopup = popup;
    return reinterpret_cast<HMENU>(menus().add(std::move(m)));
}

// Where a lookup ended: menu is the one that holds the item, perhaps a pop-up below the one
// searched, and null when nothing matched. Both fields are good only until that menu's items
// change or the menu is destroyed.
struct Found {
    Menu* menu = nullptr;
    size_t index = 0;
};

// By position in this menu, or by command in this menu and its pop-ups, depth first.
Found find(HMENU hMenu, UINT position, UINT flags, int depth = 0) {
    Menu* m = FromHandle(hMenu);
    // The depth limit bounds the recursion; menus nested deeper than that are not searched.
    if (!m || depth > 32) return {};
    if (flags & MF_BYPOSITION) {
        if (position >= m->items.size()) return {};
        return {m, position};
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (!item.isPopup() && !item.isSeparator() && item.id == position) return {m, i};
        if (item.isPopup()) {
            // A pop-up has no command of its own, so it answers to the low 32 bits of its handle,
            // the same value makeItem stores as its id. The item itself is tested before its
            // contents.
            if (static_cast<UINT>(reinterpret_cast<uintptr_t>(item.popup)) == position)
                return {m, i};
            const Found inner = find(item.popup, position, flags, depth + 1);
            if (inner.menu) return inner;
        }
    }
    return {};
}

// True if inner is outer itself or can be reached through its pop-ups. If A opens B, then adding A
// to B asks contains(A, B), which is true, and makeItem refuses; otherwise the walks over the tree
// would go round in a circle.
bool contains(HMENU outer, HMENU inner, int depth = 0) {
    if (outer == inner) return true;
    const Menu* m = FromHandle(outer);
    if (!m || depth > 32) return false;
    for (const MenuItem& item : m->items)
        if (item.isPopup() && contains(item.popup, inner, depth + 1)) return true;
    return false;
}

// Fills an item from the arguments InsertMenu and ModifyMenu share; false for a bad pop-up.
bool makeItem(HMENU owner, UINT flags, UINT_PTR idNew, LPCSTR text, MenuItem& item) {
    item = MenuItem{};
    // MF_BYPOSITION tells how to find the place for the item and is no property of the item, so it
    // isn't stored.
    item.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        const HMENU popup = reinterpret_cast<HMENU>(idNew);
        // A menu cannot open itself or one of its ancestors.
        if (!FromHandle(popup) || contains(popup, owner)) return false;
        item.popup = popup;
        item.id = static_cast<UINT>(idNew);
    } else {
        item.id = static_cast<UINT>(idNew);
    }
    if (flags & MF_SEPARATOR) return true;
    if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
        // For these kinds the argument is a bitmap handle or a program's own value, not a string.
        // Copying it as text would read memory through it.
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (text) {
        item.text = text;
    }
    return true;
}

void destroyTree(HMENU hMenu, int depth = 0) {
    Menu* m = FromHandle(hMenu);
    if (!m || depth > 32) return;
    // The pop-up handles are copied out first because remove ends the life of the Menu that m
    // points to. Removing the parent before its pop-ups also means that a menu met a second time
    // is no longer found and is skipped.
    std::vector<HMENU> popups;
    for (const MenuItem& item : m->items)
        if (item.isPopup()) popups.push_back(item.popup);
    menus().remove(reinterpret_cast<uintptr_t>(hMenu));
    for (HMENU p : popups)
        destroyTree(p, depth + 1);
}

} // namespace

// Null for a handle that is not live, which the functions here take as their validity test. The
// Menu stays the table's, so don't keep the pointer across a call that may destroy it.
Menu* FromHandle(HMENU menu) {
    return menus().get(reinterpret_cast<uintptr_t>(menu));
}

} // namespace pl::menu

using namespace pl::menu;

HMENU CreateMenu() {
    return create(false);
}
HMENU CreatePopupMenu() {
    return create(true);
}

// Takes the pop-ups below down as well. A menu that should outlive its parent must be detached
// with RemoveMenu first.
BOOL DestroyMenu(HMENU hMenu) {
    if (!FromHandle(hMenu)) return FALSE;
    destroyTree(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) {
    return FromHandle(hMenu) != nullptr;
}

BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    Menu* m = FromHandle(hMenu);
    if (!m) return FALSE;
    Menu* target = m;
    size_t at = m->items.size();
    if (uFlags & MF_BYPOSITION) {
        // A position past the end means append: with three items, position 7 leaves at as 3.
        if (uPosition < m->items.size()) at = uPosition;
    } else {
        const Found f = find(hMenu, uPosition, uFlags);
        if (!f.menu) return FALSE;
        // By command, the new item goes in front of the one found, in the menu that holds it,
        // which may be a pop-up. An unknown command fails and does not append.
        target = f.menu;
        at = f.index;
    }
    MenuItem item;
    if (!makeItem(hMenu, uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
    target->items.insert(target->items.begin() + static_cast<long>(at), std::move(item));
    return TRUE;
}

BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    // The largest UINT lies past the end of the list, so InsertMenuA keeps its append position.
    return InsertMenuA(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    const Found f = find(hMnu, uPosition, uFlags);
    if (!f.menu) return FALSE;
    MenuItem item;
    // The new item is built aside, so a refused pop-up leaves the old item as it was.
    if (!makeItem(hMnu, uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
    // The pop-up an item opened goes with it, unless the new item opens the same one.
    const HMENU old = f.menu->items[f.index].popup;
    f.menu->items[f.index] = std::move(item);
    if (old && old != f.menu->items[f.index].popup) DestroyMenu(old);
    return TRUE;
}

// Only detaches the item: a pop-up it opened stays alive and is the caller's to destroy or to use
// again. DeleteMenu destroys it too.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    const Found f = find(hMenu, uPosition, uFlags);
    if (!f.menu) return FALSE;
    f.menu->items.erase(f.menu->items.begin() + static_cast<long>(f.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    const Found f = find(hMenu, uPosition, uFlags);
    if (!f.menu) return FALSE;
    // Read before the erase, after which the item no longer exists.
    const HMENU popup = f.menu->items[f.index].popup;
    f.menu->items.erase(f.menu->items.begin() + static_cast<long>(f.index));
    if (popup) DestroyMenu(popup);
    return TRUE;
}

// An empty menu gives 0 and a dead handle -1, so a loop up to the count runs zero times for both.
int GetMenuItemCount(HMENU hMenu) {
    const Menu* m = FromHandle(hMenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    const Menu* m = FromHandle(hMenu);
    if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<size_t>(nPos)];
    // A pop-up gives the same -1 as a bad position; a separator gives 0.
    if (item.isPopup()) return static_cast<UINT>(-1);
    return item.isSeparator() ? 0 : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    const Menu* m = FromHandle(hMenu);
    if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size()) return nullptr;
    const HMENU popup = m->items[static_cast<size_t>(nPos)].popup;
    // A pop-up may have been destroyed on its own while the item still names it; callers then get
    // null and not a dead handle.
    return FromHandle(popup) ? popup : nullptr;
}

int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
    const Found f = find(hMenu, uIDItem, flags);
    // Emptied before the lookup is judged, so a caller who ignores the result still has a
    // terminated string.
    if (lpString && cchMax > 0) lpString[0] = 0;
    if (!f.menu) return 0;
    const std::string& text = f.menu->items[f.index].text;
    // With no buffer the full length is returned, without the closing zero.
    if (!lpString) return static_cast<int>(text.size());
    if (cchMax <= 0) return 0;
    // One byte of the buffer is held back for the closing zero.
    const size_t n = pl::res::Utf8PrefixLength(text, static_cast<size_t>(cchMax) - 1);
    std::memcpy(lpString, text.data(), n);
    lpString[n] = 0;
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const Found f = find(hMenu, uId, uFlags);
    if (!f.menu) return static_cast<UINT>(-1);
    const MenuItem& item = f.menu->items[f.index];
    if (item.isPopup()) {
        const Menu* sub = FromHandle(item.popup);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // A pop-up packs its item count above the flags: three items and no other flag give 0x310.
        // The count has eight bits, so 256 items read as 0.
        return ((count & 0xFF) << 8) | ((item.flags | MF_POPUP) & 0xFF);
    }
    return item.flags & ~MF_POPUP;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    // uEnable does double duty: its MF_BYPOSITION bit steers the lookup and its other bits are the
    // new state. CheckMenuItem uses uCheck the same way.
    const Found f = find(hMenu, uIDEnableItem, uEnable);
    if (!f.menu) return -1;
    MenuItem& item = f.menu->items[f.index];
    // Callers get the old state back: enabling a greyed item returns MF_GRAYED, and -1 is kept for
    // an item not found.
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    const Found f = find(hMenu, uIDCheckItem, uCheck);
    if (!f.menu) return static_cast<DWORD>(-1);
    MenuItem& item = f.menu->items[f.index];
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

// Bars and pop-ups share one table, so the limit covers both together.
size_t pl::SetMenuLimit(size_t limit) {
    return pl::menu::menus().setLimit(limit);
}

// Each pop-up counts too, having an entry of its own.
size_t pl::LiveMenuCount() {
    return pl::menu::menus().size();
}
