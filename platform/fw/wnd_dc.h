// The device-context objects CWnd hands to handlers and to GetDC callers.
#pragma once

#include "platform/win/types.h"

class CDC;

// The object for a device context a message carries: a temporary one unless the context is
// already wrapped.
CDC* AfxWndDCFromHandle(HDC hDC);
