// System colours (the classic grey scheme) and their brushes.
#pragma once

#include "platform/win/types.h"

DWORD GetSysColor(int nIndex);
HBRUSH GetSysColorBrush(int nIndex);
BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues);
