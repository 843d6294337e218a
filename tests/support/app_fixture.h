// A headless screen and an application object, with real input that goes through the window
// manager and a message pump that offers each message to the application's pre-translation, as
// its loop does: the start of the tests of the framework's bars, panels and frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/winapp.h"

class AppTest : public ::testing::Test {
protected:
    AppTest(SIZE screen, const char* appName) : backend{screen}, app{appName} {}

    // Dispatches everything queued, each message through the application's pre-translation.
    void pump();
    // Moves the clock on in small steps, as a real run's clock moves, so every timer gets its turn.
    void advance(uint32_t ms);
    void moveTo(POINT screen);
    void press(POINT screen, int button = 0);
    void release(POINT screen, int button = 0);
    void key(int vk);
    COLORREF pixel(int x, int y) const;

    pl::HeadlessBackend backend;
    CWinApp app;
};
