/*
 * Makes GDI pens and passes each new handle to Attach, whose result tells the caller whether it
 * worked.
 */
#include "platform/fw/pen.h"

#include "platform/fw/gdi_handle_map.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen) {
    return AfxGdiHandleMap().FromHandleAs<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
    return Attach(::CreatePenIndirect(lpLogPen));
}

// Returns GetObject's count of bytes stored, or 0 on failure.
int CPen::GetLogPen(LOGPEN* pLogPen) const {
    return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen);
}
