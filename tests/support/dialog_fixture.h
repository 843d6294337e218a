// A headless screen with the script driver's dialog words and the suite's application object
// (named from the linked resources), with helpers to run scripts against modal loops and to pump
// modeless dialogs through the framework's pre-translation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/script/script_driver.h"

class DialogScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script runs whenever a loop waits for input from now on.
    void script(const std::string& text);
    // Every queued message goes through CWnd::WalkPreTranslateTree first, as the application's
    // message loop does it, then to TranslateMessage and DispatchMessage.
    void pump();
    // Runs that loop until the script has ended.
    void runLoop();
    void keyDown(int vk, bool down);
    void key(int vk);

    pl::HeadlessBackend backend{SIZE{800, 600}};
    std::unique_ptr<pl::script::ScriptDriver> driver_;
};

// Where a test writes its screenshots.
std::string OutputPath(const std::string& name);
