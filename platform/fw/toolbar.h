// The framework's toolbar: a control bar around the toolbar control, with buttons loaded from a
// toolbar resource and its bitmap, the idle update of the buttons from their commands, tooltips
// and status-bar prompts for the buttons, and a row or column layout for the side it docks on.
#pragma once

#include <memory>

#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"
#include "platform/win/comctl.h"
#include "platform/win/gdi.h"

// The framework's style word of a button: the TBSTYLE_ bits in the low byte, the TBSTATE_ bits
// in the byte above.
#define TBBS_BUTTON TBSTYLE_BUTTON
#define TBBS_SEPARATOR TBSTYLE_SEP
#define TBBS_CHECKBOX TBSTYLE_CHECK
#define TBBS_GROUP TBSTYLE_GROUP
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN TBSTYLE_DROPDOWN
#define TBBS_CHECKED (TBSTATE_CHECKED << 8)
#define TBBS_PRESSED (TBSTATE_PRESSED << 8)
#define TBBS_ENABLED (TBSTATE_ENABLED << 8)
#define TBBS_HIDDEN (TBSTATE_HIDDEN << 8)
#define TBBS_INDETERMINATE (TBSTATE_INDETERMINATE << 8)
#define TBBS_WRAPPED (TBSTATE_WRAP << 8)

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar();
    ~CToolBar() override;

    // Creates the toolbar control. dwCtrlStyle holds TBSTYLE_ window styles; of dwStyle the WS_
    // bits go to the window and the CBRS_ bits to m_dwStyle. rcBorders are the bar's borders.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = 0xE800);
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = 0xE800);

    // Buttons from a toolbar resource (its size and commands) and the bitmap of the same name.
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    // Images from a bitmap: light grey (192, 192, 192) is the transparent button face.
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // Button size and image size; the control takes both.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // One button per id, 0 a separator; the buttons take the images in order. With no ids,
    // nIDCount empty buttons (to be set up with SetButtonInfo).
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // A separator's image is its width.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    int GetCount() const;

    // The toolbar control itself, bypassing this object's message map.
    HWND GetToolBarCtrl() const { return m_hWnd; }
    LRESULT DefCtrlMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Performs a pending button layout: the rows (or the column) for the bar's orientation.
    void Layout();

    // Button layout is pending: done at the next paint, size or size query.
    BOOL m_bDelayedButtonLayout = TRUE;
    CSize m_sizeImage{16, 15};
    CSize m_sizeButton{23, 22};

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void SetBarStyle(DWORD dwStyle) override;
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnDestroy();

    // The bar lies horizontally (docked top or bottom, or floating).
    BOOL IsHorzLayout() const;
    // Sets or clears TBSTATE_WRAP on every button: one column, or one row.
    void CommitWraps(BOOL bVertical);
    // The extent of the buttons as the control placed them, with its margins.
    CSize ButtonsExtent() const;
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;

private:
    struct ImageListDeleter {
        void operator()(_IMAGELIST* list) const { ImageList_Destroy(list); }
    };
    std::unique_ptr<_IMAGELIST, ImageListDeleter> m_images;
    BOOL m_bVertical = FALSE; // the orientation the buttons were last laid out for
};
