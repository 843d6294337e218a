// CWindowListDialog: the "Windows" dialog of the Window menu. Lists the open document windows and
// activates one, saves or closes the documents of the selected ones, cascades or tiles the
// selected ones while minimising the others, or minimises the selected ones.
#pragma once

#include "controls/button_quor.h"
#include "dialogs/window_list_box.h"
#include "platform/fw/dialog.h"

class CWindowListDialog : public CDialog {
public:
    // pParent is the main frame, whose MDI client holds the windows listed.
    explicit CWindowListDialog(CWnd* pParent);

    CButtonQuor m_btnActivate; // IDOK, "&Activate"
    CButtonQuor m_btnOK;       // IDCANCEL, "OK": ends the dialog
    CButtonQuor m_btnTileVert;
    CButtonQuor m_btnTileHorz;
    CButtonQuor m_btnSave;
    CButtonQuor m_btnMinimize;
    CButtonQuor m_btnClose;
    CButtonQuor m_btnCascade;
    CWindowListBox m_lstWindows; // text: path name or caption; item data: the window's handle

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Activate: brings the window of the entry with the focus rectangle to the front.
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
    void OnDblclkWindowList();
    void OnSelchangeWindowList();
    void OnSave();
    void OnCloseWindows();
    void OnCascade();
    void OnTileHorz();
    void OnTileVert();
    void OnMinimize();

private:
    void FillList();
    void UpdateButtons();
    void SaveOrClose(bool bClose);
    void ArrangeWindows(UINT message, WPARAM wParam);
    HWND GetMDIClient() const;
};
