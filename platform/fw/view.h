// Views: the windows in a frame's client area that show a document. A view is created by its
// frame from the creation context, joins its document, and passes commands on to it.
#pragma once

#include "platform/fw/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
struct CCreateContext;

// The style of a view that fills its frame.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE)

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Called by the frame when the view becomes or stops being the active one.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    // ---- printing: OnFilePrint asks OnPreparePrinting (which calls DoPreparePrinting for the
    // print dialog or, printing directly, the defaults), then OnBeginPrinting, for every page
    // OnPrepareDC and OnPrint, and OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Fills the job's settings: the defaults, then the print dialog unless printing directly.
    // FALSE when the dialog was cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // ID_FILE_PRINT (with the dialog) and ID_FILE_PRINT_DIRECT (without).
    void OnFilePrint();
    // ID_FILE_PRINT_PREVIEW: the frame shows the pages as they would print (preview_view.cpp).
    void OnFilePrintPreview();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
};
