// Blending glyph coverage into pixels in one colour: each channel becomes
// (text * a + pixel * (255 - a) + 127) / 255, worked out on all three channels at once.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/win/types.h"

namespace pl::gdi {

namespace blend_detail {

constexpr uint64_t kLanes = 0x0000'00FF'00FF'00FFull;

// 0x00BBGGRR as three 16-bit lanes: RR in bits 0-15, GG in 16-31, BB in 32-47.
inline uint64_t Spread(COLORREF c) {
    uint64_t v = c;
    return (v & 0xFF) | ((v & 0xFF00) << 8) | ((v & 0xFF0000) << 16);
}

inline COLORREF Pack(uint64_t lanes) {
    return static_cast<COLORREF>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) |
                                 ((lanes >> 16) & 0xFF0000));
}

// Each lane holds at most 255 * 255 + 127, and x / 255 == (x + 1 + (x >> 8)) >> 8 there, so
// the three divisions need neither a divide nor a carry between lanes.
inline COLORREF Mix(uint64_t text, COLORREF pixel, unsigned a) {
    uint64_t x = text * a + Spread(pixel) * (255 - a) + 0x0000'007F'007F'007Full;
    return Pack(((x + ((x >> 8) & kLanes) + 0x0000'0001'0001'0001ull) >> 8) & kLanes);
}

} // namespace blend_detail

// What `pixel` becomes under coverage `a` (0..255) of `color` (both 0x00BBGGRR).
inline COLORREF BlendCoverage(COLORREF color, COLORREF pixel, unsigned a) {
    if (a == 0) return pixel;
    if (a == 255) return color;
    return blend_detail::Mix(blend_detail::Spread(color), pixel, a);
}

// One row of a glyph: count coverage values over as many pixels. A monochrome surface takes the
// colour where the coverage is at least half and keeps the pixel elsewhere.
inline void BlendSpan(COLORREF* dst, const uint8_t* alpha, int count, COLORREF color, bool mono) {
    const uint64_t text = blend_detail::Spread(color);
    int k = 0;
    while (k < count) {
        // Glyph rows are mostly empty: skip eight uncovered pixels at a time.
        if (k + 8 <= count) {
            uint64_t eight;
            std::memcpy(&eight, alpha + k, sizeof eight);
            if (eight == 0) {
                k += 8;
                continue;
            }
        }
        unsigned a = alpha[k];
        if (a == 255 || (mono && a >= 128))
            dst[k] = color;
        else if (a != 0 && !mono)
            dst[k] = blend_detail::Mix(text, dst[k], a);
        ++k;
    }
}

} // namespace pl::gdi
