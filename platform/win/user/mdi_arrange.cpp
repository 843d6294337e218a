// Arranging document windows in the MDI client: cascade and tile take the visible children
// that are not minimised (a maximised one is restored first) and leave room for the row of
// minimised ones at the bottom; arranging icons lines the minimised ones up there.
#include <algorithm>
#include <cmath>

#include "platform/win/user/mdi_internal.h"

namespace pl::mdi {

namespace {

bool Listed(const Client& c, HWND h) { return std::find(c.children.begin(), c.children.end(), h) != c.children.end(); }

// Children in z-order, topmost first.
std::vector<HWND> Arrangeable(const Client& c, UINT how) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(c.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!Listed(c, h) || !IsWindowVisible(h) || IsIconic(h)) continue;
        if ((how & MDITILE_SKIPDISABLED) && !IsWindowEnabled(h)) continue;
        out.push_back(h);
    }
    return out;
}

std::vector<HWND> Iconic(const Client& c) {
    std::vector<HWND> out;
    for (HWND h : c.children)
        if (IsWindowVisible(h) && IsIconic(h)) out.push_back(h);
    return out;
}

// The client area less the rows the minimised windows take.
RECT Area(const Client& c) {
    RECT r{};
    GetClientRect(c.hwnd, &r);
    const size_t icons = Iconic(c).size();
    if (icons) {
        const int perRow = std::max(1, static_cast<int>(r.right / GetSystemMetrics(SM_CXMINIMIZED)));
        const int rows = (static_cast<int>(icons) + perRow - 1) / perRow;
        r.bottom = std::max(r.top, r.bottom - rows * GetSystemMetrics(SM_CYMINIMIZED));
    }
    return r;
}

void Place(HWND h, int x, int y, int cx, int cy) {
    SetWindowPos(h, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void RestoreMaximized(Client& c) {
    Prune(c);
    if (c.active && IsZoomed(c.active)) {
        ShowWindow(c.active, SW_RESTORE);
        RefreshFrameBar(c);
    }
}

} // namespace

BOOL Cascade(Client& c, UINT how) {
    RestoreMaximized(c);
    const std::vector<HWND> windows = Arrangeable(c, how);
    if (windows.empty()) return FALSE;
    const RECT area = Area(c);
    const int n = static_cast<int>(windows.size());
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int cx = std::max(w - (n - 1) * step, std::max(w * 2 / 3, GetSystemMetrics(SM_CXMINTRACK)));
    const int cy = std::max(h - (n - 1) * step, std::max(h * 2 / 3, GetSystemMetrics(SM_CYMINTRACK)));
    const int slots = std::max(1, (h - cy) / step + 1);
    // The bottom window takes the first place, so the active one ends up in front.
    for (int k = 0; k < n; ++k) {
        const int offset = (k % slots) * step;
        Place(windows[static_cast<size_t>(n - 1 - k)], area.left + offset, area.top + offset, cx, cy);
    }
    return TRUE;
}

BOOL Tile(Client& c, UINT how) {
    RestoreMaximized(c);
    const std::vector<HWND> windows = Arrangeable(c, how);
    if (windows.empty()) return FALSE;
    const RECT area = Area(c);
    const int n = static_cast<int>(windows.size());
    const bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    // Horizontal tiling stacks wide windows in columns of rows; vertical puts tall windows side by
    // side in rows. Past three windows they make a grid.
    const int lines = n <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(n)));
    const int w = area.right - area.left, h = area.bottom - area.top;
    size_t next = 0;
    for (int line = 0; line < lines; ++line) {
        const int count = n / lines + (line >= lines - n % lines ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            HWND win = windows[next++];
            if (horizontal) {
                const int x0 = area.left + w * line / lines, x1 = area.left + w * (line + 1) / lines;
                const int y0 = area.top + h * k / count, y1 = area.top + h * (k + 1) / count;
                Place(win, x0, y0, x1 - x0, y1 - y0);
            } else {
                const int y0 = area.top + h * line / lines, y1 = area.top + h * (line + 1) / lines;
                const int x0 = area.left + w * k / count, x1 = area.left + w * (k + 1) / count;
                Place(win, x0, y0, x1 - x0, y1 - y0);
            }
        }
    }
    return TRUE;
}

void ArrangeIcons(Client& c) {
    Prune(c);
    RECT r{};
    GetClientRect(c.hwnd, &r);
    const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    const int perRow = std::max(1, static_cast<int>(r.right / cx));
    int k = 0;
    for (HWND h : Iconic(c)) {
        SetWindowPos(h, nullptr, (k % perRow) * cx, r.bottom - (k / perRow + 1) * cy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++k;
    }
}

} // namespace pl::mdi
