// The menu loop: a modal loop that holds the capture while a menu is open and follows the
// mouse and the keyboard through the menu bar, its pop-ups and their sub-menus until an entry
// is chosen or the menu is cancelled. One loop runs at a time.
#include <algorithm>

#include "platform/win/rect_api.h"
#include "platform/win/runtime.h"
#include "platform/win/user/menu_internal.h"

namespace pl::menu {

namespace {

// One open pop-up. Index 0 in Loop::levels is the outermost and each further one is a sub-menu of
// the one before. `selected` is -1 when no entry is; `system` and its target are handed down to
// sub-menus.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    PopupLayout layout;
    int selected = -1;
    bool system = false;
    HWND systemTarget = nullptr;
};

// The state of one run, held on RunMenuLoop's stack. Handlers only record the outcome here; the
// command is posted after everything has been closed.
struct Loop {
    LoopStart start;
    HWND owner = nullptr;
    HMENU bar = nullptr;
    // False under TPM_NONOTIFY, which silences the menu messages and the final WM_COMMAND alike.
    bool notify = true;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    bool chosenSystem = false;
    HWND chosenTarget = nullptr;
};

// Set only while RunMenuLoop is on the stack. Most helpers below use it without a test and so may
// be called only from inside the loop.
Loop* g_loop = nullptr;

struct Walk {
    std::vector<std::string> path; // path[0] is the bar entry, clicked before the loop starts
    std::function<void(const std::string&)> fail;
    // Index of the path entry to click next. It is looked up in levels[next - 1], so it also tells
    // how many pop-ups must be open first.
    size_t next = 1;
    bool active = false;
};

Walk& TheWalk() {
    static Walk walk;
    return walk;
}

// Null for an unknown menu and for an index out of range, so callers can pass -1 for "nothing
// selected" or the child icon's slot unchecked. The result points into the menu's own list and
// lasts only as long as that list is unchanged.
const MenuItem* ItemAt(HMENU menu, int index) {
    const Menu* m = FromHandle(menu);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
    return &m->items[static_cast<size_t>(index)];
}

int ItemCount(HMENU menu) {
    const Menu* m = FromHandle(menu);
    return m ? static_cast<int>(m->items.size()) : 0;
}

// Gives 0 when nothing is sent: outside a loop, with notifications off, or once the owner is gone.
// For WM_MENUCHAR that reads as "ignore".
LRESULT Notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!g_loop || !g_loop->notify || !IsWindow(g_loop->owner)) return 0;
    return SendMessageA(g_loop->owner, msg, wParam, lParam);
}

// Builds the high word of WM_MENUSELECT. Only these state bits of the item are let through, and
// MF_HILITE is always added.
UINT SelectFlags(const MenuItem& item, bool system, bool mouse) {
    UINT f = (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW)) | MF_HILITE;
    if (item.isPopup()) f |= MF_POPUP;
    if (system) f |= MF_SYSMENU;
    if (mouse) f |= MF_MOUSESELECT;
    return f;
}

// Only raises the flag; the pop-ups stay open until control returns to RunMenuLoop, which takes
// them down.
void Cancel() { g_loop->done = true; }

// A system entry is remembered together with its window, since it ends as WM_SYSCOMMAND to that
// window and not as WM_COMMAND to the owner.
void Choose(UINT id, bool system, HWND target) {
    g_loop->chosen = id;
    g_loop->chosenSystem = system;
    g_loop->chosenTarget = target;
    g_loop->done = true;
}

// ---- the bar's slots -------------------------------------------------------------------
std::vector<int> BarSlots() {
    // Lists the slots from left to right, with the child's icon first and separators left out, so
    // arrow keys step over them. The list is empty when there is no bar or it is not shown.
    std::vector<int> slots;
    BarLayout layout;
    if (!g_loop->bar || !LayoutBar(g_loop->owner, layout)) return slots;
    if (layout.maxChild) slots.push_back(kChildSystemSlot);
    const Menu* m = FromHandle(g_loop->bar);
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!m->items[i].isSeparator()) slots.push_back(static_cast<int>(i));
    return slots;
}

