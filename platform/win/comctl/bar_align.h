// Placing a bar (toolbar, status bar) in its parent by its CCS_ styles: along the top, the
// bottom, the left or the right of the parent's client area, unless CCS_NORESIZE or
// CCS_NOPARENTALIGN leave the position to whoever created it.
#pragma once

#include "platform/win/types.h"

namespace pl::comctl {

enum class BarSide { Top, Bottom };

// thickness is the bar's height (horizontal bar) or width (CCS_VERT). defaultSide applies when
// the style names no side (the toolbar's is the top, the status bar's the bottom).
void AlignBarToParent(HWND bar, int thickness, BarSide defaultSide);

} // namespace pl::comctl
