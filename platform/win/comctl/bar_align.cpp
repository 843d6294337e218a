// Placing a bar in its parent by its CCS_ styles.
#include "platform/win/comctl/bar_align.h"

#include "platform/win/comctl.h"
#include "platform/win/window.h"

namespace pl::comctl {

// Works out one rectangle for the bar in its parent's client coordinates and applies it with a
// single SetWindowPos. It starts from the bar's current rectangle, so whatever the style bits
// leave alone keeps its present value. The thickness is imposed even under CCS_NOPARENTALIGN,
// which only holds back the position and the length.
void AlignBarToParent(HWND bar, int thickness, BarSide defaultSide) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE));
    if (style & CCS_NORESIZE) return;
    HWND parent = GetParent(bar);
    RECT now{};
    GetWindowRect(bar, &now);
    POINT at{now.left, now.top};
    if (parent) ScreenToClient(parent, &at);
    int width = now.right - now.left, height = now.bottom - now.top;
    RECT area{0, 0, width, height};
    if (parent) GetClientRect(parent, &area);

    bool vertical = (style & CCS_VERT) != 0;
    // The low two bits hold one value, not two flags: 1 top, 2 no move, 3 bottom. With CCS_VERT
    // the same values stand for left, no move and right.
    DWORD side = style & 0x3;
    bool far = side == CCS_BOTTOM || (side == 0 && defaultSide == BarSide::Bottom);
    int x = at.x, y = at.y, cx = width, cy = height;
    if (!vertical) {
        cy = thickness;
        if (!(style & CCS_NOPARENTALIGN)) {
            x = area.left;
            cx = area.right - area.left;
            if (side != CCS_NOMOVEY) y = far ? area.bottom - cy : area.top;
        }
    } else {
        cx = thickness;
        if (!(style & CCS_NOPARENTALIGN)) {
            y = area.top;
            cy = area.bottom - area.top;
            if (side != CCS_NOMOVEY) x = far ? area.right - cx : area.left;
        }
    }
    if (x == at.x && y == at.y && cx == width && cy == height)
        return; // nothing to do: no WM_SIZE loop
    SetWindowPos(bar, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace pl::comctl
