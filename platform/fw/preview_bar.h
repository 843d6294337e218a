// The print preview's own bar along the top of the frame: push buttons for Print..., Next Page,
// Prev Page, One Page/Two Page, Zoom In, Zoom Out and Close. Their commands go to the frame,
// which hands them to the preview first; pointing at a button shows its prompt in the status
// bar.
#pragma once

#include <vector>

#include "platform/fw/afxres.h"
#include "platform/fw/controlbar.h"

class CPreviewBar : public CControlBar {
    DECLARE_DYNAMIC(CPreviewBar)

public:
    CPreviewBar();
    ~CPreviewBar() override;

    BOOL Create(CWnd* pParentWnd, UINT nID = AFX_IDW_PREVIEW_BAR);
    // The button for a command, NULL when the bar has none.
    HWND GetButton(UINT nID) const;
    static const std::vector<UINT>& ButtonIDs();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy);

private:
    void Layout();
    int ButtonWidth(UINT nID) const;

    std::vector<HWND> m_buttons;
    HWND m_hWndPointed = nullptr; // the button whose prompt shows
    int m_cyButton = 22;
};
