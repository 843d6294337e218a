// A headless screen with a real MDI frame made from the application's resources and a template
// of documents, as the program has; a script given to the driver answers message boxes and
// dialogs. The tests of documents, views, print preview and the window list start here.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/mdiframe.h"
#include "platform/script/script_driver.h"

class MdiFrameTest : public ::testing::Test {
protected:
    // The platform, the application and the frame, not yet shown.
    void SetUp() override;
    // Closes every document without asking, then the frame and the platform.
    void TearDown() override;

    void showFrame(int nCmdShow = SW_SHOW);
    // The template of documents the frame opens (File, New and the like).
    void useTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);

    // The script runs whenever a loop waits for input from now on.
    void script(const std::string& text);
    // Closes every document without asking, and any document window left without one.
    void closeAllDocuments();
    std::vector<HWND> documentWindows() const; // the MDI client's visible children

    pl::HeadlessBackend backend{SIZE{1024, 768}};
    std::unique_ptr<pl::script::ScriptDriver> driver_;
    CMDIFrameWnd* frame = nullptr;
    std::unique_ptr<CMultiDocTemplate> docTemplate;
};
