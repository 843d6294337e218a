// CAboutDlg: the About box, which shows the flat push button and the flat combo box at work in an
// ordinary dialog. The combo box's three items come from the template's initialisation data.
#pragma once

#include "controls/button_quor.h"
#include "controls/combo_box_quor.h"
#include "platform/fw/dialog.h"

class CAboutDlg : public CDialog {
public:
    // No parent: the framework makes the application's main window the owner.
    CAboutDlg();

    CButtonQuor m_btnOK;      // IDOK
    CComboBoxQuor m_cboItems; // IDC_ABOUT_COMBO

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
