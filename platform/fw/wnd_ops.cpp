// CWnd's wrappers of the window functions: styles, relations, geometry, state, text, timers.
#include "platform/fw/cmenu.h"
#include "platform/fw/tooltip_filter.h"
#include "platform/fw/wnd.h"

namespace {

// Shared by the four ModifyStyle and ModifyStyleEx methods; nStyleOffset picks the style word,
// GWL_STYLE or GWL_EXSTYLE. The result says whether the style differed from the one asked for.
BOOL ModifyStyleBits(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, nStyleOffset));
    // Removal comes first, so a bit named in both masks ends up set. Taking WS_VISIBLE
    // (0x10000000) from 0x50000000 and adding WS_BORDER (0x00800000) gives 0x40800000.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // Nothing to change means no SetWindowPos either, even when nFlags is given.
    if (dwStyle == dwNewStyle) return FALSE;
    ::SetWindowLong(hWnd, nStyleOffset, static_cast<LONG>(dwNewStyle));
    // Windows caches frame data, so a changed border or caption shows only after a SetWindowPos
    // with SWP_FRAMECHANGED, which the caller passes in nFlags. The fixed flags make the zero
    // position and size be ignored and leave z-order and activation alone.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Walks the children in z-order, and each child gets the message before its own children do.
// Results of the handlers are dropped.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                       BOOL bOnlyPerm) {
    // GW_CHILD gives the topmost child, or null for a window without children, which also ends the
    // recursion.
    for (HWND hWndChild = ::GetWindow(hWnd, GW_CHILD); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        // Without bOnlyPerm, children that have no CWnd receive the message too, through their own
        // window procedures.
        if (!bOnlyPerm) {
            ::SendMessage(hWndChild, message, wParam, lParam);
        } else if (CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild)) {
            // Straight to the object, as if the message had come through its window.
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        // This runs even for a child skipped above for lack of a permanent object, so objects
        // nested below a plain window are still reached.
        if (bDeep) SendToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// Depth-first search: a child is tested, then everything below it, then its next sibling. With a
// repeated id, a grandchild under the first child is therefore found before a second direct child.
CWnd* FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm) {
    for (HWND hWndChild = ::GetWindow(hWnd, GW_CHILD); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hWndChild) == nID) {
            CWnd* pWnd =
                bOnlyPerm ? CWnd::FromHandlePermanent(hWndChild) : CWnd::FromHandle(hWndChild);
            // With bOnlyPerm, a matching window that has no permanent object is not an answer; the
            // search goes on below it and then past it.
            if (pWnd) return pWnd;
        }
        if (CWnd* pFound = FindDescendant(hWndChild, nID, bOnlyPerm)) return pFound;
    }
    return nullptr;
}

} // namespace

// One step up the window hierarchy. The style is tested because ::GetParent answers with the owner
// for a popup but with null for an owned overlapped window; GW_OWNER covers both kinds of
// top-level window.
HWND AfxGetParentOwner(HWND hWnd) {
    if (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

// ---- messages ----------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // The leading :: picks the Windows function; inside the class the bare name finds the member
    // first. The call returns only after the message has been handled, whereas PostMessage queues
    // it and returns at once.
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// With a null lpfnTimer the ticks arrive as WM_TIMER, which a map entry ON_WM_TIMER binds to
// OnTimer. Setting a timer again with an id already in use on this window replaces the earlier
// one.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---- styles ------------------------------------------------------------------------------------

DWORD CWnd::GetStyle() const {
    // The cast keeps the bits but drops the sign: WS_POPUP is the top bit and would make the LONG
    // negative.
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

// Works on a bare handle, so the window needs no CWnd of its own.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- relations ---------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const {
    // For a popup, Windows answers with the owner rather than a parent.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    // Returns the previous parent, not the new one.
    return FromHandle(::SetParent(m_hWnd, AfxGetSafeHwnd(pWndNewParent)));
}

CWnd* CWnd::GetOwner() const {
    // m_hWndOwner is the framework's own setting, separate from the owner Windows knows. While it
    // is null the parent stands in, so this can differ from GetWindow(GW_OWNER).
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    // Only the handle is kept, and GetOwner looks the object up again on each call. The window's
    // real owner in Windows does not change.
    m_hWndOwner = AfxGetSafeHwnd(pOwnerWnd);
}

// Climbs through parents and owners alike: from a button in an owned dialog it goes to the dialog
// and then on to the dialog's owner. A window with neither is its own answer.
CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd) return nullptr;
    HWND hWndTop = m_hWnd;
    // The loop stops at the first null step, leaving hWndTop on the last real window.
    for (HWND hWndUp; (hWndUp = AfxGetParentOwner(hWndTop)) != nullptr;)
        hWndTop = hWndUp;
    return FromHandle(hWndTop);
}

