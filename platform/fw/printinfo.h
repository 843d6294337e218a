// CPrintInfo: what one print job is, from the print dialog (or the defaults when printing
// directly) through the pages the view draws.
#pragma once

#include <string>

#include "platform/fw/crect.h"
#include "platform/print/paper.h"
#include "platform/win/types.h"

// Where a job goes and how it is laid out.
struct CPrintSettings {
    // Empty: a PDF file at m_strFile; else the CUPS printer of that name.
    std::string m_strPrinter;
    std::string m_strFile;
    pl::print::Paper m_paper = pl::print::SystemPaper();
    bool m_bLandscape = false;
    bool m_bAllPages = true;
    UINT m_nFromPage = 1, m_nToPage = 0xFFFF;
    int m_nCopies = 1;
};

class CPrintInfo {
public:
    CPrintInfo() = default;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages asked for, within the view's pages.
    UINT GetFromPage() const {
        return m_settings.m_bAllPages ? m_nMinPage : m_settings.m_nFromPage;
    }
    UINT GetToPage() const { return m_settings.m_bAllPages ? m_nMaxPage : m_settings.m_nToPage; }

    BOOL m_bDirect = FALSE; // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC clears it after the last page
    UINT m_nCurPage = 1;
    CRect m_rectDraw; // the page's drawable area, device units
    void* m_lpUserData = nullptr;
    CPrintSettings m_settings;
    // Set after the job: where the output went, in words ("FILE" or "printer NAME").
    std::string m_strOutput;

private:
    UINT m_nMinPage = 1, m_nMaxPage = 0xFFFF;
};
