/*
 * Runs dialogs on a headless screen under a script or under keys queued by the test. SetUp starts
 * the platform before it initialises the application object, and script() then attaches a driver
 * to the backend. Messages pass through the framework's pre-translation, and those it takes are
 * neither translated nor dispatched. TearDown lets go of the driver before the platform shuts
 * down.
 */
#include "tests/support/dialog_fixture.h"

#include <cstdlib>

#include "platform/fw/afx_state.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd.h"
#include "platform/script/dialog_targets.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

void DialogScriptTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::script::RegisterDialogTargets();
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr) << "the suite defines no application object";
    // Without a name of its own it takes the application title from the string table.
    app->m_pszAppName = nullptr;
    app->InitApplication();
    // The application object outlives a single test, so a main window from an earlier one must not
    // remain set.
    app->m_pMainWnd = nullptr;
}

void DialogScriptTest::TearDown() {
    if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = nullptr;
    driver_.reset();
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

void DialogScriptTest::script(const std::string& text) {
    driver_ = pl::script::ScriptDriver::FromText(text, "test");
    driver_->attach(backend);
}

void DialogScriptTest::pump() {
    MSG msg;
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) break;
        // A null stop window sets no upper end to the walk through the parents.
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DialogScriptTest::runLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DialogScriptTest::keyDown(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    // The event goes to this fixture's own backend, and the pump after it delivers the key before
    // the next one is queued.
    backend.queue(e);
    pump();
}

void DialogScriptTest::key(int vk) {
    keyDown(vk, true);
    keyDown(vk, false);
}

std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    // The environment variable wins over the directory compiled in.
    std::string base = dir ? dir : PELLORIN_TEST_OUTPUT_DIR;
    return base + "/" + name;
}
