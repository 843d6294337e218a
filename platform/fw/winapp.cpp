#include "platform/fw/winapp.h"
#include "platform/win/end_signals.h"

#include <cstdio>
#include <string>

#include "platform/fw/afx_state.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdline_options.h"
#include "platform/fw/convert.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/tooltip_filter.h"
#include "platform/fw/wnd.h"
#include "platform/win/resources.h"

namespace {

// Held inside a function so that it is ready even when a global application object is constructed
// before this file's own globals.
CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BOOL CWinThread::InitInstance() { return FALSE; }

// When Run ends, m_msgCur is the WM_QUIT message, whose wParam carries the exit code given to
// PostQuitMessage.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // Tooltips and fly-by prompts watch the mouse; they never take a message away.
    AfxFilterToolTipMessage(pMsg);
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxGetSafeHwnd(pMainWnd), pMsg)) return TRUE;
    // A message for another top-level window (a floating bar, a drop-down panel) still gets the
    // main window's accelerators.
    if (pMainWnd && pMainWnd->m_hWnd && pMsg->hwnd) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        // Windows under the main window were already covered by the walk above; the test keeps
        // their messages from being offered to it twice.
        if (pWnd && pWnd->GetTopLevelParent() != pMainWnd) return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage() {
    if (!GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
    // A message that was taken is not translated either, so an accelerator key produces no
    // WM_CHAR.
    if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A move counts only if the position or the kind of message changed: a second WM_MOUSEMOVE
        // at (10, 20) returns FALSE, one at (11, 20) returns TRUE. Without this, repeated moves of
        // a resting mouse would restart the command update.
        bool same = m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y &&
                    pMsg->message == m_nMsgLast;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return same ? FALSE : TRUE;
    }
    // Painting and the caret's blinking change nothing the command-update pass shows.
    if (pMsg->message == WM_PAINT) return FALSE;
    if (pMsg->message == WM_TIMER && !pMsg->hwnd) return FALSE;
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
    // Idle work has two steps. Count 0 updates the command state of visible windows and returns
    // TRUE to ask for another call; count 1 clears the temporary handle maps and returns FALSE to
    // end the round.
    if (lCount <= 0) {
        CWnd* pMainWnd = GetMainWnd();
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    AfxDeleteTempMaps();
    return FALSE;
}

int CWinThread::Run() {
    bool idle = true;
    LONG idleCount = 0;
    MSG peek;
    for (;;) {
        // From a quiet start this calls OnIdle(0), then OnIdle(1), whose FALSE clears idle;
        // PumpMessage then blocks until a message comes. A message arriving between the two is
        // handled first.
        while (idle && !PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++)) idle = false;
        // Drains the queue before idling again, so a burst of messages costs one round of updates,
        // starting from count 0.
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // The pointer refers to the string's own buffer, so changing m_strAppName later means
        // setting it again.
        m_pszAppName = m_strAppName;
    }
    TheApp() = this;
}

CWinApp::~CWinApp() {
    // An object that is no longer the current one must not clear its successor's registration.
    if (TheApp() == this) TheApp() = nullptr;
}

BOOL CWinApp::InitApplication() {
    m_hInstance = AfxGetInstanceHandle();
    if (!m_pszAppName) {
        // The application's name is its string AFX_IDS_APP_TITLE; the program's name otherwise.
        char buffer[256];
        if (LoadStringA(AfxGetResourceHandle(), AFX_IDS_APP_TITLE, buffer, sizeof buffer) > 0)
            m_strAppName = buffer;
        else
            m_strAppName = m_pszExeName ? m_pszExeName : "Pellorin";
        m_pszAppName = m_strAppName;
    }
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
    return TRUE;
}

int CWinApp::ExitInstance() {
    // A run that ends as it should keeps no copies: every document was saved or given up.
    if (m_recovery) {
        for (CDocument* pDoc : AllDocuments()) m_recovery->Forget(pDoc);
        AfxSetRecoveryStore(nullptr);
        m_recovery.reset();
    }
    // The templates hold menus and tables of the platform, which must still be there when they
    // go: release them now rather than when the application object itself is destroyed.
    m_templates.clear();
    return CWinThread::ExitInstance();
}

