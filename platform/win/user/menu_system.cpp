// The system menu: Restore, Move, Size, Minimize, Maximize and Close for a window with
// WS_SYSMENU (an MDI child's closes with Ctrl+F4 and adds Next), kept up to date with the
// window's state and opened from the caption icon or Alt+Space.
#include <map>

#include "platform/win/user/menu_internal.h"

namespace pl::menu {

namespace {

// Each window's system menu is built on first request, kept in this map and brought in line with
// the window's style just before it opens. GetSystemMenu finds or builds the entry; OpenSystemMenu
// gets the menu from there, updates it and hands it to RunMenuLoop. Entries of destroyed windows
// stay until a later GetSystemMenu call for a live window prunes them.
std::map<HWND, HMENU>& SystemMenus() {
    static std::map<HWND, HMENU> menus;
    return menus;
}

void Forget(HWND hwnd) {
    auto& menus = SystemMenus();
    auto it = menus.find(hwnd);
    if (it == menus.end()) return;
    // The program holds this handle too and may have destroyed the menu already, hence the IsMenu
    // test. The map entry goes either way.
    if (IsMenu(it->second)) DestroyMenu(it->second);
    menus.erase(it);
}

// Drops the menus of windows that are gone.
void Prune() {
    auto& menus = SystemMenus();
    for (auto it = menus.begin(); it != menus.end();) {
        if (!IsWindow(it->first)) {
            if (IsMenu(it->second)) DestroyMenu(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = menus.erase(it);
        } else {
            ++it;
        }
    }
}

HMENU Build(HWND hwnd) {
    const bool mdiChild = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenuA(m, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(m, MF_STRING, SC_SIZE, "&Size");
    AppendMenuA(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, SC_CLOSE, mdiChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
    if (mdiChild) {
        AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(m, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
    }
    return m;
}

} // namespace

void UpdateSystemMenu(HWND hwnd, HMENU menu) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    const bool min = (style & WS_MINIMIZE) != 0, max = (style & WS_MAXIMIZE) != 0;
    // Items are addressed by command, so entries a program inserted don't shift the result. A
    // maximized window with both boxes gets Restore and Minimize enabled and the other three
    // grayed; a minimized one gets Restore, Move and Maximize. Close is left as it is.
    auto set = [&](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    set(SC_RESTORE, min || max);
    set(SC_MOVE, !max);
    set(SC_SIZE, !min && !max && (style & WS_THICKFRAME));
    set(SC_MINIMIZE, !min && (style & WS_MINIMIZEBOX));
    set(SC_MAXIMIZE, !max && (style & WS_MAXIMIZEBOX));
}

void OpenSystemMenu(HWND hwnd, bool keyboard, const RECT* iconOnScreen) {
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_SYSMENU)) return;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    UpdateSystemMenu(hwnd, menu);
    RECT icon{};
    if (iconOnScreen) {
        icon = *iconOnScreen;
    } else {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        const int f = (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : 3;
        // Without a rectangle the icon's place is worked out from the frame. A window at (100, 50)
        // with a frame of 4 and a caption of 19 gives (104, 54) to (122, 72), so the menu opens at
        // (104, 72).
        icon = RECT{wr.left + f, wr.top + f, wr.left + f + 18, wr.top + f + GetSystemMetrics(SM_CYCAPTION) - 1};
    }
    LoopStart start;
    start.owner = hwnd;
    start.popup = menu;
    start.at = POINT{icon.left, icon.bottom};
    start.exclude = icon;
    start.system = true;
    start.systemTarget = hwnd;
    start.keyboard = keyboard;
    RunMenuLoop(start);
}

} // namespace pl::menu

using namespace pl::menu;

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    if (!IsWindow(hWnd)) return nullptr;
    Prune();
    // Reverting destroys the current menu, so handles obtained earlier become invalid, and the
    // next call with FALSE builds a fresh one. It comes before the style test and so also works
    // once WS_SYSMENU is gone.
    if (bRevert) {
        Forget(hWnd);
        return nullptr;
    }
    if (!(GetWindowLongA(hWnd, GWL_STYLE) & WS_SYSMENU)) return nullptr;
    auto& menus = SystemMenus();
    auto it = menus.find(hWnd);
    // An entry whose menu was destroyed by the program counts as missing and is replaced below.
    if (it != menus.end() && IsMenu(it->second)) return it->second;
    HMENU m = Build(hWnd);
    menus[hWnd] = m;
    return m;
}
