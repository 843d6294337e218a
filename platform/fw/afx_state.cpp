/*
 * Keeps the framework's state in function-local statics, one copy for each thread and one for the
 * whole program, built on first use. The temporary-map lock is a per-thread count that
 * AfxLockTempMaps raises and AfxUnlockTempMaps lowers; temporaries go only when it is zero.
 * Deletion takes windows first, then menus, then the registered cleanups in order of registration.
 */
#include "platform/fw/afx_state.h"

#include <algorithm>
#include <vector>

#include "platform/fw/cmenu.h"
#include "platform/fw/wnd.h"

namespace {

std::vector<void (*)()>& TempMapCleanups() {
    static std::vector<void (*)()> cleanups;
    return cleanups;
}

} // namespace

AFX_THREAD_STATE* AfxGetThreadState() {
    thread_local AFX_THREAD_STATE state;
    return &state;
}

AFX_MODULE_STATE* AfxGetModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle() {
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    return pState->m_hCurrentResourceHandle ? pState->m_hCurrentResourceHandle
                                            : pState->m_hCurrentInstanceHandle;
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

void AfxRegisterTempMapCleanup(void (*pfnDeleteTemp)()) {
    auto& cleanups = TempMapCleanups();
    if (std::find(cleanups.begin(), cleanups.end(), pfnDeleteTemp) == cleanups.end())
        cleanups.push_back(pfnDeleteTemp);
}

void AfxLockTempMaps() {
    ++AfxGetThreadState()->m_nTempMapLock;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_nTempMapLock > 0) --pState->m_nTempMapLock;
    if (pState->m_nTempMapLock != 0 || !bDeleteTemps) return FALSE;
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    for (auto pfn : TempMapCleanups())
        pfn();
    return TRUE;
}

BOOL AfxDeleteTempMaps() {
    if (AfxGetThreadState()->m_nTempMapLock != 0) return FALSE;
    // Raising the count from 0 to 1 lets the unlock bring it back to 0, the path that deletes.
    AfxLockTempMaps();
    return AfxUnlockTempMaps(TRUE);
}
