// Pictures for documents held as Windows bitmaps: a device-independent bitmap (\dibitmap: the
// header, colours and bits without the file header) and a device-dependent one (\wbitmap: bare
// rows of bits whose size and depth the document gives beside them).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win/types.h"

namespace pl::gdi {

// A new 32-bit bitmap of the DIB; NULL when it does not decode.
HBITMAP DecodeDibPicture(std::string_view dib);

// A new 32-bit bitmap of `height` rows of `widthBytes` bytes each, `bitsPerPixel` 1 (black and
// white), 24 or 32 bits a pixel, top row first; NULL when the bytes do not hold them.
HBITMAP DecodeDeviceBitmap(std::string_view bits, int width, int height, int bitsPerPixel,
                           int widthBytes);

} // namespace pl::gdi
