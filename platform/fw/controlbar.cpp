/*
 * Gives toolbars, status bars and similar windows their common behaviour along the edges of a
 * frame. A bar registers with its parent frame on creation and leaves it on destruction. During
 * layout, OnSizeParent asks CalcDynamicLayout for a size, cuts that strip off the shared rectangle
 * and moves the bar there. Presses on the gripper start a drag through the dock context, while
 * unhandled commands and notifications go to the owner window. Much of this turns on the CBRS bits
 * in m_dwStyle, which hold alignment, borders, gripper and floating state.
 */
#include "platform/fw/controlbar.h"

#include <algorithm>

#include "platform/fw/afxpriv.h"
#include "platform/fw/crect.h"
#include "platform/fw/dc.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/dockcontext.h"
#include "platform/fw/framewnd.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_NCLBUTTONDOWN()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    // OnDestroy clears m_pDockSite, so this applies only to a bar that is still registered;
    // without it the frame would keep a pointer to a dead object.
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

// Separates the CBRS bits, which go to dwBarStyle, from the ordinary window style bits, which are
// returned.
DWORD CControlBar::SplitBarStyle(DWORD dwStyle, DWORD& dwBarStyle) {
    dwBarStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

int CControlBar::OnCreate(LPCREATESTRUCT) {
    // The bar registers only after default creation has succeeded; -1 makes the window creation
    // fail.
    if (Default() == -1) return -1;
    CWnd* pParent = GetParent();
    if (pParent && pParent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy() {
    // Both registrations are undone while the window still exists, and the pointers are cleared so
    // that the destructor does not remove the bar a second time.
    if (m_pDockBar) {
        m_pDockBar->RemoveControlBar(this);
        m_pDockBar = nullptr;
    }
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    Default();
}

void CControlBar::PostNcDestroy() {
    // Only a bar allocated with new may set m_bAutoDelete, and nothing may touch the object after
    // this call.
    if (m_bAutoDelete) delete this;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size;
    // 32767 means as long as possible; OnSizeParent trims it to the room available. The other
    // direction stays 0, so a derived bar has to supply its own thickness.
    size.cx = (bStretch && bHorz) ? 32767 : 0;
    size.cy = (bStretch && !bHorz) ? 32767 : 0;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
    // The length is ignored here and only the stretch and direction bits are passed on.
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    // The gripper takes 8 pixels after the border on the leading edge: with a left border of 6,
    // the content of a horizontal bar starts at 14.
    if (m_dwStyle & CBRS_GRIPPER) {
        if (bHorz)
            rect.left += 8;
        else
            rect.top += 8;
    }
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    if (m_dwStyle == dwStyle) return;
    m_dwStyle = dwStyle;
    if (m_hWnd) {
        // Position, size and order stay as they are; SWP_FRAMECHANGED makes the window work out
        // its frame again for the new style.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Invalidate();
    }
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    // The context is made once and kept, even if a later call allows no sides.
    if (m_dwDockStyle && !m_pDockContext) m_pDockContext = std::make_unique<CDockContext>(this);
}

BOOL CControlBar::HitGripper(POINT ptScreen) const {
    if (!m_hWnd) return FALSE;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(ptScreen)) return FALSE;
    bool horz = IsFloating() || IsHorz() || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
    // The test works in window coordinates, starting at 0, because the gripper may lie outside the
    // client area. Everything before the inside rectangle counts: if that starts at 14, offsets 0
    // to 13 hit and 14 does not.
    CRect inside(0, 0, window.Width(), window.Height());
    CalcInsideRect(inside, horz);
    return horz ? ptScreen.x - window.left < inside.left : ptScreen.y - window.top < inside.top;
}

void CControlBar::OnLButtonDown(UINT, CPoint point) {
    CPoint screen = point;
    // HitGripper and StartDrag take screen coordinates, but this message brings client ones. The
    // non-client press below is already in screen coordinates.
    ClientToScreen(&screen);
    // A docked bar is dragged by its gripper; a floating one by its tool window's caption.
    if (m_pDockContext && m_pDockBar && !m_pDockBar->m_bFloating && HitGripper(screen)) {
        m_pDockContext->StartDrag(screen);
        return;
    }
    Default();
}

void CControlBar::OnNcLButtonDown(UINT, CPoint point) {
    // Bars that keep their gripper outside the client area get the press here.
    if (m_pDockContext && m_pDockBar && !m_pDockBar->m_bFloating && HitGripper(point)) {
        m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CControlBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    Default();
    // Plain moves and resizes are ignored; only showing or hiding changes what the dock bar has to
    // lay out.
    if (lpwndpos && (lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && m_pDockBar)
        m_pDockBar->OnBarVisibilityChanged(this);
}

BOOL CControlBar::IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }

// Tests the bar's own style bit, not whether its parents are shown, so a bar in a hidden frame
// still takes part in layout.
BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

CFrameWnd* CControlBar::GetDockingFrame() const {
    CWnd* pOwner = GetOwner();
    if (pOwner && pOwner->IsFrameWnd()) return static_cast<CFrameWnd*>(pOwner);
    return m_pDockSite;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Hidden and floating bars take no room from the frame.
    if (!layout || !IsVisible() || (m_dwStyle & CBRS_FLOATING)) return 0;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    bool horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
    DWORD mode = (horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK) | (layout->bStretch ? LM_STRETCH : 0);
    CSize size = CalcDynamicLayout(-1, mode);
    CRect avail(layout->rect);
    // This brings a stretched length of 32767 down to the free width or height.
    size.cx = std::min<LONG>(size.cx, avail.Width());
    size.cy = std::min<LONG>(size.cy, avail.Height());
    CRect r = avail;
    // The strip taken here is removed from the shared rectangle, so the order in which bars get
    // the message decides who lies further out. With 600 by 400 free, a top bar 28 high gets 0 to
    // 28 and leaves the next bar 372 of height, starting at 28.
    if (align & CBRS_ALIGN_TOP) {
        r.bottom = r.top + size.cy;
        layout->rect.top += size.cy;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        r.top = r.bottom - size.cy;
        layout->rect.bottom -= size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        r.right = r.left + size.cx;
        layout->rect.left += size.cx;
    } else if (align & CBRS_ALIGN_RIGHT) {
        r.left = r.right - size.cx;
        layout->rect.right -= size.cx;
    } else {
        return 0;
    }
    // Only the thickness is added up, since the length runs along the edge.
    if (horz)
        layout->sizeTotal.cy += r.Height();
    else
        layout->sizeTotal.cx += r.Width();
    CRect now;
    GetWindowRect(&now);
    // GetWindowRect gives screen coordinates while r is in the parent's client area; they must
    // agree before the comparison that spares an unchanged bar a move.
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&now);
    if (now != r) SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsVisible()) return 0;
    // The wParam says whether items without a handler are to be disabled, as in CCmdUI::DoUpdate.
    if (CFrameWnd* pTarget = GetDockingFrame()) OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM) { return 0; }

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    ::FillRect(pDC->GetSafeHdc(), &r, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    // The borders come first because DrawBorders shrinks r, which places the gripper inside them.
    DrawBorders(pDC, r);
    DrawGripper(pDC, r);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
    HDC dc = pDC->GetSafeHdc();
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    // Each edge drawn takes one pixel off rect, so later lines start inside earlier ones. Light on
    // the top and left with shadow on the bottom and right makes the bar look raised.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        RECT line{rect.left, rect.top, rect.right, rect.top + 1};
        ::FillRect(dc, &line, light);
        rect.top += 1;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        RECT line{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        ::FillRect(dc, &line, shadow);
        rect.bottom -= 1;
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        RECT line{rect.left, rect.top, rect.left + 1, rect.bottom};
        ::FillRect(dc, &line, light);
        rect.left += 1;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        RECT line{rect.right - 1, rect.top, rect.right, rect.bottom};
        ::FillRect(dc, &line, shadow);
        rect.right -= 1;
    }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
    if (!(m_dwStyle & CBRS_GRIPPER) || (m_dwStyle & CBRS_FLOATING)) return;
    HDC dc = pDC->GetSafeHdc();
    bool horz = IsHorz() || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
    // Two raised ridges along the bar's leading edge, the handle the bar is dragged by.
    for (int i = 0; i < 2; ++i) {
        // In a horizontal bar the ridges cover 2 to 5 and 5 to 8 from the left of rect, which fits
        // the 8 pixels CalcInsideRect sets aside. Changing one means changing the other.
        RECT ridge = horz ? RECT{rect.left + 2 + i * 3, rect.top + 2, rect.left + 5 + i * 3, rect.bottom - 2}
                          : RECT{rect.left + 2, rect.top + 2 + i * 3, rect.right - 2, rect.top + 5 + i * 3};
        ::DrawEdge(dc, &ridge, BDR_RAISEDINNER, BF_RECT);
    }
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // Commands of the bar's buttons and controls belong to the frame that owns the bar.
    CWnd* pOwner = GetOwner();
    // A window without an owner set may count as its own owner or have none; sending the message
    // to itself would recurse without end. TRUE is returned whatever the owner did with the
    // command.
    if (pOwner && pOwner != this) {
        pOwner->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
    // As with commands, the owner gets what the bar leaves, but here its answer is handed back to
    // the control through pResult.
    CWnd* pOwner = GetOwner();
    if (pOwner && pOwner != this) {
        *pResult = pOwner->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::WindowProc(message, wParam, lParam);
}
