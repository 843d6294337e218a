// The framework's per-thread and per-module state: the message being processed, the window
// being created, the temporary-object lock, and the module's instance handles.
#pragma once

#include "platform/win/types.h"

class CWnd;

struct AFX_THREAD_STATE {
    // The message the innermost framework window procedure is processing (GetCurrentMessage).
    MSG m_lastSentMsg{};
    // The object whose window CWnd::CreateEx is creating: the framework's window procedure
    // attaches it to the new window at that window's first message.
    CWnd* m_pWndInit = nullptr;
    // The object whose PreSubclassWindow runs for a window being created: that window's
    // messages meanwhile get the default processing only, as before any subclassing.
    CWnd* m_pWndPreSubclass = nullptr;
    // Notifications from controls to this window are swallowed while it is set.
    HWND m_hLockoutNotifyWindow = nullptr;
    // Temporary objects are not deleted while this is non-zero (inside window procedures).
    int m_nTempMapLock = 0;
    // Nesting of BeginWaitCursor.
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

AFX_THREAD_STATE* AfxGetThreadState();

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCSTR m_lpszCurrentAppName = nullptr;
};

AFX_MODULE_STATE* AfxGetModuleState();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Temporary objects (CWnd::FromHandle and friends for handles nobody wraps) live until the
// message loop is idle. Code that runs its own loop outside any window procedure and keeps
// temporary pointers across it locks the maps meanwhile.
void AfxLockTempMaps();
// Returns TRUE when the lock count reached zero and the temporaries were deleted.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
// Deletes the temporaries now unless the maps are locked; the message loop calls it when idle.
// Returns TRUE when it deleted them.
BOOL AfxDeleteTempMaps();
// Other wrapper families (device contexts, drawing objects) register their own cleanup here.
void AfxRegisterTempMapCleanup(void (*pfnDeleteTemp)());
