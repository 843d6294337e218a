// A document window: the MDI child frame that holds one view.
#pragma once

#include "platform/fw/mdiframe.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame() = default;
    ~CChildFrame() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
