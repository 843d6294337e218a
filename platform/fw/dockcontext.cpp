/*
 * Runs the mouse drag that docks or floats a control bar, and the toggle between its docked and
 * floating places. StartDrag measures the bar for a row, a column and a tool window, then runs its
 * own message loop. While the bar is dragged, DockBarUnder picks the side and OutlineAt turns it
 * into a rectangle; EndDrag works both out again at the release and hands the result to the frame.
 * The outline is inverted straight on the screen, so it has to be taken away before other windows
 * paint. ToggleDocking goes back to the place that RememberDockedPlace stored.
 */
#include "platform/fw/dockcontext.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fw/afxres.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/minidockframe.h"
#include "platform/win/gdi.h"
#include "platform/win/runtime.h"

namespace {

constexpr UINT kSides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                           AFX_IDW_DOCKBAR_RIGHT};

// StartDrag uses this mode to undo its measuring. A docked bar without an alignment bit counts as
// horizontal.
DWORD CurrentMode(const CControlBar* pBar) {
    if (pBar->IsFloating()) return LM_HORZ | LM_MRUWIDTH;
    return pBar->IsHorz() || (pBar->m_dwStyle & CBRS_ALIGN_ANY) == 0 ? (LM_HORZ | LM_HORZDOCK)
                                                                     : LM_VERTDOCK;
}

// The coordinates must stay signed: with the mouse captured, the cursor can be left of or above
// the window, which gives negative client values.
CPoint ScreenPointOf(const MSG& msg) {
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

} // namespace

CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar ? pBar->m_pDockSite : nullptr) {}

// ---- where the bar would go
// --------------------------------------------------------------------------

CRect CDockContext::DropArea(const CDockBar* pDockBar) const {
    CRect r;
    pDockBar->GetWindowRect(&r);
    DWORD align = pDockBar->m_dwStyle & CBRS_ALIGN_ANY;
    // The outer edge stays put and the area grows into the frame. With kDockZone at 16, a top band
    // from y 100 to 104 becomes 100 to 116, while one from 100 to 140 is left as it is.
    if (align & CBRS_ALIGN_TOP) r.bottom = std::max<LONG>(r.bottom, r.top + kDockZone);
    if (align & CBRS_ALIGN_BOTTOM) r.top = std::min<LONG>(r.top, r.bottom - kDockZone);
    if (align & CBRS_ALIGN_LEFT) r.right = std::max<LONG>(r.right, r.left + kDockZone);
    if (align & CBRS_ALIGN_RIGHT) r.left = std::min<LONG>(r.left, r.right - kDockZone);
    return r;
}

CDockBar* CDockContext::DockBarUnder(POINT pt) const {
    if (!m_pDockSite || !m_pDockSite->m_hWnd) return nullptr;
    CDockBar* pArea = nullptr;
    int nearest = 0;
    for (UINT id : kSides) {
        auto* pDock = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(id));
        // Skipping a side that the bar's dock style forbids leaves the point to another side, or
        // to floating.
        if (!pDock || !pDock->m_hWnd || !(m_pBar->m_dwDockStyle & AfxDockBarAlign(id))) continue;
        // A side's own band wins over the margin another side's drop area reaches into.
        CRect band;
        pDock->GetWindowRect(&band);
        if (band.PtInRect(pt)) return pDock;
        CRect area = DropArea(pDock);
        if (!area.PtInRect(pt)) continue;
        // Where two drop areas meet in a corner, the side whose edge is nearer takes the bar.
        DWORD align = AfxDockBarAlign(id);
        // Distance counts from the side's outer edge; the -1 is there because bottom and right lie
        // one pixel outside the rectangle. A point 3 pixels below the top and 10 from the left
        // goes to the top.
        int distance = align == CBRS_ALIGN_TOP      ? pt.y - area.top
                       : align == CBRS_ALIGN_BOTTOM ? area.bottom - 1 - pt.y
                       : align == CBRS_ALIGN_LEFT   ? pt.x - area.left
                                                    : area.right - 1 - pt.x;
        // On a tie the side listed first in kSides wins, because a later one has to be strictly
        // nearer.
        if (!pArea || distance < nearest) {
            pArea = pDock;
            nearest = distance;
        }
    }
    return pArea;
}

