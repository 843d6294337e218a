// CBufferDC: a device context that draws into an off-screen bitmap laid over a target and
// copies the result to the target in one block transfer when it goes, so no intermediate state
// of a paint is ever seen. It uses the target's coordinates: (x, y) drawn here lands on (x, y)
// of the target, and only m_rect is buffered and copied back.
#pragma once

#include "platform/fw/bitmap.h"
#include "platform/fw/dc.h"
#include "platform/win/types.h"

class CBufferDC : public CDC {
public:
    // An empty rectangle (right <= left or bottom <= top), or none, buffers the target's clip
    // box. A non-empty one is used as it is.
    CBufferDC(HDC target, const RECT* rect);
    ~CBufferDC() override;

    HDC m_hTargetDC;      // receives the result; not owned
    CBitmap m_bitmap;     // spans (0, 0) to (m_rect.right, m_rect.bottom)
    RECT m_rect;          // buffered and copied back, in the target's coordinates
    HGDIOBJ m_hOldBitmap; // what the fresh memory context held before m_bitmap
};
