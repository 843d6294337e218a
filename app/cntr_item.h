// An object embedded in or linked from the editor's document.
#pragma once

#include "platform/fw/richedit_view.h"

class CPellorinDoc;

class CPellorinCntrItem : public CRichEditCntrItem {
    DECLARE_SERIAL(CPellorinCntrItem)

public:
    CPellorinCntrItem(REOBJECT* preo = nullptr, CPellorinDoc* pContainer = nullptr);
};
