// What layout asks of fonts: the platform answers with real font metrics, tests with fixed
// ones. All answers are in pixels at the given DPI.
#pragma once

#include "platform/rich/model/char_format.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace pl::rich {

struct FontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
};

class Measurer {
public:
    virtual ~Measurer() = default;
    virtual FontMetrics Metrics(const CharFormat& format, int dpi) = 0;
    // The advance of each UTF-16 unit of `text` into widths[0 .. text.size()); the second unit
    // of a surrogate pair gets 0.
    virtual void Advances(const CharFormat& format, int dpi, std::u16string_view text,
                          int32_t* widths) = 0;
};

// Fixed metrics: a font of s pixels (its size at the DPI) has ascent 4s/5, descent s - 4s/5,
// and every character advances s/2 (s/2 + 1 when bold). For tests and benchmarks.
class FixedMeasurer : public Measurer {
public:
    FontMetrics Metrics(const CharFormat& format, int dpi) override;
    void Advances(const CharFormat& format, int dpi, std::u16string_view text,
                  int32_t* widths) override;
};

// Twips to pixels at `dpi`, rounding down as the platform's MulDiv-based code would; as far as
// 32 bits reach, for a spacing word of a file that asks for more.
inline int32_t TwipsToPixels(int64_t twips, int dpi) {
    return static_cast<int32_t>(std::clamp<int64_t>(twips * dpi / 1440, INT32_MIN, INT32_MAX));
}

} // namespace pl::rich
