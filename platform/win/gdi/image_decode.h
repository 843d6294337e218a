// Pictures for documents: PNG and JPEG data decoded into 32-bit bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

namespace pl::gdi {

// A new 32-bit bitmap holding the picture (transparent PNG pixels are composed over white);
// NULL when the data is neither a readable PNG nor a readable JPEG.
HBITMAP DecodeImage(const uint8_t* data, size_t size);

} // namespace pl::gdi
