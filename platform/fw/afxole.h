// The object-linking services the editor starts: containers of embedded and linked objects.
// They need nothing from the system here; the start-up's failure path can be tried by setting
// PELLORIN_FAIL_OLE_INIT=1 in the environment.
#pragma once

#include "platform/win/types.h"

BOOL AfxOleInit();
void AfxEnableControlContainer();
