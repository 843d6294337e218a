// Pictures made in the program (an object's image, an icon with a name) written as PNG data.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::gdi {

// The bitmap's pixels as an 8-bit RGB PNG; false (and `out` empty) when the bitmap cannot be read.
bool EncodePng(HBITMAP bitmap, std::string& out);

} // namespace pl::gdi