int NeighbourSlot(int slot, int step) {
    const std::vector<int> slots = BarSlots();
    if (slots.empty()) return -1;
    auto it = std::find(slots.begin(), slots.end(), slot);
    long at = it == slots.end() ? 0 : it - slots.begin();
    const long n = static_cast<long>(slots.size());
    // The double modulo wraps in both directions. With slots {-2, 0, 1}, going left from -2 gives
    // at = 0, then (-1 % 3 + 3) % 3 = 2, which is slot 1. A slot not in the list counts as the
    // first.
    return slots[static_cast<size_t>(((at + step) % n + n) % n)];
}

// The pop-up a bar slot opens, or null for a command on the bar itself.
HMENU SlotMenu(int slot, bool& system, HWND& target) {
    // Both outputs are set on every path, so callers may leave them uninitialised.
    system = false;
    target = nullptr;
    if (slot == kChildSystemSlot) {
        BarLayout layout;
        if (!LayoutBar(g_loop->owner, layout) || !layout.maxChild) return nullptr;
        system = true;
        target = layout.maxChild;
        HMENU sys = GetSystemMenu(layout.maxChild, FALSE);
        // Refreshed just before it is shown, because which entries apply depends on the child's
        // present state.
        UpdateSystemMenu(layout.maxChild, sys);
        return sys;
    }
    return GetSubMenu(g_loop->bar, slot);
}

void SelectBar(int slot, bool mouse) {
    BarLook& look = Look();
    // Selecting the same slot again sends no second WM_MENUSELECT and causes no redraw;
    // OpenBarSlot relies on this when it opens a slot that is already selected.
    if (look.selected == slot) return;
    look.selected = slot;
    RedrawBar(g_loop->owner);
    if (slot == kChildSystemSlot) {
        bool system;
        HWND target;
        HMENU sys = SlotMenu(slot, system, target);
        Notify(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_SYSMENU | MF_HILITE | (mouse ? MF_MOUSESELECT : 0)),
               reinterpret_cast<LPARAM>(sys));
    } else if (const MenuItem* item = ItemAt(g_loop->bar, slot)) {
        // WM_MENUSELECT carries the position for an item that opens a pop-up and the command id
        // for any other.
        const UINT id = item->isPopup() ? static_cast<UINT>(slot) : item->id;
        Notify(WM_MENUSELECT, MAKEWPARAM(id, SelectFlags(*item, false, mouse)), reinterpret_cast<LPARAM>(g_loop->bar));
    }
}

// ---- pop-up levels -----------------------------------------------------------------------
void CloseLevelsFrom(size_t n) {
    // `n` is the number of levels to keep, so 0 closes all of them. The deepest goes first, and
    // sub-menus are thus closed before their parents.
    while (g_loop->levels.size() > n) {
        Level level = g_loop->levels.back();
        // Taken off the list before its window is destroyed and the owner told, so code running
        // during those calls no longer finds the level.
        g_loop->levels.pop_back();
        if (IsWindow(level.window)) DestroyWindow(level.window);
        Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), MAKELPARAM(0, level.system ? MF_SYSMENU : 0));
    }
}

