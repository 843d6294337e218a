#include "app/pellorin_app.h"

#include "app/mainfrm.h"
#include "app/resource.h"

// The one application object, built before the framework's entry point runs.
CPellorinApp theApp;

BOOL CPellorinApp::InitInstance() {
    SetRegistryKey("Zemb");
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE; // the frame's failed creation has released it
    m_pMainWnd = pMainFrame;
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}