CRect CDockContext::OutlineAt(POINT pt, CDockBar* pOver) const {
    CSize size = !pOver                                  ? m_sizeFloat
                 : (pOver->m_dwStyle & CBRS_ORIENT_HORZ) ? m_sizeHorz
                                                         : m_sizeVert;
    // The cursor keeps its place in the outline, as far as the outline's new shape allows.
    CPoint grab(std::clamp<LONG>(m_ptGrab.x, 0, std::max<LONG>(0, size.cx - 1)),
                std::clamp<LONG>(m_ptGrab.y, 0, std::max<LONG>(0, size.cy - 1)));
    // A bar grabbed 300 pixels along its row and shown as a column 30 pixels wide gets a grab.x of
    // 29, so the cursor still lies on the outline.
    return CRect(CPoint(pt.x - grab.x, pt.y - grab.y), size);
}

void CDockContext::DrawOutline(const CRect& r, BOOL bFloating) {
    HDC dc = ::GetDC(nullptr);
    if (!dc) return;
    // Inverted, so that drawing it again takes it away.
    int t = bFloating ? 3 : 2;
    // Capping at half the shorter side keeps opposite strips from overlapping, since pixels
    // inverted twice would vanish. A floating outline 4 pixels high gets strips of 2, not 3.
    t = std::min<int>(t, std::min(r.Width(), r.Height()) / 2);
    if (t > 0) {
        ::PatBlt(dc, r.left, r.top, r.Width(), t, DSTINVERT);
        ::PatBlt(dc, r.left, r.bottom - t, r.Width(), t, DSTINVERT);
        ::PatBlt(dc, r.left, r.top + t, t, r.Height() - 2 * t, DSTINVERT);
        ::PatBlt(dc, r.right - t, r.top + t, t, r.Height() - 2 * t, DSTINVERT);
    }
    ::ReleaseDC(nullptr, dc);
}

// ---- the drag loop
// -------------------------------------------------------------------------------------

void CDockContext::StartDrag(POINT ptScreen) {
    if (!m_pBar || !m_pBar->m_hWnd) return;
    if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd) return;

    m_sizeHorz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    m_sizeVert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
    m_sizeFloat =
        CMiniDockFrameWnd::WindowSizeFor(m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
    // Measuring may have laid the bar out for another side: back to the side it is on.
    m_pBar->CalcDynamicLayout(-1, CurrentMode(m_pBar));

    CRect start;
    // A floating bar is grabbed relative to its tool window, because m_sizeFloat is the size of
    // that whole window.
    CWnd* pFloatFrame =
        m_pBar->IsFloating() && m_pBar->m_pDockBar ? m_pBar->m_pDockBar->GetParent() : nullptr;
    if (pFloatFrame)
        pFloatFrame->GetWindowRect(&start);
    else
        m_pBar->GetWindowRect(&start);
    m_ptGrab = CPoint(ptScreen.x - start.left, ptScreen.y - start.top);
    m_ptStart = ptScreen;
    m_bMoved = FALSE;
    m_bShown = FALSE;

    // Dispatched messages may destroy the window, so later steps test this copy of the handle with
    // IsWindow.
    HWND hWndBar = m_pBar->m_hWnd;
    ::SetCapture(hWndBar);
    pl::LoopScope loop("the bar drag loop");
    const int cxDrag = std::max(1, ::GetSystemMetrics(SM_CXDRAG));
    const int cyDrag = std::max(1, ::GetSystemMetrics(SM_CYDRAG));
    CPoint ptLast = ptScreen;
    BOOL bDrop = FALSE;
    auto show = [&](POINT pt) {
        CDockBar* pOver = ::GetKeyState(VK_CONTROL) < 0 ? nullptr : DockBarUnder(pt);
        CRect r = OutlineAt(pt, pOver);
        BOOL bFloating = pOver == nullptr;
        if (m_bShown && r == m_rectShown && bFloating == m_bShownFloating) return;
        // The old outline has to be inverted with the rectangle and thickness it was drawn with,
        // or traces stay on the screen.
        if (m_bShown) DrawOutline(m_rectShown, m_bShownFloating);
        DrawOutline(r, bFloating);
        m_rectShown = r;
        m_bShownFloating = bFloating;
        m_bShown = TRUE;
    };
    auto hide = [&]() {
        if (m_bShown) DrawOutline(m_rectShown, m_bShownFloating);
        m_bShown = FALSE;
    };
    MSG msg{};
    for (;;) {
        if (::GetCapture() != hWndBar) break; // someone took the mouse away: cancelled
        // Zero means WM_QUIT, which is posted again so that the outer message loop ends too.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            ptLast = ScreenPointOf(msg);
            // Once set, m_bMoved stays set. With cxDrag at 4, moving 4 pixels is still a click and
            // 5 starts the drag. The test comes before the release check, so a quick drag seen
            // only through its WM_LBUTTONUP still drops.
            if (!m_bMoved && (std::abs(ptLast.x - m_ptStart.x) > cxDrag ||
                              std::abs(ptLast.y - m_ptStart.y) > cyDrag))
                m_bMoved = TRUE;
            if (msg.message == WM_LBUTTONUP) {
                bDrop = m_bMoved;
                break;
            }
            if (m_bMoved) show(ptLast);
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
            // Both press and release of Ctrl redraw at the last point, because show reads the key
            // state again.
            if (msg.wParam == VK_CONTROL && m_bMoved)
                show(ptLast); // Ctrl keeps the bar from docking
            continue;
        }
        if (msg.message == WM_RBUTTONDOWN || msg.message == WM_CANCELMODE) break;
        // Anything else runs as usual, with the outline off the screen while it does.
        hide();
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        if (m_bMoved && ::IsWindow(hWndBar)) show(ptLast);
    }
    hide();
    if (::GetCapture() == hWndBar) ::ReleaseCapture();
    // Only a release after real movement sets bDrop; every other way out of the loop leaves the
    // bar alone.
    if (bDrop && ::IsWindow(hWndBar)) EndDrag(TRUE, ptLast);
}