// The index must be valid for this level's layout, as it is not checked. Item rectangles are in
// client coordinates and are shifted by the client area's place on the screen.
RECT ItemRectOnScreen(const Level& level, int index) {
    RECT r = level.layout.items[static_cast<size_t>(index)];
    POINT origin{0, 0};
    ClientToScreen(level.window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// Chooses what a pop-up is placed against: its bar slot, its parent entry, or the point given in
// LoopStart.
enum class Place { BelowBar, RightOfItem, AtPoint };

POINT Placement(Place how, const RECT& anchor, SIZE size) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int x = anchor.left, y = anchor.bottom;
    const LoopStart& s = g_loop->start;
    if (how == Place::RightOfItem) {
        x = anchor.right;
        y = anchor.top - 3;
        // Without room on the right the sub-menu goes to the left of its parent entry. On a screen
        // 800 wide, an entry from 500 to 700 and a pop-up 150 wide give 850, so x becomes 350.
        if (x + size.cx > sw) x = anchor.left - size.cx;
    } else if (how == Place::AtPoint) {
        x = s.at.x;
        y = s.at.y;
        if (s.tpm & TPM_CENTERALIGN) x -= size.cx / 2;
        else if (s.tpm & TPM_RIGHTALIGN) x -= size.cx;
        if (s.tpm & TPM_VCENTERALIGN) y -= size.cy / 2;
        else if (s.tpm & TPM_BOTTOMALIGN) y -= size.cy;
        if (x + size.cx > sw) x = sw - size.cx;
        // A pop-up too low opens upwards from the point if it fits there, else it is pushed up to
        // the screen's bottom edge. At a height of 600, y = 550 and 100 high gives 450; y = 80 and
        // 560 high gives 40.
        if (y + size.cy > sh) y = s.at.y - size.cy >= 0 ? s.at.y - size.cy : sh - size.cy;
        RECT mine{x, y, x + size.cx, y + size.cy}, overlap;
        // An empty rectangle means nothing is to be kept clear. Otherwise an overlapping pop-up
        // moves below it, or above it when there is no room below.
        if (!IsRectEmpty(&s.exclude) && IntersectRect(&overlap, &mine, &s.exclude)) {
            if (s.exclude.bottom + size.cy <= sh) y = s.exclude.bottom;
            else y = s.exclude.top - size.cy;
        }
    } else {
        if (y + size.cy > sh) y = anchor.top - size.cy;
        if (x + size.cx > sw) x = sw - size.cx;
    }
    // The last clamps work for all three cases. The one to 0 comes last, so a pop-up larger than
    // the screen keeps its top left corner visible.
    if (y + size.cy > sh) y = sh - size.cy;
    return POINT{std::max(0, x), std::max(0, y)};
}

void SelectItem(size_t at, int index, bool mouse);

// False means no level was added. `parentIndex` is only reported to the owner as the position of
// the entry that opens this menu.
bool OpenLevel(HMENU menu, int parentIndex, bool system, HWND target, Place how, const RECT& anchor,
               bool selectFirst) {
    // Sent before anything is measured, because owners fill in or grey their entries in answer to
    // it. The handler may also end the loop or destroy the menu, which the next line checks for.
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentIndex, system ? 1 : 0));
    if (g_loop->done || !IsMenu(menu) || ItemCount(menu) == 0) return false;
    Level level;
    level.menu = menu;
    level.system = system;
    level.systemTarget = target;
    level.layout = LayoutPopup(menu);
    const POINT at = Placement(how, anchor, level.layout.size);
    level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP | WS_BORDER, at.x,
                                   at.y, level.layout.size.cx, level.layout.size.cy, g_loop->owner, nullptr,
                                   nullptr, nullptr);
    if (!level.window) return false;
    // Added before the window is shown, so that PopupWindowState can find the level when the
    // window paints.
    g_loop->levels.push_back(level);
    // The pop-up is not activated: the owner keeps the activation, and input reaches the menu
    // through the loop.
    ShowWindow(level.window, SW_SHOWNOACTIVATE);
    if (selectFirst) {
        const Menu* m = FromHandle(menu);
        // The first entry that is not a separator is taken, even a greyed one.
        for (size_t i = 0; i < m->items.size(); ++i)
            if (!m->items[i].isSeparator()) {
                SelectItem(g_loop->levels.size() - 1, static_cast<int>(i), false);
                break;
            }
    }
    return true;
}

void SelectItem(size_t at, int index, bool mouse) {
    Level& level = g_loop->levels[at];
    // Mouse moves within one entry end here, so the owner gets one WM_MENUSELECT per change.
    if (level.selected == index) return;
    level.selected = index;
    InvalidateRect(level.window, nullptr, TRUE);
    const MenuItem* item = ItemAt(level.menu, index);
    // An index of -1 clears the selection: the window is repainted, but no message is sent.
    if (!item) return;
    const UINT id = item->isPopup() ? static_cast<UINT>(index) : item->id;
    Notify(WM_MENUSELECT, MAKEWPARAM(id, SelectFlags(*item, level.system, mouse)), reinterpret_cast<LPARAM>(level.menu));
}

