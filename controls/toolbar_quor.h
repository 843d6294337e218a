// The flat toolbar: the framework toolbar with its own flat painting (a pale background, one-pixel
// highlight rectangles, thin separators, small drop-down arrows, raised icons with a shadow) and
// the drop-down notification of a button's arrow turned into a command for the frame.
#pragma once

#include "platform/fw/toolbar.h"

class CToolBarQuor : public CToolBar {
    DECLARE_DYNAMIC(CToolBarQuor)

public:
    ~CToolBarQuor() override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    // The reflected TBN_DROPDOWN: the dock site gets the command whose id is the 16-bit
    // negation of the button's; when nobody takes it the press counts as a press of the button.
    void OnDropDown(NMHDR* pNotifyStruct, LRESULT* pResult);
};
