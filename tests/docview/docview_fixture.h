// The MDI frame of tests/support/mdi_frame_fixture.h with a template of rich-edit documents, as the
// program has.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/afxres.h"
#include "platform/fw/richedit_view.h"
#include "tests/support/mdi_frame_fixture.h"

class CTestRichDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CTestRichDoc)

public:
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const override;
    // How often the document was written out (Serialize storing).
    int m_nWrites = 0;
    void Serialize(CArchive& ar) override;
};

class DocViewTest : public MdiFrameTest {
protected:
    void SetUp() override;

    CTestRichDoc* newDocument();
    // Window, New Window, as the menu sends it.
    void windowNew() { frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0); }
    std::vector<CRichEditView*> views(CDocument* pDoc) const;
    std::vector<std::string> titles() const; // the document windows' titles, front to back
    static std::string text(CWnd* pWnd);
};
