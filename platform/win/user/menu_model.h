// The data behind an HMENU, for the code that draws and tracks menus (menu bars, pop-ups,
// the MDI Window menu) and for the framework's CMenu. Editing goes through the API in menu.h.
#pragma once

#include <string>
#include <vector>

#include "platform/win/menu.h"

namespace pl::menu {

struct MenuItem {
    // MF_ bits as given when the item was made or changed: MF_GRAYED, MF_DISABLED, MF_CHECKED,
    // MF_SEPARATOR, MF_POPUP, MF_BITMAP, MF_OWNERDRAW, MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP,
    // MF_HILITE, MF_DEFAULT. Never MF_BYPOSITION.
    UINT flags = 0;
    UINT id = 0;           // the command; for a pop-up the low 32 bits of its handle
    HMENU popup = nullptr; // the pop-up this item opens, or null
    std::string text;      // UTF-8, '&' before the mnemonic, '\t' before the accelerator text
    ULONG_PTR data = 0;    // MF_BITMAP: the HBITMAP; MF_OWNERDRAW: the caller's value

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return popup != nullptr; }
    bool isGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool isChecked() const { return (flags & MF_CHECKED) != 0; }
};

struct Menu {
    bool isPopup = false; // made by CreatePopupMenu (or a template's pop-up), else a menu bar
    std::vector<MenuItem> items;
};

// The menu of a live handle; null for a destroyed or invalid one.
Menu* FromHandle(HMENU menu);

} // namespace pl::menu
