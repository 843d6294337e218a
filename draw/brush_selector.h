// CBrushSelector: a solid brush, or the hollow stock brush for the colour 0xFFFFFFFF, selected
// into a device context for one scope. The brush that was selected before construction is
// selected again when the object goes; the stock brush is never destroyed.
#pragma once

#include "platform/fw/brush.h"
#include "platform/win/types.h"

// The colour value that stands for "no fill".
inline constexpr COLORREF BRUSH_HOLLOW_COLOR = 0xFFFFFFFF;

class CBrushSelector : public CBrush {
public:
    CBrushSelector(HDC hdc, COLORREF colour);
    ~CBrushSelector() override;

    // Replaces the brush: a new solid one of this colour, or the hollow stock brush for -1.
    void SetColor(COLORREF colour);

    HDC m_hDC;           // not owned
    HGDIOBJ m_hOldBrush; // selected before construction; restored at the end

private:
    void TakeAndSelect(COLORREF colour);
    // Destroys a created brush; lets go of the stock one.
    void Release();
};
