// The one press-tracking rule behind every clickable part (push button, toolbar button, scroll
// arrow, drop button): capture on press, "pressed" only while the cursor is inside, act on a
// release inside. A control feeds it its mouse messages and repaints when it reports a change.
#pragma once

#include "platform/win/window.h"

namespace pl {

class PressTracker {
public:
    // Starts tracking `area` (client coordinates of hwnd) and takes the capture.
    void begin(HWND hwnd, const RECT& area, POINT at) {
        hwnd_ = hwnd;
        area_ = area;
        active_ = true;
        inside_ = contains(at);
        SetCapture(hwnd);
    }
    // Returns true when the pressed look changed.
    bool move(POINT at) {
        if (!active_) return false;
        bool now = contains(at);
        bool changed = now != inside_;
        inside_ = now;
        return changed;
    }
    // Ends tracking; returns true when the release counts as a click.
    bool end(POINT at) {
        if (!active_) return false;
        bool click = contains(at);
        cancel();
        return click;
    }
    // Ends tracking without a click (capture lost, Escape, the window went away).
    void cancel() {
        bool had = active_;
        active_ = false;
        inside_ = false;
        if (had && GetCapture() == hwnd_) ReleaseCapture();
    }
    bool active() const { return active_; }
    bool pressed() const { return active_ && inside_; }
    const RECT& area() const { return area_; }

private:
    bool contains(POINT p) const {
        return p.x >= area_.left && p.x < area_.right && p.y >= area_.top && p.y < area_.bottom;
    }
    HWND hwnd_ = nullptr;
    RECT area_{};
    bool active_ = false;
    bool inside_ = false;
};

} // namespace pl
