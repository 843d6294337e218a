// The status bar's state behind "msctls_statusbar32": its parts, their texts and types, the
// simple mode, and the geometry its painter and its messages share.
#pragma once

#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace pl::comctl {

// The borders SB_GETBORDERS reports: none left and right, 2 pixels above and below the parts,
// 2 pixels between two parts.
inline constexpr int kStatusBorderX = 0;
inline constexpr int kStatusBorderY = 2;
inline constexpr int kStatusBetween = 2;

struct StatusPart {
    int right = -1; // client x of the right edge; -1 reaches the right end of the bar
    std::string text;
    UINT type = 0;        // SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW, ...
    LPARAM ownerData = 0; // SBT_OWNERDRAW: the value given with SB_SETTEXT
    HICON icon = nullptr;
};

struct StatusBar {
    HWND hwnd = nullptr;
    std::vector<StatusPart> parts{StatusPart{}};
    StatusPart simplePart;
    bool simple = false;
    int minHeight = 0; // of the drawing area, borders not counted
    HFONT font = nullptr;
};

HFONT StatusFont(const StatusBar& sb);
// The rectangle of a part in client coordinates (the single part in simple mode).
RECT StatusPartRect(const StatusBar& sb, int index);
// The height the bar takes: its drawing area (the text's height, at least the minimum height)
// and the borders above and below.
int StatusBarHeight(const StatusBar& sb);
// The size grip is shown with SBARS_SIZEGRIP unless the top-level window is maximised.
bool StatusGripShown(const StatusBar& sb);
RECT StatusGripRect(const StatusBar& sb);
void PaintStatusBar(const StatusBar& sb, HDC dc);

} // namespace pl::comctl
