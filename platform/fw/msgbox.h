// AfxMessageBox: a message box titled with the application's name, owned by its main window or
// by the modal dialog that raised it (AfxGetSafeOwner).
#pragma once

#include "platform/win/dialog.h"

// Returns the button chosen (IDOK, IDYES ...), 0 when no box could be shown.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the resources; the help context defaults to that id.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
