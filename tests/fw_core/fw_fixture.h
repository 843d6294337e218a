// A headless screen for framework tests, a plain window class with a recording procedure of its
// own (what subclassing replaces), and helpers to make windows of it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/wnd.h"
#include "platform/win/runtime.h"

struct ForeignCall {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the "FwForeign" class's own procedure saw, in order.
std::vector<ForeignCall>& ForeignLog();
// How many of them were msg.
int ForeignCount(UINT msg);
// What "FwForeign" answers for WM_USER + 100: the procedure's fingerprint in results.
constexpr LRESULT kForeignAnswer = 0x5EED;

class FwTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the foreign class: its procedure is not the framework's.
    HWND foreign(HWND hWndParent = nullptr, int nID = 0, RECT rc = RECT{0, 0, 50, 20});

    pl::HeadlessBackend backend{SIZE{640, 480}};
};
