// Script names for toolbar buttons: the button of a command on whichever visible toolbar control
// has it, the main toolbar first, then the others as they lie on the screen (top-level windows
// in z-order, their children depth first).
#include "platform/script/toolbar_targets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The main toolbar's control id (the framework's AFX_IDW_TOOLBAR).
constexpr LONG kMainToolbarId = 0xE800;

void FindToolbarsBelow(HWND first, std::vector<HWND>& out) {
    for (HWND hwnd = first; hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hwnd)) continue;
        if (IsToolbar(hwnd))
            out.push_back(hwnd);
        else
            FindToolbarsBelow(GetWindow(hwnd, GW_CHILD), out);
    }
}

std::vector<HWND> VisibleToolbars() {
    std::vector<HWND> bars;
    FindToolbarsBelow(GetTopWindow(nullptr), bars);
    std::stable_partition(bars.begin(), bars.end(),
                          [](HWND h) { return GetWindowLongA(h, GWL_ID) == kMainToolbarId; });
    return bars;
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
    std::vector<HWND> bars = VisibleToolbars();
    if (bars.empty()) {
        error = "no toolbar is visible for toolbar:" + name;
        return false;
    }
    for (HWND bar : bars) {
        int index =
            static_cast<int>(SendMessageA(bar, TB_COMMANDTOINDEX, static_cast<WPARAM>(id), 0));
        TBBUTTON button{};
        RECT r{};
        if (index < 0 ||
            !SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) ||
            (button.fsState & TBSTATE_HIDDEN) ||
            !SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
            continue;
        pt = POINT{part.empty() ? (r.left + r.right) / 2 : r.right - kArrowCentre,
                   (r.top + r.bottom) / 2};
        ClientToScreen(bar, &pt);
        return true;
    }
    error = "no visible toolbar has a button for command " + idText;
    return false;
}

} // namespace

void RegisterToolbarTargets() {
    RegisterTarget("toolbar", ResolveButton);
}

} // namespace pl::script
