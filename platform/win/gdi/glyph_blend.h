// Blending glyph coverage into pixels in one colour: each channel becomes
// (text * a + pixel * (255 - a) + 127) / 255, worked out on all three channels at once.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
namespace blend_detail {

// Four pixels at once, a channel to each 16-bit lane: the same arithmetic as Mix, which gives
// the pixel itself at coverage 0 and the colour itself at 255.
inline void MixFour(COLORREF* dst, uint32_t fourAlpha, __m128i text) {
    const __m128i zero = _mm_setzero_si128();
    __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i cover = _mm_cvtsi32_si128(static_cast<int>(fourAlpha));
    cover = _mm_unpacklo_epi8(cover, cover);
    cover = _mm_unpacklo_epi16(cover, cover); // each coverage over its pixel's four bytes
    auto half = [&](__m128i p, __m128i a) {
        __m128i x =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(text, a),
                                        _mm_mullo_epi16(p, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                          _mm_set1_epi16(127));
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    };
    __m128i mixed =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(cover, zero)),
                         half(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(cover, zero)));
    mixed = _mm_and_si128(mixed, _mm_set1_epi32(0x00FFFFFF));
    // Uncovered pixels stay as they were, top byte and all.
    __m128i keep = _mm_cmpeq_epi8(cover, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                     _mm_or_si128(_mm_and_si128(keep, pixels), _mm_andnot_si128(keep, mixed)));
}

} // namespace blend_detail
#endif

// One row of a glyph: count coverage values over as many pixels. A monochrome surface takes the
// colour where the coverage is at least half and keeps the pixel elsewhere.
inline void BlendSpan(COLORREF* dst, const uint8_t* alpha, int count, COLORREF color, bool mono) {
    int k = 0;
#if defined(__SSE2__)
    if (!mono) {
        const __m128i text = _mm_set_epi16(
            0, static_cast<short>((color >> 16) & 0xFF), static_cast<short>((color >> 8) & 0xFF),
            static_cast<short>(color & 0xFF), 0, static_cast<short>((color >> 16) & 0xFF),
            static_cast<short>((color >> 8) & 0xFF), static_cast<short>(color & 0xFF));
        for (; k + 4 <= count; k += 4) {
            uint32_t four;
            std::memcpy(&four, alpha + k, sizeof four);
            if (four != 0) blend_detail::MixFour(dst + k, four, text); // rows are mostly empty
        }
    }
#endif
    const uint64_t text = blend_detail::Spread(color);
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
