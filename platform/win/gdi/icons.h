// Icons inside the drawing layer: making them from pixels and drawing their mask and image.
#pragma once

#include <vector>

#include "platform/win/gdi/objects.h"

namespace pl::gdi {

// A new icon holding copies of a colour image and its AND mask (white = transparent); both the
// same size. NULL when the table is full or the sizes are unusable.
HICON NewIcon(const Surface& color, const Surface& mask);

// Per pixel of an image cx x cy: 1 where it is painted (opaque), for one-colour renderings.
std::vector<uint8_t> IconShape(const Icon& icon);

// Paints `shape` (w x h, 1 = paint) at logical (x, y) of the DC with a brush.
void PaintShape(DC& dc, int x, int y, int w, int h, const std::vector<uint8_t>& shape,
                HBRUSH brush);
void PaintShapeColor(DC& dc, int x, int y, int w, int h, const std::vector<uint8_t>& shape,
                     COLORREF c);

} // namespace pl::gdi