void OpenSubmenuOf(size_t at, bool selectFirst) {
    // A copy and not a reference, because closing and opening levels below changes the vector and
    // can move its elements.
    const Level level = g_loop->levels[at];
    const MenuItem* item = ItemAt(level.menu, level.selected);
    if (!item || !item->isPopup() || item->isGrayed()) return;
    // The sub-menu is already open, so it stays as it is while the mouse moves over its parent
    // entry. The keyboard additionally selects its first entry, unless one is selected already.
    if (g_loop->levels.size() > at + 1 && g_loop->levels[at + 1].menu == item->popup) {
        if (selectFirst && g_loop->levels[at + 1].selected < 0) {
            const Menu* m = FromHandle(item->popup);
            for (size_t i = 0; m && i < m->items.size(); ++i)
                if (!m->items[i].isSeparator()) {
                    SelectItem(at + 1, static_cast<int>(i), false);
                    break;
                }
        }
        return;
    }
    CloseLevelsFrom(at + 1);
    OpenLevel(item->popup, level.selected, level.system, level.systemTarget, Place::RightOfItem,
              ItemRectOnScreen(level, level.selected), selectFirst);
}

void OpenBarSlot(int slot, bool selectFirst) {
    CloseLevelsFrom(0);
    // `selectFirst` also tells keyboard from mouse: a slot opened by the mouse starts without a
    // selected entry.
    SelectBar(slot, !selectFirst);
    bool system;
    HWND target;
    HMENU popup = SlotMenu(slot, system, target);
    // Set even when the slot is a plain command without a pop-up. The item is then painted sunken,
    // and OnMouse needs this flag to choose it on release.
    Look().open = true;
    RedrawBar(g_loop->owner);
    if (!popup) return;
    BarLayout layout;
    LayoutBar(g_loop->owner, layout);
    // The child's icon is no position in the menu, so 0 is reported for it instead of -2.
    OpenLevel(popup, slot >= 0 ? slot : 0, system, target, Place::BelowBar,
              SlotRectOnScreen(g_loop->owner, layout, slot), selectFirst);
}

// Carries out an entry: opens its sub-menu, or chooses it when it is enabled.
void Execute(size_t at, int index) {
    const Level& level = g_loop->levels[at];
    const MenuItem* item = ItemAt(level.menu, index);
    if (!item || item->isSeparator()) return;
    if (item->isPopup()) {
        // OpenSubmenuOf works on the level's selection and not on `index`, so callers must have
        // selected this entry first.
        OpenSubmenuOf(at, true);
        return;
    }
    if (item->isGrayed()) return;
    Choose(item->id, level.system, level.systemTarget);
}

void ExecuteBarSlot(int slot) {
    const MenuItem* item = ItemAt(g_loop->bar, slot);
    // ItemAt gives null for the icon's negative slot, so that slot needs its own test.
    if (slot == kChildSystemSlot || (item && item->isPopup())) {
        OpenBarSlot(slot, true);
    } else if (item && !item->isGrayed()) {
        Choose(item->id, false, nullptr);
    }
}

// ---- input -------------------------------------------------------------------------------
void MoveSelection(int step) {
    // At least one pop-up must be open, or this index would wrap round; OnKey checks that before
    // calling.
    const size_t at = g_loop->levels.size() - 1;
    const Level& level = g_loop->levels[at];
    const Menu* m = FromHandle(level.menu);
    const int n = static_cast<int>(m->items.size());
    int i = level.selected;
    for (int tries = 0; tries < n; ++tries) {
        // With nothing selected, Down starts at the first entry and Up at the last. Otherwise the
        // step wraps: of 4 entries, 3 goes to 0 going down and 0 to 3 going up. The count of tries
        // stops the search in a menu of separators only.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        if (!m->items[static_cast<size_t>(i)].isSeparator()) {
            SelectItem(at, i, false);
            CloseLevelsFrom(at + 1);
            return;
        }
    }
}

void SelectLastOf(size_t at) {
    const Menu* m = FromHandle(g_loop->levels[at].menu);
    // Testing before the decrement lets an unsigned index count down through 0 and stop, also for
    // an empty list.
    for (size_t i = m->items.size(); i-- > 0;)
        if (!m->items[i].isSeparator()) {
            SelectItem(at, static_cast<int>(i), false);
            return;
        }
}

