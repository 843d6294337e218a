// A headless screen with the script driver's dialog and file words, the application object,
// a test frame whose File Open and File Save As run the file dialog, and helpers to run scripts
// and to pump modeless dialogs through the framework's pre-translation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"
#include "platform/script/script_driver.h"
#include "platform/win/runtime.h"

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

class CommonDlgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script runs whenever a loop waits for input from now on.
    void script(const std::string& text);
    // Runs the application's loop (through the framework's pre-translation) until the script
    // has ended.
    void runLoop();
    // Every queued message through CWnd::WalkPreTranslateTree first, as the application does.
    void pump();

    pl::HeadlessBackend backend{SIZE{800, 600}};
    std::unique_ptr<pl::script::ScriptDriver> driver_;
};

// Where a test writes its screenshots.
std::string OutputPath(const std::string& name);
