/*
 * Each region operation goes to GDI on the wrapped handle; the Create methods attach a new region,
 * and the methods that change a region need one attached first, since GDI then alters it in place.
 */
#include "platform/fw/rgn.h"

#include "platform/fw/gdi_handle_map.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {
// A null object gives a null handle, so region arguments need no test before they are passed on.
HRGN H(const CGdiObject* p) {
    return p ? static_cast<HRGN>(p->m_hObject) : nullptr;
}
} // namespace

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return AfxGdiHandleMap().FromHandleAs<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateRectRgnIndirect(lpRect));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(H(this), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
    if (lpRect) SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(H(this), H(pRgn1), H(pRgn2), nCombineMode);
}

// RGN_COPY uses one source, so the second is null; this region must already exist.
int CRgn::CopyRgn(CRgn* pRgnSrc) {
    return ::CombineRgn(H(this), H(pRgnSrc), nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(CRgn* pRgn) const {
    return ::EqualRgn(H(this), H(pRgn));
}

int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(H(this), x, y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    return ::GetRgnBox(H(this), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(H(this), x, y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    return ::RectInRegion(H(this), lpRect);
}
