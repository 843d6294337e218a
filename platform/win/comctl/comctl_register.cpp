// Registering the common-control classes, once per class.
#include "platform/win/comctl.h"
#include "platform/win/comctl/registration.h"
#include "platform/win/window.h"

namespace pl {

namespace {

// Looks each class up by name before calling its registration function, so either public entry
// point can be called repeatedly without registering a class twice.
void RegisterIfMissing(const char* name, void (*registerClass)()) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(nullptr, name, &wc)) registerClass();
}

} // namespace

void RegisterCommonControlClasses() {
    RegisterIfMissing(TOOLBARCLASSNAME, comctl::RegisterToolbarClass);
    RegisterIfMissing(STATUSCLASSNAME, comctl::RegisterStatusBarClass);
    RegisterIfMissing(TOOLTIPS_CLASS, comctl::RegisterTooltipClass);
    RegisterIfMissing(WC_TREEVIEW, comctl::RegisterTreeViewClass);
    RegisterIfMissing(WC_LISTVIEW, comctl::RegisterListViewClass);
}

} // namespace pl

void InitCommonControls() {
    pl::RegisterCommonControlClasses();
}

// The requested class mask is not consulted: a structure of the right size registers the whole
// set. FALSE reports only a null pointer or a wrong size, not a failed registration.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    pl::RegisterCommonControlClasses();
    return TRUE;
}
