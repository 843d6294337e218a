/*
 * Creates brushes through the platform and passes each new handle to Attach, whose result tells
 * the caller whether it worked. The constructors run the same creation methods but have no way to
 * return that result.
 */
#include "platform/fw/brush.h"

#include "platform/fw/bitmap.h"
#include "platform/fw/gdi_handle_map.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap) {
    CreatePatternBrush(pBitmap);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return AfxGdiHandleMap().FromHandleAs<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

// A null bitmap gives FALSE before anything is created or attached, so the object keeps what it
// held.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return pBitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
    return Attach(::GetSysColorBrush(nIndex));
}

// Returns the number of bytes stored, 0 on failure.
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}
