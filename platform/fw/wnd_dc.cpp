// Device-context objects for CWnd: what paint and colour handlers receive, and GetDC/ReleaseDC.
#include "platform/fw/wnd_dc.h"

#include "platform/fw/dc.h"
#include "platform/fw/wnd.h"

CDC* AfxWndDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
