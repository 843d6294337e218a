// Print preview: a view that takes the frame's client area in place of the document windows and
// shows the pages of another view as they would print, drawn through that view's printing path
// at screen scale, one or two sheets at a time or zoomed in, with a bar of its own. Commands
// that make no sense over a preview are greyed; opening or closing documents leaves it first.
#pragma once

#include <memory>

#include "platform/fw/cstring.h"
#include "platform/fw/preview_layout.h"
#include "platform/fw/printinfo.h"
#include "platform/fw/view.h"

class CPreviewBar;
class CFrameWnd;
namespace pl::print {
class PrinterInfoDC;
}

class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)

public:
    CPreviewView();
    ~CPreviewView() override;

    // Shows pPrintView's pages in pFrame; FALSE (and nothing changed) when the view does not
    // prepare a preview or the windows cannot be made. The preview view deletes itself.
    BOOL Start(CFrameWnd* pFrame, CView* pPrintView);
    // Back to the frame as it was, the print view active again; the preview window goes once
    // the current message is done.
    void Close();

    // The status bar's texts while preview shows: the page count as the idle text, and the
    // prompts of the bar's commands. FALSE for any other string.
    BOOL GetMessageString(UINT nID, CString& rMessage) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    pl::fw::PreviewLayout& GetLayout() { return m_layout; }
    CView* GetPrintView() const;
    CPreviewBar* GetToolBar() const { return m_pToolBar; }
    const CPrintInfo& GetPrintInfo() const { return m_info; }

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnLButtonDown(UINT nFlags, CPoint point);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnDestroy();

    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdatePreview(CCmdUI* pCmdUI);

    void OnPrintSetup();

private:
    // Lays the print view's pages out for the paper of the page setup; FALSE when it will not.
    BOOL Prepare();
    void EndPrinting();
    // Counts the pages the print view makes on this paper.
    unsigned CountPages();
    void DrawPage(CDC* pDC, const RECT& sheet, unsigned nPage);
    // After a change: scroll bars, the status bar and a repaint.
    void Changed();
    void Scroll(int dx, int dy);
    // Leaves preview and sends the frame nID, as if it came without preview.
    void LeaveAndSend(UINT nID);

    CFrameWnd* m_pFrame = nullptr;
    CView* m_pPrintView = nullptr;
    HWND m_hWndPrintView = nullptr; // to tell whether the print view is still there
    CPreviewBar* m_pToolBar = nullptr;
    CPrintInfo m_info;
    std::unique_ptr<pl::print::PrinterInfoDC> m_printer;
    pl::fw::PreviewLayout m_layout;
    BOOL m_bPrinting = FALSE; // between the print view's OnBeginPrinting and OnEndPrinting
    BOOL m_bClosed = FALSE;
};
