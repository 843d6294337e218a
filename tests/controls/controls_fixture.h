// What the flat-control tests start from: a headless screen, input helpers that pump the queue
// the way the framework's loop does (pre-translation first), and a log of the window-system
// calls the hover tracker makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/hover_tracker.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

// One call the tracker made, with the hover state of the tracker under watch at that moment.
struct TrackerCall {
    enum Kind { Track, Invalidate, SetPos } kind;
    HWND hwnd;
    DWORD flags;     // TRACKMOUSEEVENT flags, SetWindowPos flags, or the erase flag
    DWORD size;      // TRACKMOUSEEVENT size
    DWORD hoverTime; // TRACKMOUSEEVENT hover time
    bool rectNull;   // InvalidateRect's rectangle was null
    bool hoverAtCall;
};

// Records the tracker's calls while it lives and passes each on to the platform.
class TrackerCallLog {
public:
    explicit TrackerCallLog(const CHoverTracker* watched = nullptr);
    ~TrackerCallLog();
    TrackerCallLog(const TrackerCallLog&) = delete;
    TrackerCallLog& operator=(const TrackerCallLog&) = delete;

    std::vector<TrackerCall> calls;
    int count(TrackerCall::Kind kind) const;
    void clear() { calls.clear(); }

private:
    const HoverTrackerCalls* m_old;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { pl::InitPlatform(&backend); }
    void TearDown() override { pl::ShutdownPlatform(); }

    // Runs the queue until idle, each queued message offered to the framework's pre-translation
    // (from its window up) before it is dispatched.
    void idle();
    void input(const pl::InputEvent& e);
    void moveTo(int x, int y); // screen coordinates
    void moveToClient(HWND hwnd, int x, int y);
    void key(int vk, bool down);
    void press(int vk) {
        key(vk, true);
        key(vk, false);
    }
    void mouseButton(bool down, int x, int y); // left button, screen coordinates

    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    // A pixel of a window, in window coordinates (its top-left corner is (0, 0)).
    COLORREF windowPixel(HWND hwnd, int x, int y) const;
    // Writes the screen (or a part) to build/.../test-output/<name>.png; returns the path.
    std::string screenshot(const std::string& name, const RECT* part = nullptr) const;

    pl::HeadlessBackend backend{SIZE{640, 480}};
};

// The window for which a leave notification is now requested (TME_QUERY), or null.
HWND LeaveTracked();

// A modeless dialog of the dialog manager (from a template without items), placed at `screen`
// in pixels; controls are added to it as children.
HWND MakeDialog(HWND owner, RECT screen);
// A child control of the window, with the id.
HWND MakeControl(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id,
                 DWORD exStyle = 0);
