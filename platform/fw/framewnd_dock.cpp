// CFrameWnd's docking: the dock bars along its sides, docking and floating bars, and the bar
// layout taken from and given to a CDockState (and so to the profile).
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/fw/afxres.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/dockcontext.h"
#include "platform/fw/dockstate.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/minidockframe.h"
#include "platform/fw/preview_bar.h"
#include "platform/fw/winapp.h"

namespace {

constexpr DWORD kSideOrder[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT,
                                CBRS_ALIGN_RIGHT};

CDockBar* SideDockBar(CFrameWnd* pFrame, UINT nDockBarID) {
    if (!AfxDockBarAlign(nDockBarID)) return nullptr;
    auto* pDock = dynamic_cast<CDockBar*>(pFrame->GetControlBar(nDockBarID));
    return pDock && !pDock->m_bFloating && pDock->m_hWnd ? pDock : nullptr;
}

// The tool window of a floating bar, or null.
CWnd* FloatingFrameOf(const CControlBar* pBar) {
    if (!pBar->m_pDockBar || !pBar->m_pDockBar->m_bFloating) return nullptr;
    return pBar->m_pDockBar->GetParent();
}

// A bar that leaves for another window takes the keyboard focus with it unless the frame takes
// it back: keys would then go to the bar's new top-level window instead of the frame.
void KeepFocusInFrame(CFrameWnd* pFrame, CControlBar* pBar) {
    HWND focus = ::GetFocus();
    if (focus && (focus == pBar->m_hWnd || ::IsChild(pBar->m_hWnd, focus))) pFrame->SetFocus();
}

void RememberFloatPlace(CControlBar* pBar) {
    CWnd* pFloat = FloatingFrameOf(pBar);
    if (!pFloat || !pBar->m_pDockContext) return;
    CRect r;
    pFloat->GetWindowRect(&r);
    pBar->m_pDockContext->m_ptMRUFloatPos = r.TopLeft();
    pBar->m_pDockContext->m_bMRUFloatValid = TRUE;
}

} // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    if (!m_pFloatingFrameClass) m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (DWORD align : kSideOrder) {
        if (!(dwDockStyle & align)) continue;
        UINT id = AfxDockBarID(align);
        if (GetControlBar(id)) continue;
        auto pDock = std::make_unique<CDockBar>(FALSE);
        pDock->m_bAutoDelete = TRUE; // it goes with its window
        if (pDock->Create(this, WS_CHILD | WS_VISIBLE | align, id)) pDock.release();
    }
    RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (!pBar || !pBar->m_hWnd) return;
    CDockBar* pDock = nullptr;
    if (nDockBarID != 0) {
        pDock = SideDockBar(this, nDockBarID);
    } else {
        // The side the bar was made for, if it may dock there; else the first side it may.
        DWORD allowed = pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
        if (!allowed) allowed = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        DWORD preferred = pBar->m_dwStyle & allowed;
        for (DWORD want : {preferred, allowed}) {
            for (DWORD align : kSideOrder)
                if ((want & align) && (pDock = SideDockBar(this, AfxDockBarID(align)))) break;
            if (pDock) break;
        }
    }
    if (pDock) DockControlBar(pBar, pDock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
    if (!pBar || !pBar->m_hWnd || !pDockBar || !pDockBar->m_hWnd) return;
    if (pBar->IsFloating()) RememberFloatPlace(pBar);
    pDockBar->DockControlBar(pBar, lpRect);
    KeepFocusInFrame(this, pBar);
    RecalcLayout();
}

