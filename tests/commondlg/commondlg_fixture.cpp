#include "commondlg_fixture.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/afxres.h"
#include "platform/fw/filedialog.h"
#include "platform/fw/winapp.h"
#include "platform/script/dialog_targets.h"
#include "platform/script/file_commands.h"

namespace {

CWinApp theApp;

} // namespace

BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
ON_COMMAND(ID_FILE_OPEN, &CTestFrame::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE_AS, &CTestFrame::OnFileSaveAs)
END_MESSAGE_MAP()

BOOL CTestFrame::CreateFrame() {
    return CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                    nullptr);
}

void CTestFrame::OnFileOpen() {
    ++m_nPrompts;
    CString name = m_strStart;
    m_bLastResult = AfxPromptFileName(name, TRUE, "Document Files (*.rtf)", ".rtf", this);
    m_strChosen = m_bLastResult ? name : CString();
}

void CTestFrame::OnFileSaveAs() {
    ++m_nPrompts;
    CString name = m_strStart;
    m_bLastResult = AfxPromptFileName(name, FALSE, "Document Files (*.rtf)", ".rtf", this);
    m_strChosen = m_bLastResult ? name : CString();
}

void CommonDlgTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::script::RegisterDialogTargets();
    pl::script::RegisterFileCommands();
    theApp.m_pszAppName = nullptr;
    theApp.InitApplication();
    theApp.m_pMainWnd = nullptr;
}

void CommonDlgTest::TearDown() {
    theApp.m_pMainWnd = nullptr;
    driver_.reset();
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

void CommonDlgTest::script(const std::string& text) {
    driver_ = pl::script::ScriptDriver::FromText(text, "test");
    driver_->attach(backend);
}

void CommonDlgTest::runLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void CommonDlgTest::pump() {
    MSG msg;
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) break;
        if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    std::string base = dir ? dir : PELLORIN_TEST_OUTPUT_DIR;
    return base + "/" + name;
}
