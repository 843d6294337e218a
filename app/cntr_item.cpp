/*
 * Passes the object description and the owning document straight to the base item.
 */
#include "app/cntr_item.h"

#include "app/pellorin_doc.h"

IMPLEMENT_SERIAL(CPellorinCntrItem, CRichEditCntrItem, 0)

CPellorinCntrItem::CPellorinCntrItem(REOBJECT* preo, CPellorinDoc* pContainer) : CRichEditCntrItem(preo, pContainer) {}
