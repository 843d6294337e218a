// Printing a view: the job's settings (the print dialog, or the defaults when printing
// directly), then the pages into a PDF file that is kept or handed to a CUPS printer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdline.h"
#include "platform/fw/dc.h"
#include "platform/fw/document.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/printdialog.h"
#include "platform/fw/printinfo.h"
#include "platform/fw/printsetup.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/print/cups.h"
#include "platform/print/pdf_printer.h"

namespace {

// The document's path with the extension .pdf; an untitled document's title in the working
// folder.
std::string PdfBeside(const CDocument* pDoc) {
    namespace fs = std::filesystem;
    std::string path = pDoc ? static_cast<LPCSTR>(pDoc->GetPathName()) : "";
    if (path.empty()) {
        std::string title = pDoc ? static_cast<LPCSTR>(pDoc->GetTitle()) : "";
        if (title.empty()) title = "Untitled";
        std::error_code ec;
        fs::path dir = fs::current_path(ec);
        return (dir / (title + ".pdf")).string();
    }
    return fs::path(path).replace_extension(".pdf").string();
}

void ReportFailure(const CPrintInfo& info, const std::string& message) {
    if (info.m_bDirect) {
        // Printing without the dialog may run without a window to show a message in.
        std::fprintf(stderr, "pellorin: %s\n", message.c_str());
        if (CWinApp* pApp = AfxGetApp()) pApp->m_nExitCode = 1;
    } else {
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // Without a page count of its own a view prints one page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo) return FALSE;
    CPrintSettings& s = pInfo->m_settings;
    // Every job starts from the run's page setup; a preview is laid out for it and asks nothing.
    s.m_paper = AfxGetPageSetup().m_paper;
    s.m_bLandscape = AfxGetPageSetup().m_bLandscape;
    if (pInfo->m_bPreview) return TRUE;
    if (pInfo->m_bDirect) {
        CWinApp* pApp = AfxGetApp();
        const CCommandLineInfo* pCmd = pApp ? pApp->m_pCmdInfo : nullptr;
        if (pCmd && !pCmd->m_strPrintFile.IsEmpty()) {
            s.m_strPrinter.clear();
            s.m_strFile = static_cast<LPCSTR>(pCmd->m_strPrintFile);
            return TRUE;
        }
        if (pCmd && pCmd->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
            // "-pt FILE PRINTER": that printer or nothing, never another destination.
            std::string name = static_cast<LPCSTR>(pCmd->m_strPrinterName);
            std::vector<std::string> printers = pl::print::CupsPrinters();
            if (std::find(printers.begin(), printers.end(), name) == printers.end()) {
                ReportFailure(*pInfo, printers.empty()
                                          ? "cannot print on '" + name +
                                                "': no printer is installed (lpstat lists none)"
                                          : "cannot print on '" + name +
                                                "': there is no printer of that name");
                return FALSE;
            }
            s.m_strPrinter = name;
            return TRUE;
        }
        s.m_strPrinter = pl::print::DefaultCupsPrinter();
        if (s.m_strFile.empty()) s.m_strFile = PdfBeside(m_pDocument);
        return TRUE;
    }
    if (s.m_strFile.empty()) s.m_strFile = PdfBeside(m_pDocument);
    CPrintDialog dlg(s, pl::print::CupsPrinters(), this);
    if (dlg.DoModal() != IDOK) return FALSE;
    s = dlg.GetSettings();
    return TRUE;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    const MSG* pMsg = GetCurrentMessage();
    info.m_bDirect =
        pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info)) return;
    const CPrintSettings& s = info.m_settings;

    // A job for a printer is written to a file of its own first.
    std::string target = s.m_strFile;
    bool toPrinter = !s.m_strPrinter.empty();
    if (toPrinter) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/pellorin-print-XXXXXX.pdf";
        int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) {
            ReportFailure(info, "cannot make a file for the print job");
            return;
        }
        close(fd);
        target = pattern;
    }

    pl::print::PageSetup setup;
    setup.paper = s.m_paper;
    setup.landscape = s.m_bLandscape;
    pl::print::PdfPrinter printer;
    std::string error;
    if (!printer.Open(target, setup, &error)) {
        if (toPrinter) std::remove(target.c_str());
        ReportFailure(info, error);
        return;
    }
    CDC dc;
    dc.Attach(printer.dc());
    OnBeginPrinting(&dc, &info);
    // Copies of a file are in the file; a printer makes its own copies.
    int passes = toPrinter ? 1 : s.m_nCopies;
    for (int pass = 0; pass < passes; ++pass) {
        info.m_bContinuePrinting = TRUE;
        for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage();
             ++info.m_nCurPage) {
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) break;
            printer.StartPage();
            info.m_rectDraw.SetRect(0, 0, printer.pageWidth(), printer.pageHeight());
            OnPrint(&dc, &info);
            printer.EndPage();
        }
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();
    int pages = printer.pages();
    bool written = printer.Close(&error);
    if (!written || pages == 0) {
        std::remove(target.c_str());
        ReportFailure(info, pages == 0 ? "there is nothing to print on the pages asked for"
                                       : "cannot write " + target + ": " + error);
        return;
    }
    if (toPrinter) {
        bool sent = pl::print::SubmitJob(s.m_strPrinter, target, s.m_nCopies, &error);
        std::remove(target.c_str());
        if (!sent) {
            ReportFailure(info, "cannot print on " + s.m_strPrinter + ": " + error);
            return;
        }
        info.m_strOutput = "printer " + s.m_strPrinter;
    } else {
        info.m_strOutput = target;
    }
    // A conversion says nothing when it works, as the other formats do.
    const CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pCmdInfo && !pApp->m_pCmdInfo->m_strPrintFile.IsEmpty()) return;
    std::printf("Printed %d page%s to %s\n", pages, pages == 1 ? "" : "s",
                info.m_strOutput.c_str());
    std::fflush(stdout);
}
