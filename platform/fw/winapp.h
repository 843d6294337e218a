// The application object and its user-interface thread: start-up, the message loop with
// pre-translation and idle-time updates, and the framework's entry point.
#pragma once

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cstring.h"
#include "platform/win/styles.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};

    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount counts the idle calls since the last message; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

private:
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    // With no name the application takes string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWMAXIMIZED;
    HINSTANCE m_hInstance = nullptr;
    int m_argc = 0;
    char** m_argv = nullptr; // the arguments left after the platform's own options

    virtual BOOL InitApplication();
    int ExitInstance() override;
    int Run() override;

    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void Enable3dControls() {}

protected:
    DECLARE_MESSAGE_MAP()
    void OnAppExit();

private:
    CString m_strAppName;
    CString m_strRegistryKey;
};

CWinThread* AfxGetThread();
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
// The framework's entry point: start the platform from the command line, start the application
// object and run its message loop. Returns the program's exit code.
int AfxWinMain(int argc, char** argv);
