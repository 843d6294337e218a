/*
 * Holds control bars in rows, along one side of a frame or in a floating tool window, each slot
 * being a bar and its offset along the row. Docking takes a bar out of its former dock bar,
 * restyles and reparents it in AttachBar, then gives it a slot; removal drops rows left empty.
 * m_rows and each bar's m_pDockBar have to agree, so both change together. On WM_SIZEPARENT a
 * docked dock bar measures its rows, cuts that strip from the frame's remaining rectangle and has
 * LayoutBars place the bars.
 */
#include "platform/fw/dockbar.h"

#include <algorithm>

#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/wnd_class.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CDockBar::OnIdleUpdateCmdUI)
ON_WM_DESTROY()
END_MESSAGE_MAP()

DWORD AfxDockBarAlign(UINT nDockBarID) {
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

// The inverse of AfxDockBarAlign. The first bit found wins, so a style with both top and left set
// gives the top bar; no alignment bit gives 0.
UINT AfxDockBarID(DWORD dwAlign) {
    if (dwAlign & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
    if (dwAlign & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
    if (dwAlign & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
    if (dwAlign & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

// Bars can outlive the dock bar, so their back pointers are cleared, but only where they still
// name this one.
CDockBar::~CDockBar() {
    for (Row& row : m_rows)
        for (Slot& slot : row)
            if (slot.pBar && slot.pBar->m_pDockBar == this) slot.pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    DWORD dwWindowStyle = SplitBarStyle(dwStyle, m_dwStyle);
    // Only the alignment bits are kept; AttachBar and OnSizeParent read the side from them.
    m_dwStyle &= CBRS_ALIGN_ANY;
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) return FALSE;
    // Created with an empty rectangle; OnSizeParent gives a docked one its place.
    return CWnd::Create(_afxWndControlBar, nullptr,
                        dwWindowStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::OnDestroy() {
    // The bars are children and go with this window: they are docked nowhere from now on.
    for (Row& row : m_rows)
        for (Slot& slot : row)
            if (slot.pBar && slot.pBar->m_pDockBar == this) slot.pBar->m_pDockBar = nullptr;
    // Emptied before the base class runs, so that the destructor later finds no slots to visit.
    m_rows.clear();
    CControlBar::OnDestroy();
}

// ---- the bars it holds
// -----------------------------------------------------------------------------

void CDockBar::AttachBar(CControlBar* pBar) {
    // What the bar's former place set is cleared first, or a bar moved from left to top would
    // carry both alignments; its other styles survive.
    DWORD dwStyle = pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
    if (m_bFloating) {
        dwStyle |= CBRS_FLOATING | CBRS_ALIGN_TOP;
    } else {
        DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
        // The bar's border faces the frame's inside: CBRS_TOP, CBRS_LEFT ...
        dwStyle |= align == CBRS_ALIGN_TOP      ? CBRS_TOP
                   : align == CBRS_ALIGN_BOTTOM ? CBRS_BOTTOM
                   : align == CBRS_ALIGN_LEFT   ? CBRS_LEFT
                                                : CBRS_RIGHT;
    }
    pBar->SetBarStyle(dwStyle);
    if (::GetParent(pBar->m_hWnd) != m_hWnd) pBar->SetParent(this);
    // Commands and notifications still go to the frame, wherever the bar sits.
    CFrameWnd* pSite = pBar->m_pDockSite ? pBar->m_pDockSite : m_pDockSite;
    // The bar's own dock site goes before this dock bar's; with neither, the owner stays as it
    // was.
    if (pSite) pBar->SetOwner(pSite);
    pBar->m_pDockBar = this;
}

// Rows after a dropped one move down, so a row number taken before this call may be stale.
void CDockBar::DropEmptyRows() {
    m_rows.erase(
        std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.empty(); }),
        m_rows.end());
}

// lpRect is in screen coordinates, and its centre across the rows picks the place. With rows at 0
// to 26 and 26 to 56, a centre of 40 joins the second row, -5 opens a new first row and 70 a new
// last one. A null rectangle also opens a new last row, at offset 0.
void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
    if (!pBar || !pBar->m_hWnd || !m_hWnd) return;
    // Has to come before the row count is read: the bar may leave this same dock bar and take its
    // row with it.
    if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveControlBar(pBar);
    int nJoin = -1;                               // the row the bar joins
    int nNewAt = static_cast<int>(m_rows.size()); // or where a new row goes
    int nOffset = 0;
    if (lpRect) {
        CRect r(lpRect);
        ScreenToClient(&r);
        const bool horz = IsHorzDock();
        int centre = horz ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
        nOffset = std::max(0, static_cast<int>(horz ? r.left : r.top));
        std::vector<std::pair<int, int>> spans = RowSpans(nullptr);
        for (size_t i = 0; i < spans.size(); ++i) {
            // The spans touch and start at 0, so this holds only for a centre before the first
            // row. A row whose bars are all hidden has no thickness and cannot be joined.
            if (centre < spans[i].first) {
                nNewAt = static_cast<int>(i);
                break;
            }
            if (centre < spans[i].first + spans[i].second) {
                nJoin = static_cast<int>(i);
                break;
            }
        }
    }
    AttachBar(pBar);
    Slot slot{pBar, nOffset};
    if (nJoin >= 0)
        m_rows[static_cast<size_t>(nJoin)].push_back(slot);
    else
        m_rows.insert(m_rows.begin() + nNewAt, Row{slot});
}

// nRow counts the rows left once the bar has gone from its old place. With A alone in row 0 and B
// in row 1, docking A at row 1 finds one row left, so A gets a new row after B. A number out of
// range, such as -1, means a new last row.
void CDockBar::DockControlBarAt(CControlBar* pBar, int nRow, int nOffset) {
    if (!pBar || !pBar->m_hWnd || !m_hWnd) return;
    if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveControlBar(pBar);
    AttachBar(pBar);
    Slot slot{pBar, std::max(0, nOffset)};
    if (nRow >= 0 && nRow < static_cast<int>(m_rows.size()))
        m_rows[static_cast<size_t>(nRow)].push_back(slot);
    else
        m_rows.push_back(Row{slot});
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
    bool found = false;
    for (Row& row : m_rows) {
        auto it =
            std::find_if(row.begin(), row.end(), [pBar](const Slot& s) { return s.pBar == pBar; });
        if (it != row.end()) {
            row.erase(it);
            found = true;
            break;
        }
    }
    // FALSE means the bar was not held here, and nothing has changed.
    if (!found) return FALSE;
    DropEmptyRows();
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
    if (m_bFloating && m_rows.empty() && m_hWnd) {
        // The tool window has nothing left to show. It goes later: the caller may be one of
        // its own message handlers.
        if (CWnd* pFrame = GetParent()) {
            pFrame->ShowWindow(SW_HIDE);
            pFrame->PostMessage(WM_CLOSE);
        }
    }
    return TRUE;
}

// nRow and nOffset are written only when the bar is found.
BOOL CDockBar::FindBar(const CControlBar* pBar, int& nRow, int& nOffset) const {
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (const Slot& s : m_rows[r])
            if (s.pBar == pBar) {
                nRow = static_cast<int>(r);
                nOffset = s.nOffset;
                return TRUE;
            }
    return FALSE;
}

// Hidden bars count here; GetDockedVisibleCount leaves them out.
int CDockBar::GetDockedCount() const {
    int n = 0;
    for (const Row& row : m_rows)
        n += static_cast<int>(row.size());
    return n;
}

int CDockBar::GetDockedVisibleCount() const {
    int n = 0;
    for (const Row& row : m_rows)
        for (const Slot& s : row)
            if (s.pBar->IsVisible()) ++n;
    return n;
}

// A separate list, so a caller can dock or remove bars while walking it.
std::vector<CControlBar*> CDockBar::GetDockedBars() const {
    std::vector<CControlBar*> bars;
    for (const Row& row : m_rows)
        for (const Slot& s : row)
            bars.push_back(s.pBar);
    return bars;
}

void CDockBar::OnBarVisibilityChanged(CControlBar*) {
    if (m_bFloating) {
        // The tool window shows while it has something to show.
        CFrameWnd* pFrame = GetParentFrame();
        if (!pFrame) return;
        if (GetDockedVisibleCount() > 0) {
            // Laid out before it is shown, so the window appears at its right size; SW_SHOWNA then
            // leaves the active window as it is.
            pFrame->RecalcLayout();
            if (!pFrame->IsWindowVisible()) pFrame->ShowWindow(SW_SHOWNA);
        } else if (pFrame->IsWindowVisible()) {
            pFrame->ShowWindow(SW_HIDE);
        }
        return;
    }
    if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
}

// ---- layout
// ------------------------------------------------------------------------------------------

CSize CDockBar::BarSize(CControlBar* pBar, BOOL bCommit) const {
    DWORD mode = m_bFloating    ? (LM_HORZ | LM_MRUWIDTH)
                 : IsHorzDock() ? (LM_HORZ | LM_HORZDOCK)
                                : LM_VERTDOCK;
    // Without LM_COMMIT the bar is only measured; LayoutBars is the one caller that commits.
    if (bCommit) mode |= LM_COMMIT;
    CSize size = pBar->CalcDynamicLayout(-1, mode);
    // A negative size would make the running positions go backwards and rows overlap.
    size.cx = std::max<LONG>(0, size.cx);
    size.cy = std::max<LONG>(0, size.cy);
    return size;
}

// Gives start and thickness across the rows: thicknesses 26 and 30 yield (0, 26) and (26, 30). A
// row with nothing visible still gets an entry, so that index i stays the index into m_rows.
std::vector<std::pair<int, int>> CDockBar::RowSpans(const CControlBar* pExclude) const {
    std::vector<std::pair<int, int>> spans;
    const bool horz = IsHorzDock();
    int across = 0;
    for (const Row& row : m_rows) {
        int thickness = 0;
        for (const Slot& s : row) {
            if (s.pBar == pExclude || !s.pBar->IsVisible()) continue;
            CSize size = BarSize(s.pBar, FALSE);
            thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
        }
        spans.emplace_back(across, thickness);
        across += thickness;
    }
    return spans;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL) {
    const bool horz = IsHorzDock();
    int across = 0, along = 0;
    for (const Row& row : m_rows) {
        // Sorted on a copy, so measuring leaves the rows as they are. The sort is stable: bars of
        // equal offset keep their docking order.
        std::vector<Slot> slots = row;
        std::stable_sort(slots.begin(), slots.end(),
                         [](const Slot& a, const Slot& b) { return a.nOffset < b.nOffset; });
        int thickness = 0, pos = 0;
        for (const Slot& s : slots) {
            if (!s.pBar->IsVisible()) continue;
            CSize size = BarSize(s.pBar, FALSE);
            // A floating bar sits at the window's corner; docked ones keep their places.
            int lead = m_bFloating ? pos : std::max(pos, s.nOffset);
            // Offsets are wishes: with offsets 0 and 50 and lengths 80 and 60, the second bar
            // starts at max(80, 50) = 80 and the row ends at 140.
            pos = lead + static_cast<int>(horz ? size.cx : size.cy);
            thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
        }
        across += thickness;
        along = std::max(along, pos);
    }
    // Stands for as long as the side allows; OnSizeParent uses only the thickness of the result.
    if (bStretch) along = 32767;
    return horz ? CSize(along, across) : CSize(across, along);
}

// Follows the same walk as CalcFixedLayout, but sorts the rows in place, commits the sizes and
// moves the windows. A length of 0 or less turns off the fitting at the end.
void CDockBar::LayoutBars(int nLength) {
    const bool horz = IsHorzDock();
    int across = 0;
    for (Row& row : m_rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Slot& a, const Slot& b) { return a.nOffset < b.nOffset; });
        int thickness = 0, pos = 0;
        for (Slot& s : row) {
            if (!s.pBar->IsVisible()) continue;
            CSize size = BarSize(s.pBar, TRUE);
            int len = static_cast<int>(horz ? size.cx : size.cy);
            // For a length of 200, a bar 60 long with offset 170 and a neighbour ending at 80 goes
            // to max(80, 140) = 140. At a length of 120 it stays at 80 and sticks out to 140. The
            // slot's offset is not changed, so the bar returns to it when there is room again.
            int lead = m_bFloating ? pos : std::max(pos, s.nOffset);
            // A bar that would stick out past the end moves back, as far as the one before it.
            if (nLength > 0 && lead + len > nLength) lead = std::max(pos, nLength - len);
            CRect want = horz ? CRect(lead, across, lead + size.cx, across + size.cy)
                              : CRect(across, lead, across + size.cx, lead + size.cy);
            CRect now;
            s.pBar->GetWindowRect(&now);
            ScreenToClient(&now);
            // A bar already in place is left alone, which spares it needless moves and repaints.
            if (now != want)
                s.pBar->SetWindowPos(nullptr, want.left, want.top, want.Width(), want.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
            pos = lead + len;
            thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
        }
        across += thickness;
    }
}

// Side bars share one rectangle in turn: each takes its strip and leaves the rest to the next.
// With 400 by 300 left at (0, 0), a top bar 26 thick takes rows 0 to 26 and leaves a top of 26.
LRESULT CDockBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || m_bFloating) return 0;
    const bool horz = IsHorzDock();
    CRect avail(layout->rect);
    CSize size = CalcFixedLayout(TRUE, horz);
    // Never thicker than the space left, so the remaining rectangle cannot turn inside out.
    int thickness = horz ? std::min<int>(size.cy, std::max(0, avail.Height()))
                         : std::min<int>(size.cx, std::max(0, avail.Width()));
    CRect r = avail;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (align & CBRS_ALIGN_TOP) {
        r.bottom = r.top + thickness;
        layout->rect.top += thickness;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        r.top = r.bottom - thickness;
        layout->rect.bottom -= thickness;
    } else if (align & CBRS_ALIGN_LEFT) {
        r.right = r.left + thickness;
        layout->rect.left += thickness;
    } else {
        r.left = r.right - thickness;
        layout->rect.right -= thickness;
    }
    if (horz)
        layout->sizeTotal.cy += thickness;
    else
        layout->sizeTotal.cx += thickness;
    // Placed even when empty: where the side is matters to a bar dragged over it.
    CRect now;
    GetWindowRect(&now);
    // SetWindowPos places a child in its parent's client coordinates, so the comparison needs the
    // same ones.
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&now);
    if (now != r)
        SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Runs even when this window did not move, since a bar inside may have changed size, offset or
    // visibility.
    LayoutBars(horz ? r.Width() : r.Height());
    return 0;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT CDockBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // The idle update reaches the frame's descendants; floating bars live in tool windows of
    // their own. The frame's first dock bar passes it on to them.
    if (m_bFloating || !m_pDockSite) return 0;
    // Looks for the first side that exists, in this fixed order; only that dock bar goes on, so
    // floating bars get the message once and not once per side.
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                    AFX_IDW_DOCKBAR_RIGHT}) {
        CControlBar* pFirst = m_pDockSite->GetControlBar(id);
        if (!pFirst) continue;
        if (pFirst != this) return 0;
        break;
    }
    // Walked from a local list, because a handler run by SendMessage may dock or remove bars.
    std::vector<CControlBar*> bars = m_pDockSite->GetControlBars();
    for (CControlBar* pBar : bars)
        if (pBar->m_pDockBar && pBar->m_pDockBar->m_bFloating && pBar->IsVisible())
            pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam);
    return 0;
}
