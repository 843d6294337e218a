// The format bar: a second flat toolbar, docked under the main one, holding the font name and
// size boxes before its Bold, Italic, Underline, Colour, alignment and Bullets buttons. The
// boxes follow the selection through the command-update handlers of their ids, like the buttons.
#pragma once

#include <map>
#include <string>

#include "app/font_name_box.h"
#include "controls/combo_box_quor.h"
#include "controls/toolbar_quor.h"

class CFrameWnd;

class CFormatBar : public CToolBarQuor {
    DECLARE_DYNAMIC(CFormatBar)

public:
    ~CFormatBar() override;
    // The bar (control bar id ID_VIEW_FORMATBAR), its buttons and both boxes.
    BOOL Create(CFrameWnd* pParent);
    // The boxes stand in their place holders while the bar lies horizontally and hide while it
    // stands on a side.
    void PlaceBoxes();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The text a box's command applies: the chosen list item while a choice from the list is
    // being made, else the text in the box.
    CString GetBoxText(CComboBoxQuor& box) const;
    // SYMBOL_CHARSET for an installed symbol face, else ANSI_CHARSET.
    int FaceCharSet(LPCSTR lpszFace) const { return m_wndFontName.FaceCharSet(lpszFace); }

    CFontNameBox m_wndFontName;
    CComboBoxQuor m_wndFontSize;
};
