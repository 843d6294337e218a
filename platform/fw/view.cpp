#include "platform/fw/view.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (bActivate && m_hWnd) SetFocus();
}
