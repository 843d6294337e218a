/*
 * Finds the view that receives a report and adds text to it through edit control messages. The
 * caller measures the view and passes the length in, so the text must not change between measuring
 * and appending.
 */
#include "popup/selection_report.h"

#include "platform/fw/framewnd.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/win/richedit.h"

CView* FindActiveView() {
    CWinThread* pThread = AfxGetThread();
    // A main window that is no frame ends as null, like a missing one.
    auto* pMainWnd = pThread ? dynamic_cast<CFrameWnd*>(pThread->m_pMainWnd) : nullptr;
    CFrameWnd* pFrame = pMainWnd ? pMainWnd->GetActiveFrame() : nullptr;
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

// pView must not be null.
void AppendLineToView(CView* pView, int nLength, LPCSTR lpszLine) {
    // Past the end, so that the caret lands after the last character whatever was selected.
    pView->SendMessage(EM_SETSEL, static_cast<WPARAM>(nLength + 1), nLength + 1);
    pView->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lpszLine));
    // Measured again, because the insertion moved the end.
    const int m = pView->GetWindowTextLength();
    pView->SendMessage(EM_SETSEL, static_cast<WPARAM>(m + 1), m + 1);
    pView->SendMessage(EM_SCROLLCARET);
}
