// Views: the windows in a frame's client area that show a document. This is the part the frames
// need; documents, templates and printing add to it.
#pragma once

#include "platform/fw/wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CDocument* GetDocument() const { return m_pDocument; }
    // Called by the frame when the view becomes or stops being the active one.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    CDocument* m_pDocument = nullptr;
};
