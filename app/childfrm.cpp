/*
 * Lets the document template create child frames by run-time class.
 */
#include "app/childfrm.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs) ? TRUE : FALSE; }
