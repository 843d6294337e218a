// The editor's view: the rich-text view with the print margins of this program.
#pragma once

#include "platform/fw/richedit_view.h"

class CPellorinDoc;

class CPellorinView : public CRichEditView {
    DECLARE_DYNCREATE(CPellorinView)

public:
    CPellorinView() = default;
    ~CPellorinView() override = default;

    CPellorinDoc* GetDocument() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();
    void OnEditFind();
    // The rich-edit view's own Undo update, then the open look while the tree panel under the
    // Undo button shows.
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
};
