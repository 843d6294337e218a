// The toolbar's own tooltip (TBSTYLE_TOOLTIPS): one tool per button, named by the button's
// command, whose text the bar's owner gives through TTN_GETDISPINFO. Separators are no tools.
#include <map>

#include "platform/win/comctl/toolbar_state.h"

namespace pl::comctl {

namespace {

// Keeps the tooltip's tools matched to the toolbar's visible buttons and passes mouse messages on
// to it. Tools are identified by the bar's window plus a command, and tipIds remembers which
// commands are registered. SyncToolbarTools compares that list with the current buttons, so it has
// to run after each layout.
TOOLINFOA ToolOf(const Toolbar& tb, int command) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = tb.hwnd;
    ti.uId = static_cast<UINT_PTR>(command);
    return ti;
}

} // namespace

void CreateToolbarTooltip(Toolbar& tb) {
    tb.tooltip = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                 tb.hwnd, nullptr, nullptr, nullptr);
    tb.ownsTooltip = tb.tooltip != nullptr;
    // The new control has no tools yet, so no command may count as registered.
    tb.tipIds.clear();
}

void SyncToolbarTools(Toolbar& tb) {
    if (!IsWindow(tb.tooltip)) return;
    std::map<int, RECT> wanted;
    // When several visible buttons share a command, the first one gets the tool; command 0 gets
    // none.
    for (const ToolbarButton& b : tb.buttons)
        if (!b.separator() && !b.hidden() && b.command != 0 && !wanted.count(b.command))
            wanted[b.command] = b.rect;
    std::vector<int> kept;
    for (int id : tb.tipIds) {
        TOOLINFOA ti = ToolOf(tb, id);
        auto it = wanted.find(id);
        if (it == wanted.end()) {
            SendMessageA(tb.tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            continue;
        }
        ti.rect = it->second;
        SendMessageA(tb.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
        kept.push_back(id);
        // What stays in wanted after this loop is new. With tipIds {10, 11} and buttons 11 and 12,
        // 10 is deleted, 11 gets its new rectangle and 12 is added below.
        wanted.erase(it);
    }
    for (const auto& [id, rect] : wanted) {
        TOOLINFOA ti = ToolOf(tb, id);
        ti.rect = rect;
        ti.lpszText = LPSTR_TEXTCALLBACKA;
        // Only a successful add is remembered, so a failed one is tried again at the next sync.
        if (SendMessageA(tb.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
            kept.push_back(id);
    }
    tb.tipIds = std::move(kept);
}

void RelayToToolbarTooltip(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(tb.tooltip)) return;
    MSG m{};
    m.hwnd = tb.hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(GetMessageTime());
    m.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // MSG.pt is in screen coordinates, while lParam keeps the client position.
    ClientToScreen(tb.hwnd, &m.pt);
    SendMessageA(tb.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

} // namespace pl::comctl
