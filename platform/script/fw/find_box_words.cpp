// `findbox:edit` and `findbox:arrow`, the parts of the toolbar's find box (its text field, its
// drop button): the visible control of the find command in the frame, as control:ID finds it.
#include <string>

#include "platform/fw/afxres.h"
#include "platform/script/control_targets.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/script_driver.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

bool FindBoxPoint(const std::string& name, POINT& pt, std::string& error) {
    if (name != "edit" && name != "arrow") {
        error = "findbox:" + name + " is not a part of the find box (findbox:edit, findbox:arrow)";
        return false;
    }
    HWND box = FindVisibleControl(ActiveFrame(), ID_EDIT_FIND);
    RECT rc{};
    if (!box || !::GetWindowRect(box, &rc)) {
        error = "the find box is not shown";
        return false;
    }
    // The drop button stands at the right end of the closed box, as wide as a scroll bar is.
    const int arrow = ::GetSystemMetrics(SM_CXHTHUMB);
    const int cy = (rc.top + rc.bottom) / 2;
    pt = name == "edit" ? POINT{rc.left + (rc.right - rc.left - arrow) / 2, cy}
                        : POINT{rc.right - arrow / 2 - 1, cy};
    return true;
}

} // namespace

void RegisterFindBoxWords() { RegisterTarget("findbox", FindBoxPoint); }

} // namespace pl::script