void CDockContext::EndDrag(BOOL bDrop, POINT pt) {
    if (!bDrop || !m_pDockSite || !m_pDockSite->m_hWnd) return;
    CDockBar* pOver = ::GetKeyState(VK_CONTROL) < 0 ? nullptr : DockBarUnder(pt);
    CRect r = OutlineAt(pt, pOver);
    if (pOver)
        m_pDockSite->DockControlBar(m_pBar, pOver, &r);
    else
        m_pDockSite->FloatControlBar(m_pBar, r.TopLeft());
}

// ---- going back
// ------------------------------------------------------------------------------------

void CDockContext::RememberDockedPlace() {
    CDockBar* pDock = m_pBar ? m_pBar->m_pDockBar : nullptr;
    // A tool window is no place to dock back to, so the place stored earlier is kept.
    if (!pDock || pDock->m_bFloating) return;
    int nRow = 0, nOffset = 0;
    if (!pDock->FindBar(m_pBar, nRow, nOffset)) return;
    m_uMRUDockID = static_cast<UINT>(pDock->GetDlgCtrlID());
    m_nMRURow = nRow;
    m_nMRUOffset = nOffset;
}

void CDockContext::ToggleDocking() {
    if (!m_pBar || !m_pBar->m_hWnd) return;
    if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd) return;
    if (!m_pBar->IsFloating()) {
        CPoint pt = m_ptMRUFloatPos;
        if (!m_bMRUFloatValid) {
            CRect r;
            m_pBar->GetWindowRect(&r);
            pt = r.TopLeft();
        }
        m_pDockSite->FloatControlBar(m_pBar, pt);
        return;
    }
    auto* pDock =
        m_uMRUDockID ? dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID)) : nullptr;
    // The remembered side must still be allowed by the bar's dock style; otherwise the frame picks
    // the place in the last call below.
    if (pDock && !pDock->m_bFloating && (m_pBar->m_dwDockStyle & AfxDockBarAlign(m_uMRUDockID))) {
        // The corner is read before docking, since a floating dock bar left empty closes its tool
        // window.
        if (m_pBar->m_pDockBar) {
            CRect r;
            m_pBar->m_pDockBar->GetParent()->GetWindowRect(&r);
            m_ptMRUFloatPos = r.TopLeft();
            m_bMRUFloatValid = TRUE;
        }
        pDock->DockControlBarAt(m_pBar, m_nMRURow, m_nMRUOffset);
        m_pDockSite->RecalcLayout();
        return;
    }
    m_pDockSite->DockControlBar(m_pBar);
}
