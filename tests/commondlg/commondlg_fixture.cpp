/*
 * Shows the framework's file prompt from two menu commands and records each outcome, so a test can
 * compare it with what its script did. Both handlers count the prompt before it runs, and a
 * cancelled one clears the earlier path. The file verbs are registered after the base setup.
 */
#include "commondlg_fixture.h"

#include "platform/fw/afxres.h"
#include "platform/fw/filedialog.h"
#include "platform/fw/winapp.h"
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
    // The prompt writes its answer into this copy, so m_strStart is unchanged for the next one.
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
    DialogScriptTest::SetUp();
    pl::script::RegisterFileCommands();
}
