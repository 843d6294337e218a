#include "platform/fw/afxole.h"

#include <cstdlib>
#include <cstring>

BOOL AfxOleInit() {
    const char* fail = std::getenv("PELLORIN_FAIL_OLE_INIT");
    return (fail && std::strcmp(fail, "1") == 0) ? FALSE : TRUE;
}

// Dialogs here host no foreign controls, so there is nothing to switch on.
void AfxEnableControlContainer() {}