// Follows owners only. A child window has no owner in Windows, so called on a child this returns
// the child itself, unlike GetTopLevelParent.
CWnd* CWnd::GetTopLevelOwner() const {
    if (!m_hWnd) return nullptr;
    HWND hWndOwner = m_hWnd;
    for (HWND hWndUp; (hWndUp = ::GetWindow(hWndOwner, GW_OWNER)) != nullptr;)
        hWndOwner = hWndUp;
    return FromHandle(hWndOwner);
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    // Same call as GetWindow; the direction comes from the caller's GW_HWNDNEXT or GW_HWNDPREV.
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Gives the raw handle without looking up an object for it; *phWnd becomes null when no child has
// the id.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

// Unlike GetDlgItem, which looks at direct children only, this searches all levels.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    return FindDescendant(m_hWnd, nID, bOnlyPerm);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID) {
    // SetWindowLong hands back the value it replaced, so the result is the old id.
    return static_cast<int>(::SetWindowLong(m_hWnd, GWL_ID, nID));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    // True for descendants at any depth, but not for the window itself.
    return ::IsChild(m_hWnd, AfxGetSafeHwnd(pWnd));
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

// The point is in screen coordinates, while ChildWindowFromPoint below takes this window's client
// coordinates.
CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    // Looks at direct children only, and a point inside the client area but on no child gives this
    // window itself.
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

// ---- size and position -------------------------------------------------------------------------

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, AfxGetSafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    // Windows wants a size, not the far corner: {10, 20, 110, 70} becomes position 10, 20 with
    // width 100 and height 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is four LONGs in the order left, top, right, bottom, so each corner can be read as a
// POINT and converted in place.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Where the target handle is null, Windows maps to screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, AfxGetSafeHwnd(pwndTo), lpPoint, nCount);
}

