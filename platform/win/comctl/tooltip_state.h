// The tooltip's state behind "tooltips_class32" and the pieces its files share: the tools, the
// delays, showing and hiding the tip, and the subclassing of TTF_SUBCLASS tool windows.
#pragma once

#include <string>
#include <vector>

#include "platform/win/comctl.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"

namespace pl::comctl {

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr; // the window that owns the tool and answers TTN_GETDISPINFO
    UINT_PTR id = 0;     // the tool's identifier; the tool window itself with TTF_IDISHWND
    RECT rect{};         // client coordinates of hwnd (unused with TTF_IDISHWND)
    HINSTANCE hinst = nullptr;
    bool callback = false;        // the text is asked for each time (LPSTR_TEXTCALLBACK)
    LPSTR textResource = nullptr; // MAKEINTRESOURCE id loaded from hinst when shown
    std::string text;
    LPARAM lParam = 0;

    HWND window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
};

enum class TipPhase { Idle, Waiting, Showing };

inline constexpr UINT_PTR kTimerShow = 1;    // the initial (or reshow) delay ran out
inline constexpr UINT_PTR kTimerAutoPop = 2; // the tip has been up long enough
inline constexpr UINT_PTR kTimerCheck = 3;   // is the cursor still over the tool?
inline constexpr UINT kCheckInterval = 100;

struct Tooltip {
    HWND hwnd = nullptr;
    std::vector<Tool> tools;
    bool active = true;
    UINT initial = 500;
    UINT autoPop = 5000;
    UINT reshow = 100;
    int current = -1; // the tool under the cursor
    int shown = -1;   // the tool whose tip is up
    TipPhase phase = TipPhase::Idle;
    bool suppressed = false; // clicked or popped: no tip until the cursor reaches another tool
    POINT cursor{};          // screen position of the last relayed mouse message
    std::string shownText;
    HFONT font = nullptr;
    int maxWidth = -1;
};

Tooltip* FindTooltip(HWND hwnd);
// The tool under pt (client coordinates of hwnd), or -1.
int TooltipToolAt(const Tooltip& tt, HWND hwnd, POINT pt);

// ---- showing (tooltip_show.cpp)
// ------------------------------------------------------------------
void RelayMouse(Tooltip& tt, const MSG& msg);
void OnTooltipTimer(Tooltip& tt, UINT_PTR id);
void HideTip(Tooltip& tt);
// Asks for the text again and shows, resizes or hides the tip that is up.
void RefreshTip(Tooltip& tt);
std::string ToolText(Tooltip& tt, int index);
void PaintTip(Tooltip& tt);
void SetTipFont(Tooltip& tt, HFONT font);

// ---- subclassing (tooltip_subclass.cpp)
// ----------------------------------------------------------
void SubclassToolWindow(HWND tool, HWND tooltip);
void ReleaseToolWindow(HWND tool, HWND tooltip);

} // namespace pl::comctl