namespace {

// A tool window dropped past an edge of the screen is pushed back onto it, only as far as it
// must: all of it where it fits; one larger than the screen keeps its top left corner, and so the
// start of its caption, on it. A caption out of reach could not be dragged back.
void KeepOnScreen(CWnd* pFloat) {
    CRect r;
    pFloat->GetWindowRect(&r);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN),
              cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    int x = std::clamp<int>(r.left, 0, std::max(0, cxScreen - r.Width()));
    int y = std::clamp<int>(r.top, 0, std::max(0, cyScreen - r.Height()));
    if (x != r.left || y != r.top)
        pFloat->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void CFrameWnd::FloatControlBar(CControlBar* pBar, POINT point, DWORD dwStyle) {
    if (!pBar || !pBar->m_hWnd) return;
    if (pBar->m_pDockContext && !pBar->IsFloating()) pBar->m_pDockContext->RememberDockedPlace();
    // Alone in its tool window already: the window moves.
    if (CWnd* pFloat = FloatingFrameOf(pBar); pFloat && pBar->m_pDockBar->GetDockedCount() == 1) {
        pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        KeepOnScreen(pFloat);
        RememberFloatPlace(pBar);
        return;
    }
    CRuntimeClass* pClass =
        m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pMini = dynamic_cast<CMiniDockFrameWnd*>(pObject.get());
    if (!pMini) return;
    pObject.release(); // a frame window deletes itself, also when its creation fails
    if (!pMini->Create(this, dwStyle)) return;
    pMini->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMini->m_wndDockBar.DockControlBar(pBar);
    KeepFocusInFrame(this, pBar);
    CString title;
    pBar->GetWindowText(title);
    pMini->SetWindowText(title);
    pMini->RecalcLayout();
    KeepOnScreen(pMini); // its size is known once the bar is in it
    if (pBar->IsVisible()) pMini->ShowWindow(SW_SHOWNA);
    RememberFloatPlace(pBar);
    RecalcLayout();
}

// ---- the saved layout
// ---------------------------------------------------------------------------------

bool CFrameWnd::HiddenForPreview(const CControlBar* pBar) const {
    for (HWND h : m_aPreviewHidden)
        if (h == pBar->m_hWnd || ::IsChild(h, pBar->m_hWnd)) return true;
    return false;
}

void CFrameWnd::GetDockState(CDockState& state) const {
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    for (CControlBar* pBar : m_listControlBars) {
        if (!pBar->m_hWnd || pBar->IsKindOf(RUNTIME_CLASS(CDockBar))) continue;
        // Print preview's own bar is no part of the layout, and the bars it hides count as shown.
        if (pBar->IsKindOf(RUNTIME_CLASS(CPreviewBar))) continue;
        CControlBarInfo info;
        info.m_nBarID = static_cast<UINT>(pBar->GetDlgCtrlID());
        info.m_bVisible = pBar->IsVisible() || HiddenForPreview(pBar);
        info.m_bFloating = pBar->IsFloating() && FloatingFrameOf(pBar) != nullptr;
        info.m_bHorz =
            pBar->IsFloating() || pBar->IsHorz() || (pBar->m_dwStyle & CBRS_ALIGN_ANY) == 0;
        if (info.m_bFloating) {
            CRect r;
            FloatingFrameOf(pBar)->GetWindowRect(&r);
            info.m_pointPos = r.TopLeft();
        } else if (pBar->m_pDockBar) {
            info.m_nDockBarID = static_cast<UINT>(pBar->m_pDockBar->GetDlgCtrlID());
            pBar->m_pDockBar->FindBar(pBar, info.m_nRow, info.m_nOffset);
        }
        if (const CDockContext* pContext = pBar->m_pDockContext.get()) {
            info.m_uMRUDockID = pContext->m_uMRUDockID;
            info.m_nMRURow = pContext->m_nMRURow;
            info.m_nMRUOffset = pContext->m_nMRUOffset;
        }
        state.m_arrBarInfo.push_back(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state) {
    struct Docking {
        CControlBar* pBar;
        CDockBar* pDock;
        int nRow, nOffset;
    };
    std::vector<Docking> docking;
    std::vector<std::pair<CControlBar*, CPoint>> floating;
    std::vector<std::pair<CControlBar*, BOOL>> shown;
    std::set<UINT> seen;
    std::vector<CString> passedOver; // what the layout names that is not here, said once below
    static const char* const kNoSide = "side %u, which is not a side of this window";
    auto passOver = [&](const char* format, UINT id) {
        CString s;
        s.Format(format, id);
        passedOver.push_back(s);
    };
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        // What names no bar of this frame, or a bar twice, is passed over.
        if (!seen.insert(info.m_nBarID).second) {
            passOver("bar %u twice", info.m_nBarID);
            continue;
        }
        CControlBar* pBar = GetControlBar(info.m_nBarID);
        if (!pBar || !pBar->m_hWnd || pBar->IsKindOf(RUNTIME_CLASS(CDockBar))) {
            passOver("bar %u, which this window does not have", info.m_nBarID);
            continue;
        }
        shown.emplace_back(pBar, info.m_bVisible);
        if (info.m_uMRUDockID && !SideDockBar(this, info.m_uMRUDockID))
            passOver(kNoSide, info.m_uMRUDockID);
        if (!info.m_bFloating && info.m_nDockBarID && !SideDockBar(this, info.m_nDockBarID) &&
            info.m_nDockBarID != info.m_uMRUDockID)
            passOver(kNoSide, info.m_nDockBarID);
        const DWORD allowed = pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
        if (CDockContext* pContext = pBar->m_pDockContext.get();
            pContext && SideDockBar(this, info.m_uMRUDockID) &&
            (allowed & AfxDockBarAlign(info.m_uMRUDockID))) {
            pContext->m_uMRUDockID = info.m_uMRUDockID;
            pContext->m_nMRURow = std::clamp(info.m_nMRURow, 0, 255);
            pContext->m_nMRUOffset = std::clamp(info.m_nMRUOffset, 0, 32767);
        }
        // Only a bar that may be moved at all is moved; a side it may not use is ignored.
        if (!allowed) continue;
        if (info.m_bFloating) {
            floating.emplace_back(pBar, info.m_pointPos);
        } else if (CDockBar* pDock = SideDockBar(this, info.m_nDockBarID);
                   pDock && (allowed & AfxDockBarAlign(info.m_nDockBarID))) {
            docking.push_back(
                Docking{pBar, pDock, info.m_nRow, std::clamp(info.m_nOffset, 0, 32767)});
        }
    }

    // The docked bars are taken out first and put back row by row, so that their order in a
    // side comes from the layout and not from where they happen to be now.
    for (const Docking& d : docking)
        if (d.pBar->m_pDockBar) d.pBar->m_pDockBar->RemoveControlBar(d.pBar);
    std::stable_sort(docking.begin(), docking.end(), [](const Docking& a, const Docking& b) {
        if (a.pDock != b.pDock) return a.pDock->GetDlgCtrlID() < b.pDock->GetDlgCtrlID();
        if (a.nRow != b.nRow) return a.nRow < b.nRow;
        return a.nOffset < b.nOffset;
    });
    std::map<CDockBar*, std::pair<int, int>> rank; // per side: the stored row last seen, its rank
    for (const Docking& d : docking) {
        auto it = rank.find(d.pDock);
        if (it == rank.end())
            it = rank.emplace(d.pDock, std::make_pair(d.nRow, 0)).first;
        else if (it->second.first != d.nRow)
            it->second = std::make_pair(d.nRow, it->second.second + 1);
        d.pDock->DockControlBarAt(d.pBar, it->second.second, d.nOffset);
    }

    // A floating bar stays on the screen, whatever the stored place says: floating sees to it.
    for (auto& [pBar, point] : floating)
        FloatControlBar(pBar, point);

    for (auto& [pBar, bShow] : shown)
        if (pBar->IsVisible() != (bShow != FALSE)) ShowControlBar(pBar, bShow, TRUE);
    RecalcLayout();

    if (!passedOver.empty()) {
        CString list;
        for (const CString& s : passedOver) list += (list.IsEmpty() ? "" : "; ") + s;
        const CWinApp* pApp = AfxGetApp();
        std::fprintf(stderr, "%s: the stored bar layout names %s; the bars stay where they are\n",
                     pApp && pApp->m_pszExeName ? pApp->m_pszExeName : "pellorin",
                     static_cast<LPCSTR>(list));
    }
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}
