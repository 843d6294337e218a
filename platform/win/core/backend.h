// The small interface between the window manager and a display back-end (headless or SDL).
// All waiting in the program goes through Backend::waitEvent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/gdi/surface.h"
#include "platform/win/types.h"

namespace pl {

struct InputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,     // typed text, UTF-8, becomes WM_CHAR messages
        Resize,   // the screen changed size (x, y = new width, height)
        Close,    // the user asked to close the program's window
        Quit,     // the input has ended: leave every loop
    };
    Kind kind = Kind::MouseMove;
    int x = 0, y = 0;     // screen position (mouse), new size (resize)
    int button = 0;       // 0 left, 1 right, 2 middle
    int wheelDelta = 0;   // multiples of WHEEL_DELTA, positive away from the user
    int vk = 0;           // virtual key
    int scanCode = 0;
    bool extended = false;
    bool repeat = false;
    std::string text;
};

enum class CursorShape { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, Hand, No };

// The input of a back-end that a UI script drives (the headless one): events it queues, the
// virtual clock it moves, and a hook asked whenever a loop would wait with nothing queued.
class ScriptableInput {
public:
    // What the idle hook did: queued input or moved the clock (Continue), or has nothing more
    // to give (End: every loop is asked to finish).
    enum class HookResult { Continue, End };
    using IdleHook = std::function<HookResult(int timeoutMs, const char* loop)>;

    virtual ~ScriptableInput() = default;
    virtual void setIdleHook(IdleHook hook) = 0;
    virtual void queue(const InputEvent& event) = 0;
    virtual void advanceClock(uint32_t ms) = 0;
    // True once a loop waited with nothing queued and no hook to ask, which ended the input: a
    // run that was not scripted to its end.
    virtual bool inputRanOut() const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // The screen's size in pixels when the program starts.
    virtual SIZE screenSize() const = 0;
    // Shows the given rectangles of the screen surface.
    virtual void present(const Surface& screen, const std::vector<RECT>& dirty) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setCursor(CursorShape shape) = 0;
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    // Milliseconds since some start; the headless clock is virtual.
    virtual uint32_t now() = 0;
    // Waits up to timeoutMs (negative: no limit) for the next input event. Returns false when the
    // time ran out. `loop` names the loop that waits, for error messages.
    virtual bool waitEvent(InputEvent& event, int timeoutMs, const char* loop) = 0;
    // State of the lock keys (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) at start-up.
    virtual bool lockKeyOn(int vk) const { (void)vk; return false; }
    // The scripted input of a back-end that takes it; null for one whose input is a user's.
    virtual ScriptableInput* scriptableInput() { return nullptr; }
};

} // namespace pl
