// CDC: lines, shapes, fills, pixels, block transfers, icons and text.
#include <cstring>

#include "platform/fw/dc.h"

namespace {
// No brush object becomes a null HBRUSH, so the callers below need no null test of their own. The
// handle is only borrowed; the CBrush still owns it.
HBRUSH HB(const CBrush* p) {
    return p ? static_cast<HBRUSH>(p->m_hObject) : nullptr;
}
HRGN HR(const CRgn* p) {
    return p ? static_cast<HRGN>(p->m_hObject) : nullptr;
}
} // namespace

// ---- lines and shapes -------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) {
    // Zeroed first, so a call that fails without writing gives (0, 0) and not stack contents.
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

// The line stops just short of (x, y), and the current position moves there, so chained calls draw
// no joint twice.
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

// MoveTo sets the position through m_hDC, while this reads m_hAttribDC; the two agree only while
// both handles name the same context.
CPoint CDC::GetCurrentPosition() const {
    POINT pt{0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

// Neither uses nor moves the current position, unlike LineTo.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    return ::Polyline(m_hDC, lpPoints, nCount);
}

// The figure is closed from the last point to the first and filled by the context's polygon fill
// mode.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// In the default graphics mode the right and bottom edges are left out: (0, 0, 10, 10) covers
// pixels 0 to 9 each way.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

// lpRect is read here, before GDI sees it, so it must not be null.
BOOL CDC::Rectangle(LPCRECT lpRect) {
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// x3 and y3 are the width and height of the ellipse that rounds the corners, not a third point.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// ---- fills and pixels -------------------------------------------------------------------------

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, HB(pBrush));
}

// The border is one logical unit wide and drawn with the brush; the selected pen plays no part.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, HB(pBrush));
}

// Inverting the same rectangle twice restores the pixels.
void CDC::InvertRect(LPCRECT lpRect) {
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, HR(pRgn), HB(pBrush));
}

// nWidth is the thickness of the upright strokes and nHeight that of the level ones.
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, HR(pRgn), HB(pBrush), nWidth, nHeight);
}

// Opaque output of zero characters paints just the rectangle in the background colour, so no brush
// has to be made. The background colour stays clr afterwards, which later opaque text will show.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // The far edges are exclusive: x = 10 with cx = 5 gives right = 15 and fills columns 10 to 14.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// With a 10 by 6 rectangle at (0, 0), the top row fills columns 0 to 8, the left column rows 0 to
// 4, the right column is column 9 and the bottom row is row 5. The background colour ends as
// clrBottomRight, since each strip goes through FillSolidRect.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The top row stops short of the last column and the left column short of the last row;
    // the right column and the bottom row take the far corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// Drawn by exclusive or, so a second call with the same rectangle erases the first.
void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

// The rectangle is writable because BF_ADJUST in nFlags shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// There is no source here, so dwRop must be an operation on the brush and destination alone, such
// as PATCOPY or DSTINVERT.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// Gives CLR_INVALID for a point outside the clipping region.
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

// Returns the colour really set, which may be only the nearest the device has; SetPixelV reports
// just success.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) {
    return ::SetPixelV(m_hDC, x, y, crColor);
}

// ---- block transfers --------------------------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    // A null source suits operations that read none, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    // Source and destination extents of opposite sign mirror the image; the destination's stretch
    // mode decides how pixels merge when it shrinks.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

// ---- icons and DrawState ----------------------------------------------------------------------

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

// The image type is added here, so nFlags should carry only DSS_ state bits. The brush matters
// only with DSS_MONO.
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush) {
    return DrawState(pt, size, hIcon, nFlags, HB(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush) {
    return DrawState(pt, size, pBitmap ? static_cast<HBITMAP>(pBitmap->m_hObject) : nullptr, nFlags,
                     HB(pBrush));
}

// A length of 0 makes DrawState measure a zero-terminated string itself. bPrefixText chooses
// whether an ampersand underlines the next character or is drawn as it is.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText),
                        WPARAM(nTextLen), pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

// ---- text -------------------------------------------------------------------------------------

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    // nCount may be -1 for a zero-terminated string. With DT_CALCRECT nothing is drawn and lpRect
    // is resized to fit the text.
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, str.GetString(), str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return ::TextOutA(m_hDC, x, y, str.GetString(), str.GetLength());
}

// lpDxWidths holds one advance per character; null means the font's own spacing.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     LPINT lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     LPINT lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, str.GetString(), UINT(str.GetLength()),
                         lpDxWidths);
}

// With no tab positions and a null array, the stops fall every eight average character widths,
// counted from nTabOrigin.
CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin) {
    const LONG packed = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions,
                                         lpnTabStopPositions, nTabOrigin);
    // The width is in the low word and the height in the high one: 0x00100050 gives 80 by 16.
    return CSize(LOWORD(packed), HIWORD(packed));
}

// Measured with the font selected in m_hAttribDC; a call that fails without writing gives 0 by 0.
CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const {
    // Zero-filled, so that a failed call leaves rString empty; a name too long for LF_FACESIZE is
    // cut.
    char face[LF_FACESIZE] = {};
    const int n = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return n;
}
