// Starting and stopping the platform, and what tests and the script driver need of it.
#pragma once

#include "platform/win/core/backend.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/types.h"

namespace pl {

// Makes the screen from the back-end's size. The back-end must outlive ShutdownPlatform.
void InitPlatform(Backend* backend);
// Destroys every window that is left and forgets the back-end.
void ShutdownPlatform();
bool PlatformRunning();
Backend* CurrentBackend();
Surface& ScreenSurface();
// Changes the screen's size (the back-end's window was resized).
void ResizeScreen(int width, int height);

// Dispatches every pending message, paint and due timer without waiting for input.
// Returns the number of messages dispatched.
int RunUntilIdle(int maxMessages = 100000);
// True when nothing is queued and nothing needs painting.
bool IsIdle();

// Feeds one input event straight into the window manager, as if the back-end had delivered it.
void InjectInput(const InputEvent& event);

// Names the loop that waits for input while this object lives (for the headless back-end's error
// message when a loop waits and no input is scripted).
class LoopScope {
public:
    explicit LoopScope(const char* name);
    ~LoopScope();
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;
};
const char* CurrentLoopName();

} // namespace pl
