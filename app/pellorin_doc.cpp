/*
 * Binds the rich-edit document to this program's own item class and sends the link and object verb
 * commands to the COleDocument handlers.
 */
#include "app/pellorin_doc.h"

#include "app/cntr_item.h"
#include "platform/fw/afxres.h"

IMPLEMENT_DYNCREATE(CPellorinDoc, CRichEditDoc)

BEGIN_MESSAGE_MAP(CPellorinDoc, CRichEditDoc)
ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, &COleDocument::OnUpdateEditLinksMenu)
ON_COMMAND(ID_OLE_EDIT_LINKS, &COleDocument::OnEditLinks)
ON_UPDATE_COMMAND_UI_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, &COleDocument::OnUpdateObjectVerbMenu)
END_MESSAGE_MAP()

void CPellorinDoc::Serialize(CArchive& ar) { CRichEditDoc::Serialize(ar); }

BOOL CPellorinDoc::OnNewDocument() { return COleLinkingDoc::OnNewDocument() ? TRUE : FALSE; }

// The method is const but the item's constructor takes a mutable document, hence the cast.
CRichEditCntrItem* CPellorinDoc::CreateClientItem(REOBJECT* preo) const {
    return new CPellorinCntrItem(preo, const_cast<CPellorinDoc*>(this));
}
