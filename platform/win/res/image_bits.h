// Decoded pixels laid out as CreateBitmap expects them: 32-bit colour rows of DWORDs 0x00RRGGBB,
// and 1-bit masks with rows padded to 16 bits, a set bit (white) where the icon is transparent.
#pragma once

#include <vector>

#include "platform/win/res/dib.h"

namespace pl::res {

std::vector<DWORD> ColourBits32(const DecodedImage& image);
// An image without a mask gives an all-clear (opaque) mask.
std::vector<BYTE> MaskBits1(const DecodedImage& image);

} // namespace pl::res
