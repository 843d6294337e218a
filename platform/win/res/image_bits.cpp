/*
 * Repacks decoded images into colour and mask buffers that can be handed to bitmap creation.
 */
#include "platform/win/res/image_bits.h"

namespace pl::res {

std::vector<DWORD> ColourBits32(const DecodedImage& image) {
    std::vector<DWORD> bits(image.pixels.size());
    for (size_t i = 0; i < bits.size(); ++i) {
        const COLORREF c = image.pixels[i];
        // Red and blue change places: pure red goes from 0x000000FF to 0x00FF0000.
        bits[i] = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
    }
    return bits;
}

std::vector<BYTE> MaskBits1(const DecodedImage& image) {
    // Whole 16-bit units: 17 pixels need two, so 4 bytes.
    const size_t stride = ((size_t(image.width) + 15) / 16) * 2;
    std::vector<BYTE> bits(stride * image.height, 0);
    if (image.mask.empty()) return bits;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.transparent(x, y)) bits[y * stride + x / 8] |= BYTE(0x80 >> (x % 8));
    return bits;
}

} // namespace pl::res
