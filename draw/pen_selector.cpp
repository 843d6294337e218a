#include "draw/pen_selector.h"

#include "platform/win/gdi.h"

CPenSelector::CPenSelector(HDC hdc, COLORREF colour) : m_hDC(hdc), m_hOldPen(nullptr) {
    CreateAndSelect(colour);
}

CPenSelector::~CPenSelector() {
    if (m_hOldPen) ::SelectObject(m_hDC, m_hOldPen);
    DeleteObject();
}

void CPenSelector::CreateAndSelect(COLORREF colour) {
    CreatePen(PS_SOLID, 1, colour);
    // A pen that could not be made is not selected: drawing goes on with the previous one.
    m_hOldPen = m_hObject ? ::SelectObject(m_hDC, m_hObject) : nullptr;
}

void CPenSelector::SetColor(COLORREF colour) {
    // With the old pen back in place, selecting the new one returns that old pen again, so the
    // pen restored at the end stays the one from before construction.
    if (m_hOldPen) ::SelectObject(m_hDC, m_hOldPen);
    DeleteObject();
    CreateAndSelect(colour);
}

COLORREF CPenSelector::GetColor() const {
    LOGPEN logPen{};
    ::GetObjectA(m_hObject, sizeof(LOGPEN), &logPen);
    return logPen.lopnColor;
}
