// CDockState: a frame's bar layout as values (each bar's id, side, row and place in the row,
// floating position, visibility, orientation, where it last docked), kept in the profile.
#pragma once

#include <vector>

#include "platform/fw/cpoint.h"
#include "platform/fw/csize.h"
#include "platform/fw/object.h"

struct CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    UINT m_nDockBarID = 0; // AFX_IDW_DOCKBAR_*; 0 for a bar that is in no dock bar
    int m_nRow = 0;        // the row within the dock bar
    int m_nOffset = 0;     // pixels along the row
    CPoint m_pointPos;     // floating: the tool window's corner on the screen
    UINT m_uMRUDockID = 0; // where a floating bar docks back to; 0 for nowhere yet
    int m_nMRURow = 0;
    int m_nMRUOffset = 0;
};

class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)

public:
    std::vector<CControlBarInfo> m_arrBarInfo;
    CSize m_sizeScreen; // the screen the layout was made on

    // Reads what the profile holds (nothing when there is nothing); values are taken as they
    // are: the frame checks them when it applies the state.
    void LoadState(LPCSTR lpszProfileName);
    void SaveState(LPCSTR lpszProfileName) const;
    void Clear();

    // More bars than this in a stored layout are not read.
    static constexpr int kMaxBars = 256;
};
