/*
 * Makes GDI fonts and hands each handle to the object through Attach. The point-size calls first
 * turn tenths of a point into a height in the logical units of one DC, so the result suits that
 * DC's resolution and mapping mode.
 */
#include "platform/fw/font.h"

#include <cstdlib>
#include <cstring>

#include "platform/fw/dc.h"
#include "platform/fw/gdi_handle_map.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* CFont::FromHandle(HFONT hFont) {
    return AfxGdiHandleMap().FromHandleAs<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCSTR lpszFacename) {
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName) {
        // strncpy adds no terminator when the name fills the count, so the last byte is set by
        // hand; longer names are cut to 31 characters.
        std::strncpy(logFont.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
        logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
    if (!lpLogFont) return FALSE;
    // Without a DC the screen's resolution applies; a memory DC made for the screen has it.
    HDC hScreen = nullptr;
    HDC hDC = pDC ? pDC->m_hAttribDC : nullptr;
    if (!hDC) hDC = hScreen = ::CreateCompatibleDC(nullptr);
    LOGFONT logFont = *lpLogFont;
    // Tenths of a point to device pixels, rounded to nearest, then to logical units.
    const LONGLONG product = LONGLONG(::GetDeviceCaps(hDC, LOGPIXELSY)) * lpLogFont->lfHeight;
    // At 96 dots per inch, 90 gives 8640, plus 360 is 9000, and dividing by 720 leaves 12 pixels.
    POINT pt{0, LONG((product >= 0 ? product + 360 : product - 360) / 720)};
    POINT ptOrg{0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrg, 1);
    // Subtracting the mapped origin removes the DC's origin offset. The minus sign asks GDI for
    // character height, not cell height.
    logFont.lfHeight = -std::abs(pt.y - ptOrg.y);
    if (hScreen) ::DeleteDC(hScreen);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    return ::GetObjectA(m_hObject, sizeof(LOGFONT), pLogFont);
}
