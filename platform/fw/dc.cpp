// CDC: handles, creation, object selection, attributes, coordinates and clipping.
#include "platform/fw/dc.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/gdi_handle_map.h"
#include "platform/fw/handle_map.h"

// Wraps GDI device contexts: changes and drawing state go to m_hDC, while attribute and coordinate
// queries read m_hAttribDC. Attach and Detach set and clear both handles together and keep the
// handle map in step, which lets FromHandle find the object that owns a context. The creation and
// deletion functions go through this pair, so a context leaves the map before GDI deletes it.
// Selecting an object turns the handle GDI returns back into a framework object, ready to be
// selected again later.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

using CDCHandleMap = CHandleMap<CDC, HDC, &CDC::m_hDC>;

// The map is built on first use, so it does not depend on the order in which static objects are
// constructed.
CDCHandleMap& DCMap() {
    static CDCHandleMap map;
    // The comma expression runs the registration once, as part of initialising the static, and
    // then yields true.
    static const bool registered = (AfxRegisterTempMapCleanup(&CDC::DeleteTempMap), true);
    (void)registered;
    return map;
}

// Lets callers pass a null object, which reaches GDI as a null handle.
HGDIOBJ H(const CGdiObject* p) {
    return p ? p->m_hObject : nullptr;
}

} // namespace

// ---- handles ----------------------------------------------------------------------------------

CDC::~CDC() {
    // Detach runs first, as the argument, so the map entry and both members are gone by the time
    // the context is deleted.
    if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
    CDC* pDC = DCMap().FromHandle(hDC);
    // A temporary gets its handle through the map; the attribute handle follows it.
    if (pDC && !pDC->m_hAttribDC) pDC->m_hAttribDC = pDC->m_hDC;
    return pDC;
}

// The map clears m_hDC of each temporary before deleting it, so no borrowed context is deleted.
void CDC::DeleteTempMap() {
    DCMap().DeleteTemp();
}

// Null is refused and changes nothing, so a failed GDI creation can be passed straight in and
// comes out as FALSE. A handle held before is overwritten, not deleted; call this on an object
// that holds none.
BOOL CDC::Attach(HDC hDC) {
    if (!hDC) return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    DCMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach() {
    HDC hDC = m_hDC;
    // The entry is removed only if it names this object. A temporary, or an object whose handle
    // has since been attached to another one, leaves the map alone.
    if (hDC && DCMap().LookupPermanent(hDC) == this) DCMap().RemovePermanent(hDC);
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    // The caller now owns the context and decides whether it is deleted.
    return hDC;
}

// ---- creation ---------------------------------------------------------------------------------

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC) {
    // A positive number names a level and a negative one counts back from the latest. After two
    // SaveDC calls returning 1 and 2, -1 restores level 2, while 1 restores the first and discards
    // both.
    return ::RestoreDC(m_hDC, nSavedDC);
}
int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// ---- selecting objects ------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen) {
    // Keep the result and select it again before the new pen is destroyed, since GDI objects must
    // not be deleted while selected in a context.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, H(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, H(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, H(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    // GDI accepts a bitmap only in a memory context, and in one context at a time.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, H(pBitmap))));
}

int CDC::SelectObject(CRgn* pRgn) {
    // For a region GDI returns a type code, such as SIMPLEREGION (2), instead of the old object.
    // Passing it to FromHandle, as the other overloads do, would treat that number as a handle.
    // The cast goes through INT_PTR because a pointer may be wider than int.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, H(pRgn))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, H(pObject)));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    return ::SelectObject(m_hDC, hObject);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ hStock = ::GetStockObject(nIndex);
    // An unknown index gives a null stock handle, which is answered with null before the context
    // is touched.
    return hStock ? CGdiObject::FromHandle(::SelectObject(m_hDC, hStock)) : nullptr;
}

CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---- attributes -------------------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}
int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}
int CDC::SetROP2(int nDrawMode) {
    return ::SetROP2(m_hDC, nDrawMode);
}
int CDC::GetROP2() const {
    return ::GetROP2(m_hAttribDC);
}
UINT CDC::SetTextAlign(UINT nFlags) {
    return ::SetTextAlign(m_hDC, nFlags);
}
UINT CDC::GetTextAlign() const {
    return ::GetTextAlign(m_hAttribDC);
}
int CDC::SetStretchBltMode(int nStretchMode) {
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}
int CDC::SetPolyFillMode(int nPolyFillMode) {
    return ::SetPolyFillMode(m_hDC, nPolyFillMode);
}

CPoint CDC::SetBrushOrg(int x, int y) {
    // GDI fills this with the previous origin; if the call fails, the caller gets (0, 0).
    POINT old{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

// ---- coordinates ------------------------------------------------------------------------------

int CDC::SetMapMode(int nMapMode) {
    return ::SetMapMode(m_hDC, nMapMode);
}
int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    // Receives the origin from before the move: with the origin at (10, 20), an offset of (5, 0)
    // returns (10, 20) and leaves (15, 20).
    POINT old{0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const {
    POINT pt{0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    // The window origin is the logical point that lands on the viewport origin. In MM_TEXT with
    // the viewport origin at 0, setting (0, 100) shows logical y 100 at device y 0.
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    POINT old{0, 0};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const {
    POINT pt{0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return pt;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set the window
    // extent first, because GDI adjusts the viewport extent to keep both axes at the same scale.
    SIZE old{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::GetViewportExt() const {
    SIZE size{0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE old{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::GetWindowExt() const {
    SIZE size{0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is laid out as two points, left-top and right-bottom, so it can be converted in place.
// The corners are not reordered: in a mode where y grows upwards, top may come out greater than
// bottom.
void CDC::LPtoDP(LPRECT lpRect) const {
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const {
    // A size is the difference of two points, so the origins cancel out.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, pts, 2);
    // With a scale of 2 and an origin shift of 50, a width of 10 maps to the points 50 and 70,
    // which leaves 20.
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const {
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPSIZE lpSize) const {
    // The same subtraction in reverse: with scale 2 and shift 50, a width of 20 maps to -25 and
    // -15, which gives 10.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

// ---- clipping ---------------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
    // The right and bottom edges are not part of the excluded area.
    return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    // GDI works on a copy, so the region may be changed or destroyed afterwards. Its coordinates
    // are device units, unlike the logical ones of the clip rectangle functions.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(H(pRgn)));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    // A null region is valid only with RGN_COPY, where it resets the clip.
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(H(pRgn)), nMode);
}

int CDC::OffsetClipRgn(int x, int y) {
    return ::OffsetClipRgn(m_hDC, x, y);
}
BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}
BOOL CDC::RectVisible(LPCRECT lpRect) const {
    // True as soon as any part of the rectangle lies inside the clip.
    return ::RectVisible(m_hDC, lpRect);
}
