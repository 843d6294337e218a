// Colour model of the flat look: RGB <-> packed hue/luminance/saturation and the shade function
// every painter uses. The arithmetic is fixed to the byte, because painters compare shades for
// exact equality with pixels they read back.
#pragma once

#include <bit>

#include "platform/win/types.h"

// Reciprocals held as single-precision multipliers (never replaced by a division).
inline constexpr float K510 = std::bit_cast<float>(0x3B008081u); // 1 / 510
inline constexpr float K360 = std::bit_cast<float>(0x3B360B61u); // 1 / 360
inline constexpr float K255 = std::bit_cast<float>(0x3B808081u); // 1 / 255
inline constexpr float K60 = std::bit_cast<float>(0x3C888889u);  // 1 / 60

// Packed HLS: hue byte in bits 0-7 (degrees scaled by 255/360), luminance in bits 8-15,
// saturation in bits 16-23, zero above.
inline constexpr DWORD MAKEHLS(BYTE h, BYTE l, BYTE s) {
    return DWORD(h) | (DWORD(l) << 8) | (DWORD(s) << 16);
}
inline constexpr BYTE GetHValue(DWORD hls) {
    return BYTE(hls & 0xFF);
}
inline constexpr BYTE GetLValue(DWORD hls) {
    return BYTE((hls >> 8) & 0xFF);
}
inline constexpr BYTE GetSValue(DWORD hls) {
    return BYTE((hls >> 16) & 0xFF);
}

// The top byte of the colour is ignored.
DWORD RGBtoHLS(COLORREF colour);
COLORREF HLStoRGB(DWORD hls);
// One channel of HLStoRGB; the caller keeps the low 8 bits of the result.
int HueToRGB(float m1, float m2, float hue);
// Moves luminance and saturation by a percentage (-100..100) while the hue stays: a positive
// percentage moves toward 255 by that share of the remaining distance, a negative one scales
// toward 0.
COLORREF AdjustLumSat(COLORREF colour, int lumPercent, int satPercent);
