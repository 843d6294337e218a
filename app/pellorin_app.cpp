/*
 * Starts the editor in a fixed order: OLE, settings, document template, main frame, then the
 * command line. The later steps lean on the earlier ones, since a document opened by the shell
 * command needs the registered template and the main frame to live in. A step that fails returns
 * FALSE and ends start-up.
 */
#include "app/pellorin_app.h"

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/pellorin_doc.h"
#include "app/pellorin_view.h"
#include "app/resource.h"
#include "platform/fw/afxole.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdline.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/msgbox.h"

// The one application object, built before the framework's entry point runs.
CPellorinApp theApp;

BEGIN_MESSAGE_MAP(CPellorinApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_APP_ABOUT, &CPellorinApp::OnAppAbout)
END_MESSAGE_MAP()

BOOL CPellorinApp::InitInstance() {
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK, IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    // Must come before the settings are loaded, because it selects where they are stored; the 4
    // below is the length of the recent file list.
    SetRegistryKey("Zemb");
    LoadStdProfileSettings(4);

    auto* pDocTemplate = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CPellorinDoc), RUNTIME_CLASS(CChildFrame),
                                               RUNTIME_CLASS(CPellorinView));
    pDocTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
    AddDocTemplate(pDocTemplate);

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE; // the frame's failed creation has released it
    m_pMainWnd = pMainFrame;

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Runs while the frame is still hidden, so the first document window appears together with it.
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}
