// "drag bar:ID to left|right|top|bottom|float X Y": finds the control bar with that id under
// the active frame (or in one of the frame's floating tool windows) and drags it with mouse
// events from its gripper, or its tool window's caption, into the side's dock area or to X Y.
#include "platform/script/dock_targets.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/script/script_driver.h"
#include "platform/win/window.h"

namespace pl::script {

namespace {

// The framework's dock bar ids: the frame's children along its sides, and the one inside a
// floating bar's tool window.
constexpr int kDockTop = 0xE81B;
constexpr int kDockLeft = 0xE81C;
constexpr int kDockRight = 0xE81D;
constexpr int kDockBottom = 0xE81E;
constexpr int kDockFloat = 0xE81F;
// How deep a side's drop area reaches into the frame, at the least.
constexpr int kDockZone = 16;

bool ParseNumber(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 0);
    return *end == '\0';
}

// The frame the user works in: the active window, or the window that owns it (a floating bar's
// tool window, a drop-down panel).
HWND ActiveFrame() {
    HWND w = GetActiveWindow();
    if (!w) w = GetForegroundWindow();
    for (int guard = 0; w && guard < 16; ++guard) {
        HWND owner = GetWindow(w, GW_OWNER);
        if (!owner) break;
        w = owner;
    }
    return w;
}

HWND FindDescendant(HWND parent, int id) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == id) return c;
        if (HWND deeper = FindDescendant(c, id)) return deeper;
    }
    return nullptr;
}

HWND FindBar(HWND frame, int id) {
    if (HWND bar = FindDescendant(frame, id)) return bar;
    for (HWND top = GetWindow(frame, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
        if (top != frame && GetWindow(top, GW_OWNER) == frame)
            if (HWND bar = FindDescendant(top, id)) return bar;
    return nullptr;
}

// Where a user takes hold of the bar.
POINT HandleOf(HWND bar) {
    HWND parent = GetParent(bar);
    if (parent && GetDlgCtrlID(parent) == kDockFloat) {
        HWND tool = GetParent(parent);
        RECT wr;
        GetWindowRect(tool, &wr);
        POINT clientTop{0, 0};
        ClientToScreen(tool, &clientTop);
        return POINT{wr.left + 12, (wr.top + clientTop.y) / 2}; // on the caption
    }
    RECT r;
    GetWindowRect(bar, &r);
    if (r.right - r.left >= r.bottom - r.top) return POINT{r.left + 3, (r.top + r.bottom) / 2};
    return POINT{(r.left + r.right) / 2, r.top + 3};
}

bool SideTarget(HWND frame, const std::string& side, POINT& pt, std::string& error) {
    int id = side == "left"     ? kDockLeft
             : side == "right"  ? kDockRight
             : side == "top"    ? kDockTop
             : side == "bottom" ? kDockBottom
                                : 0;
    HWND dock = nullptr;
    for (HWND c = GetWindow(frame, GW_CHILD); c && id; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgCtrlID(c) == id) dock = c;
    if (!dock) {
        error = "the active frame has no dock area on the " + side;
        return false;
    }
    RECT r;
    GetWindowRect(dock, &r);
    int w = std::max<int>(r.right - r.left, kDockZone),
        h = std::max<int>(r.bottom - r.top, kDockZone);
    // Across the side: the middle of its drop area; along it: near its start (the bar lands at
    // the head of the side, as a user would put it there), clear of the corner where the drop
    // area of the side across meets this one.
    int along = kDockZone + kDockZone / 2;
    if (id == kDockTop || id == kDockBottom) {
        // The top and bottom rows run across the whole frame, over the left side's band: start
        // past that band, or the drop lands on the left side.
        for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (GetDlgCtrlID(c) == kDockLeft && IsWindowVisible(c)) {
                RECT left;
                GetWindowRect(c, &left);
                along = std::max<int>(along, left.right - r.left + kDockZone);
            }
    }
    if (id == kDockLeft) pt = POINT{r.left + w / 2, r.top + along};
    if (id == kDockRight) pt = POINT{r.right - 1 - w / 2, r.top + along};
    if (id == kDockTop) pt = POINT{r.left + along, r.top + h / 2};
    if (id == kDockBottom) pt = POINT{r.left + along, r.bottom - 1 - h / 2};
    return true;
}

} // namespace

void RegisterDockTargets() {
    RegisterCommand("drag to", [](ScriptDriver& driver, const std::vector<std::string>& args,
                                  std::string& error) {
        // drag bar:ID to SIDE | drag bar:ID to float X Y
        const std::string usage =
            "drag bar:ID to left|right|top|bottom, or drag bar:ID to float X Y";
        if (args.size() < 4 || args[1].rfind("bar:", 0) != 0) {
            error = "use " + usage;
            return false;
        }
        long id = 0;
        if (!ParseNumber(args[1].substr(4), id) || id <= 0 || id > 0xFFFF) {
            error = args[1] + ": a bar is named by its window id, e.g. bar:59392";
            return false;
        }
        HWND frame = ActiveFrame();
        if (!frame) {
            error = "no frame is active for " + args[1];
            return false;
        }
        HWND bar = FindBar(frame, static_cast<int>(id));
        if (!bar || !IsWindowVisible(bar)) {
            error = "the active frame has no visible bar " + args[1].substr(4);
            return false;
        }
        POINT to{};
        if (args[3] == "float") {
            long x = 0, y = 0;
            if (args.size() != 6 || !ParseNumber(args[4], x) || !ParseNumber(args[5], y)) {
                error = "use " + usage;
                return false;
            }
            to = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
        } else {
            if (args.size() != 4) {
                error = "use " + usage;
                return false;
            }
            if (!SideTarget(frame, args[3], to, error)) return false;
        }
        POINT from = HandleOf(bar);
        driver.mouseMove(from);
        driver.mouseButton(from, 0, true);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            driver.mouseMove(
                POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        driver.mouseButton(to, 0, false);
        return true;
    });
}

} // namespace pl::script