// The rectangle is passed as two points. With a count of exactly 2, Windows keeps left below right
// when one of the windows is mirrored.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, AfxGetSafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Works out a rectangle to centre on and an area to stay inside, both in the coordinates
// SetWindowPos expects: screen for a top-level window, the parent's client area for a child. Then
// it moves the window without resizing, restacking or activating it.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = AfxGetSafeHwnd(pAlternateOwner);
    // Without an alternate, a child centres on its parent and a top-level window on its owner,
    // which may be null.
    if (!hWndCenter)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT rcWnd;
    ::GetWindowRect(m_hWnd, &rcWnd);
    const int nWidth = rcWnd.right - rcWnd.left;
    const int nHeight = rcWnd.bottom - rcWnd.top;

    RECT rcArea;   // where the window must stay
    RECT rcCenter; // what it is centred on
    HWND hWndParent = nullptr;
    if (!(dwStyle & WS_CHILD)) {
        // Never centre on a window the user cannot see.
        if (hWndCenter) {
            DWORD dwCenterStyle = static_cast<DWORD>(::GetWindowLong(hWndCenter, GWL_STYLE));
            // A hidden or minimized window has no useful position; clearing the handle makes the
            // screen the centre instead.
            if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        // These metrics describe the primary screen, whose top left corner is 0, 0.
        rcArea = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        // GetClientRect measures from each window's own corner, so the centre rectangle has to be
        // mapped into the parent's coordinates before it can be compared with rcArea.
        hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (!hWndCenter) hWndCenter = hWndParent;
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }

    // Midpoint less half the width: centring a window 200 wide on 100..500 gives 300 - 100 = 200.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - nWidth / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - nHeight / 2;
    if (xLeft + nWidth > rcArea.right) xLeft = rcArea.right - nWidth;
    // The left edge is checked last so that it wins when the window is wider than the area. With
    // an area of 0..800 and a width of 1000, the right-edge test gives -200 and this line brings
    // it back to 0.
    if (xLeft < rcArea.left) xLeft = rcArea.left;
    if (yTop + nHeight > rcArea.bottom) yTop = rcArea.bottom - nHeight;
    // The top wins over the bottom in the same way, which keeps the caption of a window that is
    // too tall in view.
    if (yTop < rcArea.top) yTop = rcArea.top;

    ::SetWindowPos(m_hWnd, nullptr, xLeft, yTop, -1, -1,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}

// Turns a client rectangle into the outer rectangle around it, in place, using the window's
// current styles. The FALSE means no menu bar is counted, so a window with a menu needs its height
// added separately.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    DWORD dwExStyle = GetExStyle();
    // Type 0 leaves the sunken client edge out of the sum; other values count it if the window has
    // it.
    if (nAdjustType == 0) dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---- state -------------------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow) {
    // The result is the earlier state: nonzero if the window was visible before.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    // True only if the window and all its ancestors have WS_VISIBLE; being covered by other
    // windows does not matter.
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    // Nonzero means the window was disabled before the call, not that the call succeeded.
    return ::EnableWindow(m_hWnd, bEnable);
}

CWnd* CWnd::GetFocus() {
    // Without the :: this would call itself for ever. Focus is kept per thread's input queue, so
    // the result is null while another application has it.
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus() {
    // Returns the window that had the focus before, as SetCapture and SetActiveWindow do for
    // theirs.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}

BOOL CWnd::IsFrameWnd() const {
    return FALSE;
}

// ---- text --------------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

// nMaxCount includes the ending null; longer text is cut to fit.
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

// Leaves out the ending null, so a buffer needs one more: text of length 3 takes 4.
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

// ---- menus and icons ---------------------------------------------------------------------------

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    // Windows does not destroy the menu this replaces; whoever owns it must. A null handle removes
    // the menu bar.
    return ::SetMenu(m_hWnd, AfxGetSafeHmenu(pMenu));
}

// Needed after changing the items of a menu bar already on screen, since Windows does not repaint
// it by itself.
void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // Calls the member SendMessage, so the window's own procedure sees the request. The previous
    // icon comes back, and the new one must stay alive while the window uses it.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

// ---- painting ----------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

// A null lpRect marks the whole client area, which is what Invalidate does. The painting itself
// comes later, with WM_PAINT.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

// Sends WM_PAINT straight to the window procedure, bypassing the queue, and does nothing if no
// area is waiting to be painted.
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) {
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

void CWnd::SetRedraw(BOOL bRedraw) {
    // Turning drawing back on does not repaint what changed meanwhile; the caller invalidates the
    // window afterwards.
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw));
}

BOOL CWnd::LockWindowUpdate() {
    // Only one window in the system can be locked at a time, so this fails while another is.
    return ::LockWindowUpdate(m_hWnd);
}

// The null handle releases whichever window is locked; m_hWnd plays no part.
void CWnd::UnlockWindowUpdate() {
    ::LockWindowUpdate(nullptr);
}

// ---- tooltips ----------------------------------------------------------------------------------

BOOL CWnd::EnableToolTips(BOOL bEnable) {
    // Read before the flag changes, since after the clearing below it would always look off.
    BOOL bWas = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        // Turning tooltips on only marks the window; no tip is created here.
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~static_cast<UINT>(WF_TOOLTIPS);
        // A tip of this window that is up goes away with the tooltips.
        if (bWas) AfxToolTipWindowGone(this);
    }
    // TRUE even when the setting was already as asked.
    return TRUE;
}
