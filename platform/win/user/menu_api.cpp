// The menu API on top of the loop and the layouts: TrackPopupMenu(Ex), item rectangles and
// hit testing, highlighting bar items.
#include "platform/win/rect_api.h"
#include "platform/win/user/menu_internal.h"

using namespace pl::menu;

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm) {
    // Only one menu loop may run at a time, so a call made from inside a menu's own messages fails
    // here.
    if (!IsMenu(hMenu) || !IsWindow(hWnd) || MenuLoopRunning()) return FALSE;
    LoopStart start;
    start.owner = hWnd;
    start.popup = hMenu;
    start.at = POINT{x, y};
    // The size is checked before rcExclude is read, since a smaller structure might not contain
    // it.
    if (lptpm && lptpm->cbSize >= sizeof(TPMPARAMS)) start.exclude = lptpm->rcExclude;
    start.tpm = uFlags;
    start.trackPopup = true;
    const UINT chosen = RunMenuLoop(start);
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Without TPM_RETURNCMD, TRUE says that the loop ran, not that something was chosen.
    return TRUE;
}

// The unnamed int and rectangle are ignored; an area to keep clear can only be given through
// TrackPopupMenuEx.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
    if (!lprcItem || !IsMenu(hMenu)) return FALSE;
    // A bar is laid out afresh on each call, while a pop-up has rectangles only while its window
    // is open.
    if (hWnd && hMenu == GetMenu(hWnd)) {
        BarLayout layout;
        if (!LayoutBar(hWnd, layout) || uItem >= layout.items.size()) return FALSE;
        *lprcItem = SlotRectOnScreen(hWnd, layout, static_cast<int>(uItem));
        return TRUE;
    }
    const PopupLayout* layout = nullptr;
    HWND window = OpenPopupWindow(hMenu, &layout);
    if (!window || uItem >= layout->items.size()) return FALSE;
    RECT r = layout->items[uItem];
    POINT origin{0, 0};
    // Pop-up rectangles are relative to their window: 2, 2, 100, 20 in a window at 50, 60 becomes
    // 52, 62, 150, 80.
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    *lprcItem = r;
    return TRUE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen) {
    // A dead handle counts -1, so the loop is skipped and the answer is -1 as well.
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        RECT r;
        if (GetMenuItemRect(hWnd, hMenu, static_cast<UINT>(i), &r) && PtInRect(&r, ptScreen)) return i;
    }
    return -1;
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
    Menu* m = FromHandle(hMenu);
    if (!m || !IsWindow(hWnd)) return FALSE;
    MenuItem* item = nullptr;
    if (uHilite & MF_BYPOSITION) {
        if (uIDHiliteItem < m->items.size()) item = &m->items[uIDHiliteItem];
    } else {
        // Unlike CheckMenuItem, this looks at the menu's own items and doesn't go down into
        // pop-ups.
        for (MenuItem& it : m->items)
            if (!it.isPopup() && !it.isSeparator() && it.id == uIDHiliteItem) item = &it;
    }
    if (!item) return FALSE;
    const UINT before = item->flags;
    item->flags = (uHilite & MF_HILITE) ? (item->flags | MF_HILITE) : (item->flags & ~MF_HILITE);
    // Painting is spared when nothing changed or the menu isn't this window's bar.
    if (before != item->flags && hMenu == GetMenu(hWnd)) RedrawBar(hWnd);
    return TRUE;
}
