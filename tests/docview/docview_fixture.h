// A headless screen with a real MDI frame made from the application's resources and a template
// of rich-edit documents, as the program has; the script driver answers message boxes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/mdiframe.h"
#include "platform/fw/richedit_view.h"
#include "platform/script/script_driver.h"

class CTestRichDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CTestRichDoc)

public:
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const override;
    // How often the document was written out (Serialize storing).
    int m_nWrites = 0;
    void Serialize(CArchive& ar) override;
};

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script runs whenever a loop waits for input from now on.
    void script(const std::string& text);
    CTestRichDoc* newDocument();
    // Window, New Window, as the menu sends it.
    void windowNew() { frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0); }
    std::vector<CRichEditView*> views(CDocument* pDoc) const;
    std::vector<std::string> titles() const; // the document windows' titles, front to back
    static std::string text(CWnd* pWnd);

    pl::HeadlessBackend backend{SIZE{1024, 768}};
    std::unique_ptr<pl::script::ScriptDriver> driver_;
    CMDIFrameWnd* frame = nullptr;
    std::unique_ptr<CMultiDocTemplate> docTemplate;
};
