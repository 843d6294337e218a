// Menus on screen: pop-up menus tracked by mouse and keyboard, the system menu, and queries of
// where menu items are drawn. The menu bar itself is drawn and tracked by the non-client code.
#pragma once

#include "platform/win/menu.h"
#include "platform/win/window.h"

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// WM_MENUCHAR answers, in the high word of the result.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

typedef struct tagTPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

#ifndef RC_INVOKED

// Runs the menu loop for a pop-up at (x, y) in screen coordinates. With TPM_RETURNCMD returns
// the chosen command (0 when none); otherwise posts WM_COMMAND to hWnd and returns TRUE when
// the menu was shown. TPM_NONOTIFY sends hWnd no menu messages at all.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect);
// As TrackPopupMenu; the menu avoids lptpm->rcExclude (e.g. the button that opened it).
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Closes whatever menu is being tracked; FALSE when none is.
BOOL EndMenu();

// An item's rectangle in screen coordinates: in hWnd's menu bar when hMenu is that bar, or in a
// pop-up that is open now.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
// The position of the item at a screen point, or -1.
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);
// Draws a menu-bar item highlighted (MF_HILITE) or not (MF_UNHILITE).
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);

// The window's own system menu (Restore, Move, Size, Minimize, Maximize, Close), made on first
// use. bRevert TRUE throws away a changed copy and returns NULL.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

namespace pl {
// Registers the menu window class and the MDI client class and installs the non-client hooks
// of the menu bar; InitPlatform calls it.
void RegisterMenuClasses();
} // namespace pl

#endif // RC_INVOKED
