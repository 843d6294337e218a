// The editor's document: rich text with embedded objects, read and written as RTF.
#pragma once

#include "platform/fw/richedit_view.h"

class CPellorinDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CPellorinDoc)

public:
    CPellorinDoc() = default;
    ~CPellorinDoc() override = default;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const override;

protected:
    DECLARE_MESSAGE_MAP()
};