int CWinApp::Run() { return CWinThread::Run(); }

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // Takes the name as it stands now, so call this once InitApplication has settled it, for
    // example from InitInstance.
    m_pszProfileName = m_pszAppName;
}

void CWinApp::OnAppExit() {
    if (CWnd* pMainWnd = AfxGetMainWnd()) pMainWnd->SendMessage(WM_CLOSE);
}

CWinThread* AfxGetThread() { return TheApp(); }
CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

LPCSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszAppName) return app->m_pszAppName;
    return AfxGetModuleState()->m_lpszCurrentAppName ? AfxGetModuleState()->m_lpszCurrentAppName : "";
}

namespace {

// How the program starts its platform, as its entry point gave AfxWinMain.
AfxPlatformLauncher* g_launcher = nullptr;

// Ends the platform when the run ends, however it ends.
struct PlatformRun {
    ~PlatformRun() {
        if (started) g_launcher->StopPlatform();
    }
    bool started = false;
};

// Starts the platform from its options in argv, then the application object on the arguments
// left, and runs its message loop; returns the program's exit code.
int RunApplication(int argc, char** argv) {
    std::vector<std::string> args;
    std::string error;
    PlatformRun run;
    run.started = g_launcher && g_launcher->StartPlatform(argc, argv, args, error);
    if (!run.started) {
        std::fprintf(stderr, "pellorin: %s\n", error.empty() ? "the platform did not start" : error.c_str());
        return 2;
    }
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "pellorin: the program has no application object\n");
        return 2;
    }
    std::vector<char*> argvLeft;
    argvLeft.push_back(argv[0]);
    for (std::string& a : args) argvLeft.push_back(a.data());
    argvLeft.push_back(nullptr);
    app->m_argc = static_cast<int>(argvLeft.size()) - 1;
    app->m_argv = argvLeft.data();
    app->m_pszExeName = "pellorin";
    // From here a signal to end lets the program keep what would be lost (winapp_recovery.cpp).
    pl::InstallEndSignalHandlers();
    pl::SetEndSignalHandler([](int signal) {
        if (CWinApp* running = AfxGetApp()) running->OnEndSignal(signal);
    });
    int code;
    if (!app->InitApplication() || !app->InitInstance()) {
        app->ExitInstance();
        code = app->m_nExitCode; // a start-up that gave up ends the program, as a failure unless asked
    } else {
        if (app->m_strConvertSource.IsEmpty()) app->StartRecovery();
        code = app->Run();
    }
    pl::SetEndSignalHandler(nullptr);
    return code;
}

} // namespace

int AfxWinMain(int argc, char** argv, AfxPlatformLauncher& launcher) {
    g_launcher = &launcher;
    // Help and version are answered before anything starts: no screen, no window.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h" || a == "--version") {
            std::fputs((a == "--version" ? AfxProgramVersion() + "\n" : AfxCommandLineHelp()).c_str(), stdout);
            return 0;
        }
    }
    // A conversion from the command line needs neither the screen nor a window.
    bool converted = false;
    if (int code = AfxRunConversion(argc, argv, converted); converted) return code;
    return RunApplication(argc, argv);
}

int AfxPrintDocumentToPdf(const std::string& source, const std::string& pdf) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "pellorin: the program has no application object\n");
        return 2;
    }
    app->m_strConvertSource = source.c_str();
    app->m_strConvertPdf = pdf.c_str();
    // The headless screen whatever display there is: the job shows nothing.
    char program[] = "pellorin", backend[] = "--backend=headless";
    char* argv[] = {program, backend, nullptr};
    int code = RunApplication(2, argv);
    app->m_strConvertSource.Empty();
    app->m_strConvertPdf.Empty();
    return code;
}
