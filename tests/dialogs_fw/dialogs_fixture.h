// A headless screen with the script driver's dialog words, the application object (named from
// the linked resources), and helpers to run scripts against modal loops and to pump a modeless
// dialog through the framework's pre-translation.
#pragma once

#include <gtest/gtest.h>

#include "platform/fw/wnd.h"
#include "platform/win/dialog.h"
#include "platform/win/runtime.h"
#include "tests/support/dialog_fixture.h"

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_WINDOWS = 101;
constexpr int IDC_ABOUT_COMBO = 1000;
constexpr int IDC_WINDOW_LIST = 1002;

class DialogsFwTest : public DialogScriptTest {};

// A top-level window with a framework object: the owner in the tests.
class COwnerWnd : public CWnd {
public:
    BOOL CreateOwner();
};
