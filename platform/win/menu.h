// Menu objects: creating, loading, editing and querying menus and their items.
// Drawing and tracking menus belong to the window manager; see user/menu_model.h for the data.
#pragma once

#include "platform/win/types.h"

#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
// In a menu template, marks the last item of a pop-up or of the menu bar.
#define MF_END 0x00000080L

#ifndef RC_INVOKED

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, recursively, the pop-ups it holds.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU LoadMenuIndirectA(const void* lpMenuTemplate);

// uIDNewItem is the command identifier, or the pop-up's HMENU when uFlags has MF_POPUP.
// MF_BYCOMMAND positions name an item by command and search pop-ups too (an unknown command
// fails); an MF_BYPOSITION position past the end, e.g. -1, appends.
BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// RemoveMenu leaves a pop-up alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);

int GetMenuItemCount(HMENU hMenu);
// -1 for a pop-up or an invalid position.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Returns the text's length without the terminator; with lpString NULL only the length.
int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The item's MF_ state; for a pop-up also MF_POPUP and its item count in the high byte of the low
// word. (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Both return the previous state (MF_GRAYED/MF_DISABLED, resp. MF_CHECKED) or (UINT)-1/-1.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);

inline HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
    return LoadMenuA(hInstance, lpMenuName);
}
inline HMENU LoadMenuIndirect(const void* lpMenuTemplate) {
    return LoadMenuIndirectA(lpMenuTemplate);
}
inline BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                       LPCSTR lpNewItem) {
    return InsertMenuA(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
}
inline BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    return AppendMenuA(hMenu, uFlags, uIDNewItem, lpNewItem);
}
inline BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                       LPCSTR lpNewItem) {
    return ModifyMenuA(hMnu, uPosition, uFlags, uIDNewItem, lpNewItem);
}
inline int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
    return GetMenuStringA(hMenu, uIDItem, lpString, cchMax, flags);
}

#endif // RC_INVOKED
