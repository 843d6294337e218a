// The MDI frame of tests/support/mdi_frame_fixture.h with a toolbar and a status bar, and a
// template of rich-edit documents whose views print inside half-inch margins, as the program's do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fw/preview_view.h"
#include "platform/fw/richedit_view.h"
#include "platform/fw/statusbar.h"
#include "platform/fw/toolbar.h"
#include "tests/support/mdi_frame_fixture.h"

class CPreviewTestDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CPreviewTestDoc)

public:
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const override;
};

class CPreviewTestView : public CRichEditView {
    DECLARE_DYNCREATE(CPreviewTestView)

public:
    void OnInitialUpdate() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class PreviewTest : public MdiFrameTest {
protected:
    void SetUp() override;

    // A document of `lines` numbered lines after a paragraph long enough to wrap.
    CPreviewTestView* openDocument(int lines);
    // File, Print Preview as the menu sends it; the preview, or NULL when none shows.
    CPreviewView* preview();
    // A command as the frame gets it from a menu, a key or the preview's bar.
    void command(UINT nID) { frame->SendMessage(WM_COMMAND, nID, 0); }
    // Whether the frame's routing enables the command now (the idle pass's question).
    bool enabled(UINT nID);
    std::string statusText() const;
    // The pages the view makes when printed on the same paper, through the printer itself.
    unsigned printedPages(CRichEditView* pView);

    CToolBar* toolBar = nullptr;
    CStatusBar* statusBar = nullptr;
};
