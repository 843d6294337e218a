// Decoding device-independent bitmaps (a BITMAPINFOHEADER, a palette, the bits) into pixels:
// bitmap resources, icon images, .bmp contents. Usable without any GDI object.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace pl::res {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // width * height pixels, top row first, each 0x00BBGGRR.
    std::vector<COLORREF> pixels;
    // Icon images only: width * height entries, 1 where the AND mask makes the pixel transparent.
    std::vector<BYTE> mask;
    // Palettised images: the colour table as read.
    std::vector<COLORREF> palette;

    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool transparent(int x, int y) const {
        return !mask.empty() && mask[static_cast<size_t>(y) * width + x];
    }
};

// 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed (BI_RGB; BI_BITFIELDS at 16 and 32).
// On failure returns nullopt with the reason in *error.
std::optional<DecodedImage> DecodeDib(std::span<const BYTE> dib, std::string* error);

// An icon image: its header gives twice the image's height; the colour bits are followed by the
// 1-bit AND mask (which 32-bit images may leave out; their alpha then decides).
std::optional<DecodedImage> DecodeIconImage(std::span<const BYTE> dib, std::string* error);

} // namespace pl::res
