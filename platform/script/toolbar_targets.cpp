// Script names for toolbar buttons: the first visible toolbar control on the screen (top-level
// windows in z-order, their children depth first), the button found by its command.
#include "platform/script/toolbar_targets.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/script/script_driver.h"
#include "platform/win/comctl.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

// The drop-down arrow section is the rightmost 13 pixels of the button; its centre lies 7 in.
constexpr int kArrowCentre = 7;

bool IsToolbar(HWND hwnd) {
    char name[32];
    return GetClassNameA(hwnd, name, sizeof name) > 0 && std::strcmp(name, TOOLBARCLASSNAMEA) == 0;
}

HWND FindToolbarBelow(HWND first) {
    for (HWND hwnd = first; hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hwnd)) continue;
        if (IsToolbar(hwnd)) return hwnd;
        if (HWND inside = FindToolbarBelow(GetWindow(hwnd, GW_CHILD))) return inside;
    }
    return nullptr;
}

bool ResolveButton(const std::string& name, POINT& pt, std::string& error) {
    std::string idText = name, part;
    if (size_t colon = name.find(':'); colon != std::string::npos) {
        idText = name.substr(0, colon);
        part = name.substr(colon + 1);
    }
    char* end = nullptr;
    long id = std::strtol(idText.c_str(), &end, 10);
    if (idText.empty() || *end || id <= 0 || id > 0xFFFF || (!part.empty() && part != "arrow")) {
        error =
            "toolbar:" + name + " needs a command id, e.g. toolbar:57600 or toolbar:57643:arrow";
        return false;
    }
    HWND bar = FindToolbarBelow(GetTopWindow(nullptr));
    if (!bar) {
        error = "no toolbar is visible for toolbar:" + name;
        return false;
    }
    int index = static_cast<int>(SendMessageA(bar, TB_COMMANDTOINDEX, static_cast<WPARAM>(id), 0));
    RECT r{};
    if (index < 0 || !SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(&r))) {
        error = "the toolbar has no visible button for command " + idText;
        return false;
    }
    pt = POINT{part.empty() ? (r.left + r.right) / 2 : r.right - kArrowCentre,
               (r.top + r.bottom) / 2};
    ClientToScreen(bar, &pt);
    return true;
}

} // namespace

void RegisterToolbarTargets() {
    RegisterTarget("toolbar", ResolveButton);
}

} // namespace pl::script
