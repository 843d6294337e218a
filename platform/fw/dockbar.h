// CDockBar: the control bar along one side of a frame (or inside a floating tool window) that
// holds the docked bars in rows, lays them out and takes its band of the frame in the layout.
#pragma once

#include <vector>

#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)

public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // dwStyle: WS_ bits and one CBRS_ALIGN_ side; nID one of AFX_IDW_DOCKBAR_*.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Takes pBar from wherever it is docked. With lpRect (screen coordinates, the bar's
    // outline) the bar goes into the row under the rectangle's centre at its leading edge, or
    // into a new row before or after the others; without it, into a new last row.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar into row nRow (a new last row when there is no such row) at nOffset pixels
    // along the row.
    void DockControlBarAt(CControlBar* pBar, int nRow, int nOffset);
    // Lets go of pBar without moving its window; FALSE when it is not here. A floating dock
    // bar that is left empty closes its tool window.
    BOOL RemoveControlBar(CControlBar* pBar);
    // The row of pBar and its offset along it; FALSE when it is not here.
    BOOL FindBar(const CControlBar* pBar, int& nRow, int& nOffset) const;
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    std::vector<CControlBar*> GetDockedBars() const;
    // A docked bar was shown or hidden.
    void OnBarVisibilityChanged(CControlBar* pBar);

    // The rows' thickness across the side; along it, the longest row (or 32767 to stretch).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Places the bars inside a client area of the given length along the side.
    void LayoutBars(int nLength);

    BOOL m_bFloating;

protected:
    struct Slot {
        CControlBar* pBar = nullptr;
        int nOffset = 0; // along the row, from the dock bar's leading edge
    };
    using Row = std::vector<Slot>;

    BOOL IsHorzDock() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // The size pBar asks for on this side, with the layout committed or only measured.
    CSize BarSize(CControlBar* pBar, BOOL bCommit) const;
    // Each row's extent across the side (start, thickness), leaving pExclude out.
    std::vector<std::pair<int, int>> RowSpans(const CControlBar* pExclude) const;
    // Puts pBar in this dock bar: its styles, its parent, its owner, its m_pDockBar.
    void AttachBar(CControlBar* pBar);
    void DropEmptyRows();

    DECLARE_MESSAGE_MAP()
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    std::vector<Row> m_rows;
};

// The side a dock bar id stands for (CBRS_ALIGN_TOP ...), 0 for the floating one or another id.
DWORD AfxDockBarAlign(UINT nDockBarID);
// The dock bar id of a side bit, 0 for none.
UINT AfxDockBarID(DWORD dwAlign);
