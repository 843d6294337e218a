// A headless screen with the script driver's dialog words, the application object (named from
// the linked resources), and helpers to run scripts against modal loops and to pump a modeless
// dialog through the framework's pre-translation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/wnd.h"
#include "platform/script/script_driver.h"
#include "platform/win/dialog.h"
#include "platform/win/runtime.h"

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_WINDOWS = 101;
constexpr int IDC_ABOUT_COMBO = 1000;
constexpr int IDC_WINDOW_LIST = 1002;

class DialogsFwTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script runs whenever a loop waits for input from now on.
    void script(const std::string& text);
    // Every queued message goes through CWnd::WalkPreTranslateTree first, as the application's
    // message loop does it, then to TranslateMessage and DispatchMessage.
    void pump();
    void key(int vk);
    void keyDown(int vk, bool down);

    pl::HeadlessBackend backend{SIZE{800, 600}};
    std::unique_ptr<pl::script::ScriptDriver> driver_;
};

// A top-level window with a framework object: the owner in the tests.
class COwnerWnd : public CWnd {
public:
    BOOL CreateOwner();
};
