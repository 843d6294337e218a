// A headless screen with the script driver's dialog and file words, the application object,
// a test frame whose File Open and File Save As run the file dialog, and helpers to run scripts
// and to pump modeless dialogs through the framework's pre-translation.
#pragma once

#include <gtest/gtest.h>

#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"
#include "platform/win/runtime.h"
#include "tests/support/dialog_fixture.h"

// A main window whose ID_FILE_OPEN and ID_FILE_SAVE_AS ask AfxPromptFileName and remember the
// answer.
class CTestFrame : public CWnd {
public:
    BOOL CreateFrame();
    CString m_strStart;  // what the prompt starts with
    CString m_strChosen; // the path chosen, empty after Cancel
    int m_nPrompts = 0;
    BOOL m_bLastResult = FALSE;

protected:
    void OnFileOpen();
    void OnFileSaveAs();
    DECLARE_MESSAGE_MAP()
};

class CommonDlgTest : public DialogScriptTest {
protected:
    void SetUp() override;
};

