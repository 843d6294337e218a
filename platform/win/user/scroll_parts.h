// One scroll bar's numbers, its parts on the screen, how it is painted, and the loop that
// follows the mouse after a press on it. Shared by the frame's scroll bars and the control.
#pragma once

#include "platform/win/window.h"

namespace pl::user {

struct ScrollData {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
    UINT disabledArrows = 0; // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN
};

// The largest position the thumb can take: max - page + 1 with a page, else max.
int MaxScrollPos(const ScrollData& d);
int ClampScrollPos(const ScrollData& d, int pos);

enum class ScrollPart { None, ArrowUp, PageUp, Thumb, PageDown, ArrowDown };

struct ScrollLayout {
    RECT bar{};       // the whole bar
    RECT arrowUp{};   // up or left arrow
    RECT arrowDown{}; // down or right arrow
    RECT thumb{};     // empty when there is no room or nothing to scroll
    bool vertical = true;
};

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollData& d, bool enabled);
ScrollPart HitScrollPart(const ScrollLayout& l, POINT pt);

// Paints the bar into `dc` (coordinates of the layout). `pressed` is the part held down.
void PaintScrollBar(HDC dc, const ScrollLayout& l, const ScrollData& d, bool enabled,
                    ScrollPart pressed);

// Where a scroll bar lives and whom it tells: the frame bar SB_HORZ/SB_VERT of `hwnd` notifies
// hwnd itself; a control (SB_CTL) notifies its parent with its own handle.
struct ScrollTarget {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
};

// Screen rectangle of a bar, its data and whether it is enabled; false when it has none.
bool ScrollBarOnScreen(const ScrollTarget& t, RECT& screen, ScrollData*& data, bool& vertical);
// Repaints the bar at once.
void RedrawScrollBar(const ScrollTarget& t);

// Runs the press: arrows and paging repeat on a timer while held; the thumb is dragged with
// SB_THUMBTRACK and dropped with SB_THUMBPOSITION; SB_ENDSCROLL ends every press.
void TrackScrollBar(const ScrollTarget& t, POINT screenPoint);

} // namespace pl::user