void OnKey(int vk) {
    // Depth and slot are read once, before a key changes them; the cases below all decide on the
    // state at the key press.
    const size_t n = g_loop->levels.size();
    const bool bar = g_loop->bar != nullptr;
    const bool barOnly = bar && n == 0;
    const int slot = Look().selected;
    switch (vk) {
    case VK_MENU:
    case VK_F10: Cancel(); return;
    case VK_ESCAPE:
        // Escape goes back one step at a time. With a sub-menu open from the bar, the first press
        // closes it, the second closes the pop-up but keeps the bar slot selected, and the third
        // ends the loop.
        if (n == 0 || (n == 1 && !bar)) {
            Cancel();
        } else if (n == 1) {
            CloseLevelsFrom(0);
            Look().open = false;
            RedrawBar(g_loop->owner);
        } else {
            CloseLevelsFrom(n - 1);
        }
        return;
    case VK_DOWN:
    case VK_UP:
        if (barOnly) {
            OpenBarSlot(slot, vk == VK_DOWN);
            // Up opens the pop-up without a selection and then takes its last entry. A command
            // slot opens none, hence the test for an empty list.
            if (vk == VK_UP && !g_loop->levels.empty()) SelectLastOf(0);
        } else if (n > 0) {
            MoveSelection(vk == VK_DOWN ? 1 : -1);
        }
        return;
    case VK_HOME:
    case VK_END:
        if (n > 0) {
            // Clearing the selection makes MoveSelection start from the top, whatever was selected
            // before.
            g_loop->levels[n - 1].selected = -1;
            if (vk == VK_HOME) MoveSelection(1);
            else SelectLastOf(n - 1);
        }
        return;
    case VK_RIGHT: {
        if (n > 0) {
            const Level& deepest = g_loop->levels[n - 1];
            const MenuItem* item = ItemAt(deepest.menu, deepest.selected);
            // An enabled sub-menu takes the Right key before the bar does; only from other entries
            // does the key move on to the next slot.
            if (item && item->isPopup() && !item->isGrayed()) {
                OpenSubmenuOf(n - 1, true);
                return;
            }
        }
        if (!bar) return;
        const int next = NeighbourSlot(slot, 1);
        // The open look counts as well as the depth, so passing over a command slot, which has no
        // pop-up, does not stop the next slot from opening.
        if (n > 0 || Look().open) OpenBarSlot(next, true);
        else SelectBar(next, false);
        return;
    }
    case VK_LEFT: {
        // Inside a sub-menu Left only closes it; from the outermost pop-up it moves along the bar.
        if (n > 1) {
            CloseLevelsFrom(n - 1);
            return;
        }
        if (!bar) return;
        const int prev = NeighbourSlot(slot, -1);
        if (n > 0 || Look().open) OpenBarSlot(prev, true);
        else SelectBar(prev, false);
        return;
    }
    case VK_RETURN:
        if (barOnly) ExecuteBarSlot(slot);
        else if (n > 0) Execute(n - 1, g_loop->levels[n - 1].selected);
        return;
    default: return;
    }
}

void OnChar(uint32_t cp) {
    // Control characters such as Enter and Escape have already been handled as keys by OnKey and
    // must not act twice.
    if (cp < 32) return;
    cp = FoldCase(cp);
    const size_t n = g_loop->levels.size();
    if (n == 0 && !g_loop->bar) return;
    // Only the deepest open pop-up is searched, or the bar when none is open.
    HMENU menu = n ? g_loop->levels[n - 1].menu : g_loop->bar;
    const Menu* m = FromHandle(menu);
    std::vector<int> matches;
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!m->items[i].isSeparator() && MnemonicOf(SplitText(m->items[i].text).label) == cp)
            matches.push_back(static_cast<int>(i));
    if (matches.empty()) {
        const bool system = n && g_loop->levels[n - 1].system;
        // The high word tells the owner whether the character was typed in a pop-up and whether
        // that is a system menu.
        const LRESULT r = Notify(WM_MENUCHAR, MAKEWPARAM(cp, (n ? MF_POPUP : 0) | (system ? MF_SYSMENU : 0)),
                                 reinterpret_cast<LPARAM>(menu));
        switch (HIWORD(r)) {
        case MNC_CLOSE: Cancel(); return;
        case MNC_EXECUTE:
        case MNC_SELECT:
            // The position comes from the owner's answer and is checked before it is used as an
            // index.
            if (LOWORD(r) >= ItemCount(menu)) return;
            if (n == 0) {
                if (HIWORD(r) == MNC_EXECUTE) ExecuteBarSlot(LOWORD(r));
                else SelectBar(LOWORD(r), false);
            } else {
                // The entry is selected even when it is to be executed, because Execute needs the
                // selection for a sub-menu.
                SelectItem(n - 1, LOWORD(r), false);
                if (HIWORD(r) == MNC_EXECUTE) Execute(n - 1, LOWORD(r));
            }
            return;
        default: MessageBeep(0); return;
        }
    }
    if (n == 0) {
        ExecuteBarSlot(matches.front());
        return;
    }
    if (matches.size() == 1) {
        SelectItem(n - 1, matches.front(), false);
        Execute(n - 1, matches.front());
        return;
    }
    // Several entries share the mnemonic: each press selects the next of them.
    const int current = g_loop->levels[n - 1].selected;
    // The matches are in ascending order, so this finds the first one after the selection. With
    // {1, 4, 6}, a selection of 4 moves to 6, 6 runs off the end and returns to 1, and -1 also
    // gives 1.
    auto after = std::upper_bound(matches.begin(), matches.end(), current);
    SelectItem(n - 1, after == matches.end() ? matches.front() : *after, false);
    CloseLevelsFrom(n);
}

