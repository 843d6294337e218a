// Printing the rich-edit view: EM_FORMATRANGE lays the text out for the printer inside the
// margins and tells where each page ends; pages are found in order, once per job.
#include "platform/fw/dc.h"
#include "platform/fw/printinfo.h"
#include "platform/fw/richedit_view.h"
#include "platform/win/messages.h"
#include "platform/win/richedit.h"

namespace {

FORMATRANGE RangeFor(CDC* pDC, const CRect& rcPage, const CRect& rcText, long start) {
    FORMATRANGE fr{};
    // Laid out for the device the attributes come from (the printer), drawn on the output
    // (the printer again, or the screen for a preview).
    fr.hdc = pDC->m_hDC;
    fr.hdcTarget = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    fr.rcPage = rcPage;
    fr.rc = rcText;
    fr.chrg.cpMin = start;
    fr.chrg.cpMax = -1;
    return fr;
}

// The text's length in character positions, as EM_FORMATRANGE counts them (WM_GETTEXTLENGTH
// counts UTF-8 bytes, more than that for any text beyond ASCII).
long CharCount(HWND hWnd) {
    GETTEXTLENGTHEX gl{};
    gl.flags = GTL_NUMCHARS | GTL_PRECISE;
    gl.codepage = 1200;
    return static_cast<long>(::SendMessageA(hWnd, EM_GETTEXTLENGTHEX,
                                            reinterpret_cast<WPARAM>(&gl), 0));
}

CRect PageTwips(CDC* pDC) {
    int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) return CRect(0, 0, 0, 0);
    return CRect(
        0, 0,
        static_cast<int>(static_cast<long long>(pDC->GetDeviceCaps(PHYSICALWIDTH)) * 1440 / dpiX),
        static_cast<int>(static_cast<long long>(pDC->GetDeviceCaps(PHYSICALHEIGHT)) * 1440 / dpiY));
}

} // namespace

CRect CRichEditView::GetPrintRect(CDC* pDC) const {
    CRect page = PageTwips(pDC);
    // The margins are measured from the paper's edges, whatever part of it the device can reach.
    return CRect(page.left + m_rectMargin.left, page.top + m_rectMargin.top,
                 page.right - m_rectMargin.right, page.bottom - m_rectMargin.bottom);
}

void CRichEditView::OnBeginPrinting(CDC*, CPrintInfo*) {
    m_aPageStart.clear();
    m_aPageStart.push_back(0);
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (!pInfo || !pDC || !m_hWnd) return;
    if (m_aPageStart.empty()) m_aPageStart.push_back(0);
    long length = CharCount(m_hWnd);
    CRect page = PageTwips(pDC), text = GetPrintRect(pDC);
    // Measure the pages before the one asked for (a range may start after the first page).
    while (m_aPageStart.size() < pInfo->m_nCurPage) {
        long start = m_aPageStart.back();
        if (start >= length && length > 0) break;
        FORMATRANGE fr = RangeFor(pDC, page, text, start);
        long next = static_cast<long>(
            ::SendMessageA(m_hWnd, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&fr)));
        if (next <= start) next = length; // never the same page twice
        m_aPageStart.push_back(next);
    }
    // The first page prints even for an empty document; later pages only while text is left.
    bool have = m_aPageStart.size() >= pInfo->m_nCurPage &&
                (pInfo->m_nCurPage == 1 || m_aPageStart[pInfo->m_nCurPage - 1] < length);
    pInfo->m_bContinuePrinting = have;
}

void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (!pInfo || !pDC || !m_hWnd || m_aPageStart.size() < pInfo->m_nCurPage) return;
    long start = m_aPageStart[pInfo->m_nCurPage - 1];
    FORMATRANGE fr = RangeFor(pDC, PageTwips(pDC), GetPrintRect(pDC), start);
    long next = static_cast<long>(
        ::SendMessageA(m_hWnd, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&fr)));
    if (next <= start) next = CharCount(m_hWnd);
    if (m_aPageStart.size() == pInfo->m_nCurPage) m_aPageStart.push_back(next);
}

void CRichEditView::OnEndPrinting(CDC*, CPrintInfo*) {
    if (m_hWnd) ::SendMessageA(m_hWnd, EM_FORMATRANGE, FALSE, 0);
    m_aPageStart.clear();
}
