// The application object and its user-interface thread: start-up, the message loop with
// pre-translation and idle-time updates, and the framework's entry point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cstring.h"
#include "platform/fw/recentfilelist.h"
#include "platform/fw/recovery.h"
#include "platform/win/styles.h"

class CCmdUI;
class CDocument;
class CWnd;
class CDocTemplate;
class CCommandLineInfo;
namespace pl::res {
class SettingsStore;
}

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

    // ---- the profile (winapp_profile.cpp) --------------------------------------------------------
    // Values in the settings store of the registry key and the profile name; without a registry
    // key they live in memory for this run only. A NULL entry removes the whole section, a NULL
    // value (string) or data (binary) removes the entry.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it with delete[].
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);
    pl::res::SettingsStore& GetProfileStore();
    // Writes the profile's pending changes now (they are also written when idle and at exit).
    BOOL FlushProfile();

    // The recent-file list of nMaxMRU files (0: none), read from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // Opens a document through the document templates (winapp_docs.cpp); an open document with
    // the same path is brought forward instead.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);

    // ---- documents (winapp_docs.cpp) ---------------------------------------------------------------
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& DocTemplates() const { return m_templates; }
    void OnFileNew();
    void OnFileOpen();
    // File, Print Setup: the paper and orientation of this run's print jobs (printsetup.cpp).
    void OnFilePrintSetup();
    // Asks for a file name with the file dialog; FALSE when the user cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // TRUE when every modified document was saved or its changes given up.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;
    // Every open document of every template.
    std::vector<CDocument*> AllDocuments() const;

    // ---- recovery copies (winapp_recovery.cpp) ------------------------------------------------------
    // After start-up: keeps copies of modified documents from now on (every minute), and offers to
    // reopen the copies a run that ended without cleaning up left.
    void StartRecovery();
    // Writes the copies of the modified documents changed since their last copies.
    void WriteRecoveryCopies();
    // A signal asked the program to end: the copies are written and kept, the settings saved.
    virtual void OnEndSignal(int signal);

    // ---- the command line (cmdline.cpp) -------------------------------------------------------------
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The command line being carried out, while ProcessShellCommand runs (a print switch's
    // printer is read from it); NULL otherwise.
    CCommandLineInfo* m_pCmdInfo = nullptr;
    // While a conversion to pdf runs (AfxPrintDocumentToPdf): the document and the PDF it is
    // printed into. The command line is then taken as a print switch for that document into
    // that file, and the profile lives in memory: a conversion leaves the user's settings and
    // recent files as they were.
    CString m_strConvertSource;
    CString m_strConvertPdf;
    // The program's exit code when start-up gives up (--help and --version end it with 0).
    int m_nExitCode = 1;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    BOOL OnIdle(LONG lCount) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    BOOL OnOpenRecentFile(UINT nID);

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    std::shared_ptr<pl::res::SettingsStore> m_pProfileStore;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecoveryStore> m_recovery;
    CString m_strProfileStoreOf; // the registry key and profile name the store was chosen for
};

CWinThread* AfxGetThread();
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
// How the program starts the platform it runs on (the back-end, the screen, what drives it) and
// ends it again; the program's entry point gives one to AfxWinMain.
class AfxPlatformLauncher {
public:
    virtual ~AfxPlatformLauncher() = default;
    // Takes the platform's own options out of the command line and leaves the program's in
    // `args`; false with a message when the platform cannot start.
    virtual bool StartPlatform(int argc, char** argv, std::vector<std::string>& args, std::string& error) = 0;
    // Ends what StartPlatform started, once the application object has run on it.
    virtual void StopPlatform() = 0;
};
// The framework's entry point: start the platform with `launcher`, start the application object
// and run its message loop, end the platform. Returns the program's exit code.
int AfxWinMain(int argc, char** argv, AfxPlatformLauncher& launcher);
// Runs the application object (on the platform AfxWinMain was given) on the headless screen to print the document `source` as the
// print switch "-p" does, into the PDF file `pdf` (which it replaces), and nothing else: no
// window is shown and nothing is said when it works. Returns the exit code (1 after a one-line
// message on stderr when the document cannot be printed).
int AfxPrintDocumentToPdf(const std::string& source, const std::string& pdf);