// Separators have rectangles too and can be returned; -1 means the point is on no entry, for
// example on the border.
int ItemAtPoint(const Level& level, POINT screen) {
    POINT p = screen;
    ScreenToClient(level.window, &p);
    for (size_t i = 0; i < level.layout.items.size(); ++i)
        if (PtInRect(&level.layout.items[i], p)) return static_cast<int>(i);
    return -1;
}

void OnMouse(UINT msg, POINT pt) {
    // Non-client messages are mapped to their client twins, which follow in the same order: 0xA1 +
    // (0x200 - 0xA0) = 0x201, the left button going down. The point is in screen coordinates
    // either way.
    if (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) msg += WM_MOUSEMOVE - WM_NCMOUSEMOVE;
    const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
                      msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDOWN;
    const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP;
    const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
    int level = -1, item = -1;
    // The deepest pop-up is tested first, since it can overlap its parents and lies on top of
    // them.
    for (size_t k = g_loop->levels.size(); k-- > 0;) {
        RECT wr;
        if (GetWindowRect(g_loop->levels[k].window, &wr) && PtInRect(&wr, pt)) {
            level = static_cast<int>(k);
            item = ItemAtPoint(g_loop->levels[k], pt);
            break;
        }
    }
    int slot = -1;
    bool inBar = false;
    BarLayout layout;
    if (g_loop->bar && LayoutBar(g_loop->owner, layout)) {
        slot = BarSlotAt(g_loop->owner, layout, pt);
        RECT wr, bar = layout.bar;
        GetWindowRect(g_loop->owner, &wr);
        OffsetRect(&bar, wr.left, wr.top);
        // Remembers a point on the bar but on no slot; a press there does not cancel the menu.
        inBar = PtInRect(&bar, pt) != FALSE;
    }
    if (level >= 0) {
        const size_t at = static_cast<size_t>(level);
        const MenuItem* entry = ItemAt(g_loop->levels[at].menu, item);
        if (msg == WM_MOUSEMOVE) {
            if (!entry) return;
            if (entry->isSeparator()) {
                // A separator cannot be selected, so hovering over one drops the selection and
                // closes the sub-menu that went with it.
                SelectItem(at, -1, true);
                CloseLevelsFrom(at + 1);
                return;
            }
            SelectItem(at, item, true);
            // Hovering opens a sub-menu without selecting anything in it; an entry without one
            // closes whatever its neighbour had open.
            if (entry->isPopup()) OpenSubmenuOf(at, false);
            else CloseLevelsFrom(at + 1);
        } else if (up && entry) {
            // A menu from TrackPopupMenu takes the right button only when TPM_RIGHTBUTTON was
            // given.
            if (right && g_loop->start.trackPopup && !(g_loop->start.tpm & TPM_RIGHTBUTTON)) return;
            SelectItem(at, item, true);
            Execute(at, item);
        }
        return;
    }
    if (slot != -1) {
        if (msg == WM_MOUSEMOVE && slot != Look().selected) {
            // Once a pop-up has been opened, moving along the bar opens each slot in turn; before
            // that it only selects them.
            if (Look().open) OpenBarSlot(slot, false);
            else SelectBar(slot, true);
        } else if (down) {
            // A second press on the open slot closes the menu.
            if (slot == Look().selected && Look().open) Cancel();
            else OpenBarSlot(slot, false);
        } else if (up && slot >= 0) {
            const MenuItem* entry = ItemAt(g_loop->bar, slot);
            // A command on the bar acts on release, and only after a press has opened its slot.
            // Slots with a pop-up ignore the release, so the click that opened them leaves them
            // open.
            if (entry && !entry->isPopup() && !entry->isGrayed() && Look().open) Choose(entry->id, false, nullptr);
        }
        return;
    }
    // Only a press outside ends the menu. A release there is ignored, since it may belong to the
    // click that started the loop.
    if (down && !inBar) {
        Cancel();
        return;
    }
    if (msg == WM_MOUSEMOVE && !g_loop->levels.empty()) {
        // Off every menu: the deepest pop-up keeps its selection only for an open sub-menu.
        const size_t at = g_loop->levels.size() - 1;
        const MenuItem* entry = ItemAt(g_loop->levels[at].menu, g_loop->levels[at].selected);
        if (entry && !entry->isPopup()) SelectItem(at, -1, true);
    }
}

