// The Window menu's list of document windows: a separator, then "&1 Title" ... "&9 Title" with
// identifiers from idFirstChild and the active one checked, then "&More Windows..." with
// idFirstChild + 9 when there are more than nine.
#include <algorithm>
#include <string>

#include "platform/win/user/mdi_internal.h"
#include "platform/win/user/menu_model.h"

namespace pl::mdi {

namespace {

constexpr UINT kListed = 9;

bool OurId(const Client& c, const pl::menu::MenuItem& item) {
    return !item.isSeparator() && !item.isPopup() && item.id >= c.idFirst && item.id <= c.idFirst + kListed;
}

std::string TitleOf(HWND child) {
    const int n = GetWindowTextLengthA(child);
    std::string text(static_cast<size_t>(std::max(0, n)) + 1, '\0');
    GetWindowTextA(child, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, n)));
    return text;
}

} // namespace

std::vector<HWND> MenuOrder(Client& c) {
    Prune(c);
    std::vector<HWND> visible;
    // A window's own visibility counts, not its frame's: the first document opens before the
    // main window shows.
    for (HWND h : c.children)
        if (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) visible.push_back(h);
    if (visible.size() <= kListed) return visible;
    std::vector<HWND> shown(visible.begin(), visible.begin() + kListed);
    if (c.active && std::find(shown.begin(), shown.end(), c.active) == shown.end() &&
        std::find(visible.begin(), visible.end(), c.active) != visible.end())
        shown.back() = c.active;
    shown.push_back(nullptr); // stands for the overflow entry
    return shown;
}

void RemoveWindowList(Client& c) {
    const pl::menu::Menu* m = pl::menu::FromHandle(c.windowMenu);
    if (!m) return;
    size_t first = m->items.size();
    for (size_t i = 0; i < m->items.size(); ++i)
        if (OurId(c, m->items[i])) {
            first = i;
            break;
        }
    if (first == m->items.size()) return;
    for (size_t i = m->items.size(); i-- > first;)
        if (OurId(c, pl::menu::FromHandle(c.windowMenu)->items[i]))
            RemoveMenu(c.windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
    m = pl::menu::FromHandle(c.windowMenu);
    if (first > 0 && first - 1 < m->items.size() && m->items[first - 1].isSeparator())
        RemoveMenu(c.windowMenu, static_cast<UINT>(first - 1), MF_BYPOSITION);
}

void RefreshWindowMenu(Client& c) {
    if (!IsMenu(c.windowMenu)) return;
    RemoveWindowList(c);
    const std::vector<HWND> order = MenuOrder(c);
    if (order.empty()) return;
    AppendMenuA(c.windowMenu, MF_SEPARATOR, 0, nullptr);
    for (size_t k = 0; k < order.size(); ++k) {
        const UINT id = c.idFirst + static_cast<UINT>(k);
        if (!order[k]) {
            AppendMenuA(c.windowMenu, MF_STRING, id, "&More Windows...");
            break;
        }
        const std::string text = "&" + std::to_string(k + 1) + " " + TitleOf(order[k]);
        AppendMenuA(c.windowMenu, MF_STRING | (order[k] == c.active ? MF_CHECKED : MF_UNCHECKED), id, text.c_str());
    }
}

} // namespace pl::mdi
