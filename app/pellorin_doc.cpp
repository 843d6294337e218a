#include "app/pellorin_doc.h"

#include "app/cntr_item.h"

IMPLEMENT_DYNCREATE(CPellorinDoc, CRichEditDoc)

void CPellorinDoc::Serialize(CArchive& ar) { CRichEditDoc::Serialize(ar); }

BOOL CPellorinDoc::OnNewDocument() { return COleLinkingDoc::OnNewDocument() ? TRUE : FALSE; }

CRichEditCntrItem* CPellorinDoc::CreateClientItem(REOBJECT* preo) const {
    return new CPellorinCntrItem(preo, const_cast<CPellorinDoc*>(this));
}
