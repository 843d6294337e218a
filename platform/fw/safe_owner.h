// The owner of a modal window the framework raises (a dialog, a message box, a file dialog).
#pragma once

#include "platform/win/window.h"

// hWndParent's top-level window (the main window's when hWndParent is null). While a modal
// window keeps that one disabled, the window of its family that was active last instead: a
// question raised from a modal dialog is owned by that dialog and gives the activation back to
// it, not to the disabled window behind it.
HWND AfxGetSafeOwner(HWND hWndParent);
