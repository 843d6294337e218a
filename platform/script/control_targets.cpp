/*
 * Turns a control id from a script into a visible window of the frame the user works in. The text
 * is checked as a number first, then the active window is traced to its root owner, and the search
 * runs through that frame's children before the windows it owns. Nothing is cached, so the answer
 * fits only the windows up at that moment.
 */
#include "platform/script/control_targets.h"

#include <cstdlib>

#include "platform/script/script_driver.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

// Tests each window before its children and goes on to the next sibling only when that whole
// subtree has no match. A hidden window is skipped along with all it contains, so a visible
// duplicate further on can still be found. A null start, as for a window without children, returns
// null.
HWND FindBelow(HWND first, int id) {
    for (HWND hwnd = first; hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hwnd)) continue;
        if (GetDlgCtrlID(hwnd) == id) return hwnd;
        if (HWND inside = FindBelow(GetWindow(hwnd, GW_CHILD), id)) return inside;
    }
    return nullptr;
}

} // namespace

HWND ActiveFrame() {
    HWND active = GetActiveWindow();
    if (!active) active = GetTopWindow(nullptr);
    HWND root = active ? GetAncestor(active, GA_ROOTOWNER) : nullptr;
    return root ? root : active;
}

HWND FindVisibleControl(HWND frame, int id) {
    if (!frame) return nullptr;
    if (HWND inside = FindBelow(GetWindow(frame, GW_CHILD), id)) return inside;
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
        // GA_ROOTOWNER follows the whole chain of owners, so a window owned by one of the frame's
        // own dialogs is searched as well. The top-level window's own id is not compared, only
        // those below it.
        if (top == frame || !IsWindowVisible(top) || GetAncestor(top, GA_ROOTOWNER) != frame) continue;
        if (HWND inside = FindBelow(GetWindow(top, GW_CHILD), id)) return inside;
    }
    return nullptr;
}

bool ControlByName(const std::string& name, HWND& window, std::string& error) {
    char* end = nullptr;
    long id = std::strtol(name.c_str(), &end, 10);
    // An empty text leaves end on its terminator, as a full parse does, so it needs its own test.
    // "59393" passes, "12a" stops at the a and is refused, and 65536 is above the 16-bit limit of
    // 65535.
    if (name.empty() || *end || id <= 0 || id > 0xFFFF) {
        error = "control:" + name + " needs a control id, e.g. control:59393";
        return false;
    }
    HWND frame = ActiveFrame();
    if (!frame) {
        error = "no window is up for control:" + name;
        return false;
    }
    window = FindVisibleControl(frame, static_cast<int>(id));
    if (!window) {
        error = "the active frame shows no control " + name;
        return false;
    }
    return true;
}

void RegisterControlTargets() { RegisterWindowTarget("control", ControlByName); }

} // namespace pl::script