void InjectClick(POINT pt) {
    // The move makes OnMouse select the entry; the release then carries it out.
    for (InputEvent::Kind kind : {InputEvent::Kind::MouseMove, InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
        InputEvent e;
        e.kind = kind;
        e.x = pt.x;
        e.y = pt.y;
        InjectInput(e);
    }
}

void StepWalk() {
    Walk& walk = TheWalk();
    // Waits until the pop-up that should hold the next entry is open. For {"File", "Open"}, next
    // is 1, so one level is needed and "Open" is sought in levels[0].
    if (!walk.active || g_loop->levels.size() < walk.next) return;
    const Level& level = g_loop->levels[walk.next - 1];
    const std::string& name = walk.path[walk.next];
    const int index = FindEntry(level.menu, name);
    const MenuItem* item = ItemAt(level.menu, index);
    std::string error;
    if (!item) error = "the menu has no entry \"" + name + "\"";
    else if (item->isGrayed()) error = "the menu entry \"" + name + "\" is greyed";
    if (!error.empty()) {
        // The walk is switched off before the callback runs, so a failed entry is reported once.
        walk.active = false;
        Cancel();
        if (walk.fail) walk.fail(error);
        return;
    }
    const RECT r = ItemRectOnScreen(level, index);
    // Advanced before the click is injected, so the next round already waits for the following
    // level. The last entry ends the walk.
    if (++walk.next >= walk.path.size()) walk.active = false;
    InjectClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Mouse and keyboard input is consumed here and does not reach the window it was meant for. All
// else, wheel messages included, is dispatched, so windows still paint and timers still run while
// a menu is open.
void Route(MSG& msg) {
    const UINT m = msg.message;
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL && m != WM_MOUSEHWHEEL) ||
        (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) {
        OnMouse(m, msg.pt);
        return;
    }
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        // Queues the character that belongs to this key; it comes back through the loop as WM_CHAR
        // or WM_SYSCHAR and goes to OnChar.
        TranslateMessage(&msg);
        OnKey(static_cast<int>(msg.wParam));
        return;
    }
    if (m == WM_CHAR || m == WM_SYSCHAR) {
        OnChar(static_cast<uint32_t>(msg.wParam));
        return;
    }
    // Key releases are dropped, so the default window procedure does not take one for a bare Alt
    // or F10.
    if (m == WM_KEYUP || m == WM_SYSKEYUP) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

} // namespace

void ResetKeyboardMenuState();

