#include "controls/hover_tracker.h"

#include "platform/fw/controlbar.h"
#include "platform/win/window.h"

namespace {

const HoverTrackerCalls kPlatformCalls{&::TrackMouseEvent, &::InvalidateRect, &::SetWindowPos};
const HoverTrackerCalls* g_calls = &kPlatformCalls;

BOOL RequestLeave(HWND hWnd, DWORD dwFlags) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme; // 16 bytes on a 32-bit build; the platform checks the full size
    tme.dwFlags = dwFlags;
    tme.hwndTrack = hWnd;
    tme.dwHoverTime = 0;
    return g_calls->trackMouseEvent(&tme);
}

} // namespace

const HoverTrackerCalls& HoverTrackerPlatformCalls() {
    return kPlatformCalls;
}

const HoverTrackerCalls* SetHoverTrackerCalls(const HoverTrackerCalls* calls) {
    const HoverTrackerCalls* old = g_calls;
    g_calls = calls ? calls : &kPlatformCalls;
    return old;
}

void CHoverTracker::Init(HWND hControl, WORD wFlags) {
    m_hControl = hControl;
    m_wFlags = wFlags;
}

void CHoverTracker::RequestRepaint() const {
    if (m_wFlags & TRACK_INVALIDATE) g_calls->invalidateRect(m_hControl, nullptr, FALSE);
    if (m_wFlags & TRACK_FRAMECHANGED)
        g_calls->setWindowPos(m_hControl, nullptr, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

BOOL CHoverTracker::OnMouseMove(HWND hWnd) {
    HWND hTarget = hWnd ? hWnd : m_hControl;
    if (!m_bHover) {
        // Set first: a paint run during the repaint request must see the new state.
        m_bHover = true;
        RequestRepaint();
        m_hTracked = hTarget;
        RequestLeave(hTarget, TME_LEAVE);
        return TRUE;
    }
    if (hTarget == m_hTracked) return FALSE;
    // The mouse went between the control and its followed child: move the leave request.
    RequestLeave(m_hTracked, TME_CANCEL | TME_LEAVE);
    m_hTracked = hTarget;
    RequestLeave(hTarget, TME_LEAVE);
    return FALSE;
}

BOOL CHoverTracker::OnMouseLeave(HWND hWnd) {
    HWND hTarget = hWnd ? hWnd : m_hControl;
    // A window tracked before: the mouse is still over the control's other window.
    if (hTarget != m_hTracked) return FALSE;
    m_bHover = false;
    RequestRepaint();
    return TRUE;
}

BOOL IsInControlBar(CWnd* pWnd) {
    if (!pWnd) return FALSE;
    CWnd* pParent = CWnd::FromHandle(::GetParent(pWnd->GetSafeHwnd()));
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CControlBar))) return FALSE;
    return static_cast<CControlBar*>(pParent)->m_pDockBar != nullptr ? TRUE : FALSE;
}
