// The block-transfer core shared by BitBlt, StretchBlt, DIB output, icons and image lists.
#pragma once

#include "platform/win/gdi/objects.h"

namespace pl::gdi {

// How monochrome and colour meet: a colour source pixel equal to srcBk becomes white in a
// monochrome destination (others black); a monochrome source's black becomes monoBlack and its
// white monoWhite in a colour destination.
struct BlitColors {
    COLORREF srcBk = 0xFFFFFF;
    COLORREF monoBlack = 0x000000;
    COLORREF monoWhite = 0xFFFFFF;
};

// Transfers src [sx, sx + sw) x [sy, sy + sh) onto dst's surface at [dx, dx + dw) x [dy, dy + dh)
// (both in surface coordinates; negative sizes mirror), nearest neighbour, under a ternary code
// (the rop's third byte), clipped to dst's clip. src may be null for codes without a source.
void Blit(DC& dst, int dx, int dy, int dw, int dh, const Surface* src, int sx, int sy, int sw,
          int sh, unsigned rop, const BlitColors& colors);

// The colours BitBlt uses between two DCs.
BlitColors ColorsFor(const DC& dst, const DC* src);

// A new zero-filled bitmap; NULL for sizes out of range or a full table.
HBITMAP NewBitmap(int width, int height, bool mono);
Bitmap* NewBitmapObject(int width, int height, bool mono, HBITMAP* handle);

} // namespace pl::gdi
