// CFrameControl: paints a small button face with a glyph (arrows, an up/down pair, an ellipsis,
// a cross) in the classic three-dimensional look or in the flat one-pixel look, e.g. the drop
// button of the flat combo box. A value object: fill in the style word and the rectangle, Draw.
#pragma once

#include "platform/fw/dc.h"
#include "platform/win/types.h"

// Glyph kinds, the low byte of the style word. Any other kind paints the face alone.
inline constexpr DWORD FC_ARROWUP = 1;   // four-row triangle, apex up
inline constexpr DWORD FC_ARROWDOWN = 2; // four-row triangle, apex down
inline constexpr DWORD FC_UPDOWN = 5;    // face split in two halves, a small triangle in each
inline constexpr DWORD FC_ELLIPSIS = 7;  // the text "..."
inline constexpr DWORD FC_CROSS = 8;     // two diagonals, two pixels wide
inline constexpr DWORD FC_KINDMASK = 0x00FF;

// State bits above the kind.
inline constexpr DWORD FCS_DISABLED = 0x0100;
// The control stands outside a control bar; always taken from m_dwStyle, never the override.
inline constexpr DWORD FCS_NOTINBAR = 0x0200;
inline constexpr DWORD FCS_FLAT = 0x0800;
// Pressed; for FC_UPDOWN the upper half.
inline constexpr DWORD FCS_PUSHED = 0x1000;
// For FC_UPDOWN the lower half is pressed; for every other kind the same as FCS_PUSHED.
inline constexpr DWORD FCS_PUSHEDLOWER = 0x2000;
inline constexpr DWORD FCS_HOT = 0x4000;
// Flat look: while the hot fill is not shown, no face at all is drawn.
inline constexpr DWORD FCS_NOIDLEFRAME = 0x8000;

class CFrameControl {
public:
    CFrameControl() = default;
    CFrameControl(DWORD dwStyle, const RECT& rect) : m_dwStyle(dwStyle), m_rect(rect) {}
    virtual ~CFrameControl() = default;

    // Paints face and glyph. A nonzero override replaces m_dwStyle for this call, except for
    // FCS_NOTINBAR. Pen and brush are left as found; FC_ELLIPSIS leaves the background mode
    // TRANSPARENT.
    virtual void Draw(CDC* pDC, DWORD dwStyleOverride);

    DWORD m_dwStyle = 0;
    RECT m_rect{};
};

// Rows 0 .. rows-1 of a triangle whose apex (one pixel at x) lies on row y; row i covers the
// 2i + 1 pixels from x - i to x + i, below the apex or, with apexDown, above it. Drawn with the
// pen selected in pDC.
void DrawTriangle(CDC* pDC, int x, int y, int rows, bool apexDown);
