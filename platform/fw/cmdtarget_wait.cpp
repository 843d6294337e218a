// The wait cursor of CCmdTarget: nested Begin/End pairs show the hourglass while the outermost
// pair is open and give back the cursor that was there before.
#include "platform/fw/afx_state.h"
#include "platform/fw/cmdtarget.h"
#include "platform/win/window.h"

void CCmdTarget::BeginWaitCursor() {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (pState->m_nWaitCursorCount++ == 0) pState->m_hcurWaitCursorRestore = hcurPrev;
}

void CCmdTarget::EndWaitCursor() {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_nWaitCursorCount == 0) return;
    if (--pState->m_nWaitCursorCount == 0) {
        ::SetCursor(pState->m_hcurWaitCursorRestore);
        pState->m_hcurWaitCursorRestore = nullptr;
    }
}

void CCmdTarget::RestoreWaitCursor() {
    // Something (a dialog, a message box) may have changed the cursor meanwhile.
    if (AfxGetThreadState()->m_nWaitCursorCount > 0) ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