// Gives 0 at once if a loop is already running or the owner is no window. Otherwise it blocks
// until the menu is closed, and the chosen command is posted, not sent, before it returns.
UINT RunMenuLoop(const LoopStart& start) {
    if (g_loop || !IsWindow(start.owner)) return 0;
    Loop loop;
    loop.start = start;
    loop.owner = start.owner;
    loop.bar = start.bar;
    loop.notify = !(start.tpm & TPM_NONOTIFY);
    // Must be set before the first Notify, which sends nothing without a loop.
    g_loop = &loop;
    ResetKeyboardMenuState();
    pl::LoopScope scope("the menu loop");
    Notify(WM_ENTERMENULOOP, start.trackPopup ? TRUE : FALSE, 0);
    SetCapture(loop.owner);
    BarLook& look = Look();
    look = BarLook{};
    // A pop-up tracked without a bar leaves the frame null, so no window's bar is painted as
    // selected.
    look.frame = loop.bar ? loop.owner : nullptr;
    // Comes before any slot is selected or pop-up opened, which lets the owner update its menu
    // first.
    Notify(WM_INITMENU, reinterpret_cast<WPARAM>(loop.bar ? loop.bar : start.popup), 0);
    if (loop.bar) {
        if (start.openBarSlot) OpenBarSlot(start.barSlot, start.keyboard);
        else SelectBar(start.barSlot, false);
    } else if (!OpenLevel(start.popup, 0, start.system, start.systemTarget, Place::AtPoint, RECT{}, start.keyboard)) {
        // A pop-up that could not be opened skips the loop but still goes through the closing
        // steps, so WM_EXITMENULOOP is sent for each WM_ENTERMENULOOP.
        loop.done = true;
    }
    MSG msg{};
    while (!loop.done) {
        StepWalk();
        // Any handler may have finished the menu, destroyed the owner or taken the capture, so all
        // three are checked before waiting for another message.
        if (loop.done || !IsWindow(loop.owner) || GetCapture() != loop.owner) break;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT has been taken from the queue here and is posted again, so the program's
            // outer message loop ends as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        Route(msg);
    }
    // Done while g_loop is still set, because closing a level notifies the owner through it.
    CloseLevelsFrom(0);
    TheWalk().active = false;
    // Reset before the bar is redrawn, or the old selection would be painted again.
    Look() = BarLook{};
    if (loop.bar && IsWindow(loop.owner)) RedrawBar(loop.owner);
    if (GetCapture() == loop.owner) ReleaseCapture();
    // Flags of 0xFFFF with a null menu tell the owner that the menu has closed, so it can clear a
    // status text.
    Notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Notify(WM_EXITMENULOOP, start.trackPopup ? TRUE : FALSE, 0);
    // Cleared before the command is posted, so its handler can open another menu.
    g_loop = nullptr;
    const UINT chosen = loop.chosen;
    // Under TPM_RETURNCMD the caller gets the id and no command message is posted.
    if (!chosen || (start.tpm & TPM_RETURNCMD)) return chosen;
    if (loop.chosenSystem) {
        // If the system menu's window has vanished meanwhile, the command goes to the owner.
        HWND target = IsWindow(loop.chosenTarget) ? loop.chosenTarget : loop.owner;
        POINT pt;
        GetCursorPos(&pt);
        PostMessageA(target, WM_SYSCOMMAND, chosen, MAKELPARAM(pt.x, pt.y));
    } else if (loop.notify && IsWindow(loop.owner)) {
        PostMessageA(loop.owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    }
    return chosen;
}

bool MenuLoopRunning() { return g_loop != nullptr; }

// The layout handed out lies inside the level list, so it must not be kept once levels are opened
// or closed.
HWND OpenPopupWindow(HMENU menu, const PopupLayout** layout) {
    if (!g_loop) return nullptr;
    for (const Level& level : g_loop->levels)
        if (level.menu == menu) {
            if (layout) *layout = &level.layout;
            return level.window;
        }
    return nullptr;
}

bool PopupWindowState(HWND window, HMENU& menu, const PopupLayout*& layout, int& selected) {
    if (!g_loop) return false;
    for (const Level& level : g_loop->levels)
        if (level.window == window) {
            menu = level.menu;
            layout = &level.layout;
            selected = level.selected;
            return true;
        }
    return false;
}

void SetScriptedWalk(std::vector<std::string> path, std::function<void(const std::string&)> fail) {
    Walk& walk = TheWalk();
    walk.path = std::move(path);
    walk.fail = std::move(fail);
    walk.next = 1;
    // The first name is clicked before the loop starts, so a path of one entry leaves nothing to
    // do here.
    walk.active = walk.path.size() > 1;
}

} // namespace pl::menu

using namespace pl::menu;

// FALSE means no menu was open. Otherwise the menu is still on screen when this returns, since
// only the loop itself closes it.
BOOL EndMenu() {
    if (!g_loop) return FALSE;
    g_loop->done = true;
    PostMessageA(g_loop->owner, WM_NULL, 0, 0); // wakes the loop if it waits
    return TRUE;
}
