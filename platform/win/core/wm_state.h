// The window manager's internal state: window objects, classes, the queue, focus and input.
// Only platform/win code includes this; everything above uses the API in platform/win/window.h.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/core/backend.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/handle_limits.h"
#include "platform/win/handle_table.h"
#include "platform/win/window.h"

namespace pl::core {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    WNDCLASSEXA wc{};
    std::string menuName;
    bool global = false;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0; // control id of a child window
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::string text;
    HWND parent = nullptr; // null for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children; // z-order, topmost first
    RECT rect{};                // window rectangle in the parent's client coordinates
    RECT client{};              // client rectangle relative to the window's top-left corner
    std::vector<uint8_t> extra; // cbWndExtra bytes
    std::map<std::string, HANDLE> props;
    HICON iconSmall = nullptr;
    HICON iconBig = nullptr;

    Region update;        // client coordinates
    bool ncDirty = false; // the frame needs WM_NCPAINT
    bool erase = false;   // the next BeginPaint sends WM_ERASEBKGND
    bool ncActive = false;   // the caption is drawn active
    bool created = false;    // WM_CREATE has been answered
    bool destroying = false; // DestroyWindow has started
    RECT normalRect{};       // the rectangle to restore from minimised or maximised
    bool hasNormalRect = false;
    HWND lastActivePopup = nullptr; // of an unowned top-level window: its family's last active
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    uint32_t due;
    TIMERPROC proc;
};

struct State {
    HandleTable<Window> windows{kDefaultWindowLimit};
    std::vector<HWND> topLevels; // z-order, topmost first
    std::map<std::string, std::shared_ptr<WindowClass>> classes; // by lower-case name
    ATOM nextAtom = 0xC000;

    Backend* backend = nullptr;
    Surface screen;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // The key held down that went out as a system key (Alt, or no focus): its typed character
    // was already given as WM_SYSCHAR, so the text that comes with it is not typed again.
    int sysKeyHeld = 0;

    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    bool inputEnded = false;
    // Waits for input since it ended; a loop that goes on past a bound is told to quit again.
    int waitsAfterEnd = 0;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;
    MSG lastMessage{};
    int sendDepth = 0;

    BYTE keys[256]{};
    POINT cursor{0, 0};
    HCURSOR cursorHandle = nullptr;
    HWND trackLeave = nullptr;
    DWORD trackFlags = 0;
    HWND lastClickWindow = nullptr;
    UINT lastClickMessage = 0;
    uint32_t lastClickTime = 0;
    POINT lastClickPoint{0, 0};
    HWND mouseWindow = nullptr; // the window under the cursor at the last mouse move
    HWND lockedWindow = nullptr;
    // The caption button held down (its hit-test code) while the cursor is over it; the
    // non-client painter draws it pushed.
    HWND pressedCaptionWindow = nullptr;
    LRESULT pressedCaptionHit = 0;

    std::vector<const char*> loops;
};

State& S();
Window* Win(HWND hwnd);
HWND HandleOf(uintptr_t value);

// Geometry helpers (screen coordinates).
RECT WindowRectOnScreen(const Window& w);
RECT ClientRectOnScreen(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
bool IsVisibleOnScreen(HWND hwnd); // the window and all its ancestors are visible
std::vector<HWND>& SiblingList(const Window& w);
HWND TopLevelOf(HWND hwnd);

// Non-client geometry.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu);
void RecalcClientRect(HWND hwnd, const RECT* oldRect);
int MenuBarHeight(HWND hwnd);

// Painting.
void InvalidateScreenArea(const RECT& screenRect, HWND except);
void InvalidateWholeWindow(HWND hwnd, bool children);
bool PaintPending();
bool DispatchNextPaint(MSG& msg, HWND filter);
Region VisibleRegion(HWND hwnd, bool wholeWindow, bool clipChildren);
void PresentScreen();

// Input.
void ProcessInputEvent(const InputEvent& event);
void UpdateMouseTracking(HWND underCursor);
void ActivateTopLevel(HWND hwnd, int how);
void ForgetWindow(HWND hwnd);

// Messages.
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool NextTimerDue(uint32_t now, MSG& msg, HWND filter);
int MillisecondsToNextTimer(uint32_t now);

// Hooks that higher layers fill: the menu bar and scroll bars live in platform/win/user.
struct NonClientHooks {
    int (*menuBarHeight)(HWND hwnd, int width) = nullptr;
    void (*paintMenuBar)(HWND hwnd, HDC hdc, const RECT& barInWindow) = nullptr;
    void (*paintScrollBars)(HWND hwnd, HDC hdc) = nullptr;
    LRESULT (*nonClientMouse)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) = nullptr;
    // A mouse button went down over `target` (after activation, before the message is posted):
    // the MDI client activates the document window that holds it.
    void (*buttonDown)(HWND target) = nullptr;
};
NonClientHooks& Hooks();

} // namespace pl::core
