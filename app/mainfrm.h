// The application's main window: the MDI frame that holds the document windows, the menu, the
// flat toolbar and the flat status bar.
#pragma once

#include "app/formatbar.h"
#include "controls/combo_box_quor.h"
#include "controls/statusbar_quor.h"
#include "controls/toolbar_quor.h"
#include "platform/fw/mdiframe.h"
#include "popup/color_grid.h"
#include "popup/my_list_ctrl.h"
#include "popup/my_tree_ctrl.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame() = default;
    ~CMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Shows or hides the find box for the toolbar's side before and after the layout.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Editing keys typed in a box of a bar edit the box, not the document.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Puts a searched text at the top of the find box's list and into the settings.
    void RememberSearch(LPCSTR lpszText);

    CToolBarQuor m_wndToolBar;
    CFormatBar m_wndFormatBar;
    CStatusBarQuor m_wndStatusBar;
    CComboBoxQuor m_wndFindCombo; // the find box
    CMyTreeCtrl m_wndTree;        // the panel under the Undo button
    CMyListCtrl m_wndList;        // the panel under the Date button
    CColorGrid m_wndColorGrid;    // the panel under the format bar's Colour button

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnDate();
    // The Window menu's "&Windows..." entry and the window list it opens (mainfrm_windows.cpp).
    void OnUpdateWindowsDialog(CCmdUI* pCmdUI);
    void OnWindowsDialog();
    // The drop-down panels under the Undo and Date buttons (mainfrm_dropdowns.cpp).
    void CreateDropDownControls();
    void OnEditUndoDropDown();
    void OnDateDropDown();
    void OnCharColorDropDown();
    void OnUpdateDate(CCmdUI* pCmdUI);
    // The find box in its place holder after the Date button (mainfrm_find.cpp).
    void CreateFindBox();
    void PlaceFindBox();
    int FindBoxPlaceHolder() const;
};
