// The scroll bar codes of WM_HSCROLL and WM_VSCROLL turned into a new position, for the views
// that scroll by rows or pixels of their own.
#pragma once

#include "platform/win/scrollbar.h"
#include "platform/win/window.h"

namespace pl::comctl {

// Where a scroll code moves a position; the caller clamps it to its range.
inline int ScrollCodePos(UINT code, int pos, int line, int page, int track, int max) {
    switch (code) {
    case SB_LINEUP:
        return pos - line;
    case SB_LINEDOWN:
        return pos + line;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return track;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return max;
    default:
        return pos;
    }
}

// The thumb's place while it is dragged, with the full 32-bit range.
inline int TrackPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &si);
    return si.nTrackPos;
}

} // namespace pl::comctl
