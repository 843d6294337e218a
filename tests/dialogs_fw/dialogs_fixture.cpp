#include "dialogs_fixture.h"

#include "platform/fw/winapp.h"

namespace {

// Without a name of its own it takes the application title from the string table.
CWinApp theApp;

} // namespace

BOOL COwnerWnd::CreateOwner() {
    return CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 400,
                    nullptr, nullptr);
}
