// Text output shared by TextOut, DrawText and DrawState: a DC's font at device size, measuring
// and painting runs of code points.
#pragma once

#include <string>
#include <vector>

#include "platform/win/gdi/font_engine.h"
#include "platform/win/gdi/objects.h"

namespace pl::gdi {

// The selected font sized for the DC's mapping.
FontInstance& DeviceFont(const DC& dc);

// Width of a run in logical units; `ends` (optional) receives the logical extent after each
// code point. Includes the character extra spacing.
int RunWidth(const DC& dc, const std::u32string& text, std::vector<int>* ends = nullptr);
// Logical height of a text line (the font's cell height).
int LineHeight(const DC& dc);

// Paints a run with its top-left at logical (x, y), ignoring the DC's text alignment, in the
// text colour; the background cell is filled when the DC's mode is OPAQUE. `clip` (logical,
// optional) limits the painting further.
void PaintRun(DC& dc, int x, int y, const std::u32string& text, const RECT* clip);
// A line in the text colour under the logical columns [x0, x1) of a run whose top is y: where
// the font draws its underline.
void PaintUnderline(DC& dc, int x0, int x1, int y, const RECT* clip);

} // namespace pl::gdi
