/*
 * Measures text from the font size alone, without a font: at 16 pixels, ascent 12, descent 4 and
 * an advance of 8, or 9 in bold.
 */
#include "platform/rich/layout/measurer.h"

#include "platform/rich/text/utf16.h"

namespace pl::rich {

namespace {
int32_t SizePx(const CharFormat& f, int dpi) {
    int32_t s = TwipsToPixels(f.sizeTwips, dpi);
    return s < 1 ? 1 : s;
}
} // namespace

FontMetrics FixedMeasurer::Metrics(const CharFormat& f, int dpi) {
    int32_t s = SizePx(f, dpi);
    // Subtracting keeps the sum at s despite the rounding.
    return FontMetrics{s * 4 / 5, s - s * 4 / 5};
}

void FixedMeasurer::Advances(const CharFormat& f, int dpi, std::u16string_view text,
                             int32_t* widths) {
    int32_t w = SizePx(f, dpi) / 2 + (f.bold ? 1 : 0);
    for (size_t i = 0; i < text.size(); ++i)
        widths[i] = (i > 0 && IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1])) ? 0 : w;
}

} // namespace pl::rich
