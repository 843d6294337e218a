#include "draw/brush_selector.h"

#include "platform/win/gdi.h"

CBrushSelector::CBrushSelector(HDC hdc, COLORREF colour) : m_hDC(hdc), m_hOldBrush(nullptr) {
    TakeAndSelect(colour);
}

CBrushSelector::~CBrushSelector() {
    if (m_hOldBrush) ::SelectObject(m_hDC, m_hOldBrush);
    Release();
}

void CBrushSelector::TakeAndSelect(COLORREF colour) {
    if (colour == BRUSH_HOLLOW_COLOR)
        CreateStockObject(NULL_BRUSH);
    else
        CreateSolidBrush(colour);
    // A brush that could not be made is not selected: drawing goes on with the previous one.
    m_hOldBrush = m_hObject ? ::SelectObject(m_hDC, m_hObject) : nullptr;
}

void CBrushSelector::Release() {
    if (m_hObject && m_hObject == ::GetStockObject(NULL_BRUSH))
        Detach();
    else
        DeleteObject();
}

void CBrushSelector::SetColor(COLORREF colour) {
    // As for the pen selector: the brush restored at the end stays the one from before.
    if (m_hOldBrush) ::SelectObject(m_hDC, m_hOldBrush);
    Release();
    TakeAndSelect(colour);
}
