#include "dialogs_fixture.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/winapp.h"
#include "platform/script/dialog_targets.h"

namespace {

// Without a name of its own it takes the application title from the string table.
CWinApp theApp;

} // namespace

void DialogsFwTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::script::RegisterDialogTargets();
    theApp.m_pszAppName = nullptr;
    theApp.InitApplication();
    theApp.m_pMainWnd = nullptr;
}

void DialogsFwTest::TearDown() {
    theApp.m_pMainWnd = nullptr;
    driver_.reset();
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

void DialogsFwTest::script(const std::string& text) {
    driver_ = pl::script::ScriptDriver::FromText(text, "test");
    driver_->attach(backend);
}

void DialogsFwTest::pump() {
    MSG msg;
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) break;
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DialogsFwTest::keyDown(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    backend.queue(e);
    pump();
}

void DialogsFwTest::key(int vk) {
    keyDown(vk, true);
    keyDown(vk, false);
}

BOOL COwnerWnd::CreateOwner() {
    return CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 400,
                    nullptr, nullptr);
}
