/*
 * Turns the program's arguments into a CCommandLineInfo and then acts on it. ParseCommandLine
 * hands the arguments one by one to ParseParam, which remembers between calls what the next
 * argument has to be and settles on one command. ProcessShellCommand carries that command out
 * afterwards. Help, version and a bad argument return FALSE with m_nExitCode set, and so does a
 * finished print, so FALSE alone does not mean failure.
 */
#include "platform/fw/cmdline.h"

#include <cstdio>
#include <cstring>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdline_options.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd.h"

void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {
    // The first of these outcomes is final: later arguments are skipped, so the first error's text
    // is kept.
    if (m_nShellCommand == BadArgument || m_nShellCommand == ShowHelp || m_nShellCommand == ShowVersion) return;
    std::string p = pszParam ? pszParam : "";
    if (bFlag && m_expect == Expect::Anything) {
        // The caller has removed only one '-', so "--help" arrives as "-help" and "-h" as "h".
        if (p == "-help" || p == "h") {
            m_nShellCommand = ShowHelp;
        } else if (p == "-version") {
            m_nShellCommand = ShowVersion;
        } else if (p == "p") {
            m_expect = Expect::PrintFile;
        } else if (p == "pt") {
            m_expect = Expect::PrintToFile;
        } else {
            m_nShellCommand = BadArgument;
            m_strError.Format("unknown option '-%s'", p.c_str());
            return;
        }
    } else {
        switch (m_expect) {
        case Expect::PrintFile:
            m_nShellCommand = FilePrint;
            m_strFileName = pszParam;
            m_expect = Expect::Anything;
            break;
        case Expect::PrintToFile:
            m_strFileName = pszParam;
            m_expect = Expect::PrintToPrinter;
            break;
        case Expect::PrintToPrinter:
            m_nShellCommand = FilePrintTo;
            m_strPrinterName = pszParam;
            m_expect = Expect::Anything;
            break;
        case Expect::Anything:
            // A name taken by -p or -pt counts too: "-p a.rtf b.rtf" ends here with BadArgument.
            if (!m_strFileName.IsEmpty()) {
                m_nShellCommand = BadArgument;
                m_strError = "only one file can be named";
                return;
            }
            m_nShellCommand = FileOpen;
            m_strFileName = pszParam;
            break;
        }
    }
    // A switch still waiting for a value after the last argument is an error: "-pt a.rtf" stops at
    // PrintToPrinter.
    if (bLast && m_expect != Expect::Anything) {
        m_nShellCommand = BadArgument;
        m_strError = m_expect == Expect::PrintToPrinter ? "-pt needs a file and a printer" : "-p needs a file";
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    if (!m_strConvertPdf.IsEmpty()) {
        // A conversion to pdf is the print switch for its document, into its file.
        rCmdInfo.m_nShellCommand = CCommandLineInfo::FilePrint;
        rCmdInfo.m_strFileName = m_strConvertSource;
        rCmdInfo.m_strPrintFile = m_strConvertPdf;
        return;
    }
    // With no arguments ParseParam is never called and the command stays as rCmdInfo came in,
    // FileNew by default.
    for (int i = 1; i < m_argc; ++i) {
        const char* a = m_argv[i];
        // A lone "-" counts as a file name, not a switch.
        bool flag = a[0] == '-' && a[1] != '\0';
        rCmdInfo.ParseParam(flag ? a + 1 : a, flag, i == m_argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (!OpenDocumentFile(rCmdInfo.m_strFileName)) return FALSE;
        // A print run ends once the document is printed, without the main window ever shown;
        // the job reports a failure through the exit code.
        m_nExitCode = 0;
        // SendMessage returns only after the command was handled, so the pointer to the caller's
        // object is set just for that time.
        m_pCmdInfo = &rCmdInfo;
        if (m_pMainWnd) m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        m_pCmdInfo = nullptr;
        return FALSE;
    }
    case CCommandLineInfo::ShowHelp:
        std::fputs(AfxCommandLineHelp().c_str(), stdout);
        m_nExitCode = 0;
        return FALSE;
    case CCommandLineInfo::ShowVersion:
        std::puts(AfxProgramVersion().c_str());
        m_nExitCode = 0;
        return FALSE;
    case CCommandLineInfo::BadArgument:
        std::fprintf(stderr, "%s: %s (see --help)\n", m_pszExeName, static_cast<LPCSTR>(rCmdInfo.m_strError));
        m_nExitCode = 2;
        return FALSE;
    default: return TRUE;
    }
}
