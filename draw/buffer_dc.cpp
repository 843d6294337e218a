#include "draw/buffer_dc.h"

#include "platform/win/gdi.h"
#include "platform/win/rect_api.h"

CBufferDC::CBufferDC(HDC target, const RECT* rect)
    : CDC(), m_hTargetDC(target), m_rect{0, 0, 0, 0}, m_hOldBitmap(nullptr) {
    if (::IsRectEmpty(rect))
        ::GetClipBox(m_hTargetDC, &m_rect);
    else
        m_rect = *rect;

    Attach(::CreateCompatibleDC(m_hTargetDC));
    // Compatible with the target, not with the memory context, which starts monochrome. The
    // bitmap reaches from the origin so that the memory context keeps the target's coordinates.
    m_bitmap.Attach(::CreateCompatibleBitmap(m_hTargetDC, m_rect.right, m_rect.bottom));
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.m_hObject);

    // Only m_rect may be drawn on: cut away the strips above and to the left of it.
    if (m_rect.top > 0) ::ExcludeClipRect(m_hDC, 0, 0, m_rect.right, m_rect.top);
    if (m_rect.left > 0) ::ExcludeClipRect(m_hDC, 0, m_rect.top, m_rect.left, m_rect.bottom);
}

CBufferDC::~CBufferDC() {
    ::BitBlt(m_hTargetDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
             m_rect.bottom - m_rect.top, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
    m_bitmap.DeleteObject();
    DeleteDC();
}
