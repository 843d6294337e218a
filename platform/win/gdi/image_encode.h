// Pictures made in the program (an object's image, an icon with a name) written as PNG data.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::gdi {

// The header of a 32-bit top-down bitmap of w x h: the form the program's own pictures are made
// and read in.
BITMAPINFO TopDownBitmapInfo(int w, int h);

// The bitmap's pixels as an 8-bit RGB PNG; false (and `out` empty) when the bitmap cannot be read.
bool EncodePng(HBITMAP bitmap, std::string& out);

} // namespace pl::gdi
