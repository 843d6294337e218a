/*
 * Recognises pictures by their signatures and finds their size without decoding the image.
 * ReadImageSize takes the format as given but checks the header itself before reading from it,
 * while MetafileUnitsToTwips converts extents supplied by the caller. Nothing here keeps state.
 */
#include "platform/rich/model/object.h"

namespace pl::rich {

namespace {
// Does no bounds check: the caller makes sure i + 3 is inside d. The casts through uint8_t keep a
// signed char from spreading its sign over the other bytes.
uint32_t Be32(std::string_view d, size_t i) {
    return (uint32_t(uint8_t(d[i])) << 24) | (uint32_t(uint8_t(d[i + 1])) << 16) |
           (uint32_t(uint8_t(d[i + 2])) << 8) | uint8_t(d[i + 3]);
}
uint32_t Be16(std::string_view d, size_t i) {
    return (uint32_t(uint8_t(d[i])) << 8) | uint8_t(d[i + 1]);
}
} // namespace

bool ReadImageSize(PictureFormat format, std::string_view d, int32_t& width, int32_t& height) {
    if (format == PictureFormat::Png) {
        // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4, width 4,
        // height 4.
        if (d.size() < 24 || d.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
            d.substr(12, 4) != "IHDR")
            return false;
        uint32_t w = Be32(d, 16), h = Be32(d, 20);
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
        width = static_cast<int32_t>(w);
        height = static_cast<int32_t>(h);
        return true;
    }
    if (format == PictureFormat::Jpeg) {
        if (d.size() < 4 || uint8_t(d[0]) != 0xFF || uint8_t(d[1]) != 0xD8) return false;
        size_t i = 2;
        while (i + 4 <= d.size()) {
            if (uint8_t(d[i]) != 0xFF) return false;
            uint8_t marker = uint8_t(d[i + 1]);
            if (marker == 0xFF) { // fill byte
                ++i;
                continue;
            }
            // These markers stand alone, with no length after them, so only their two bytes are
            // skipped.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            uint32_t len = Be16(d, i + 2);
            // C4, C8 and CC lie inside the frame-header range but do not start a frame, so they
            // are skipped like other segments.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
            if (sof) {
                if (i + 9 > d.size()) return false;
                height = static_cast<int32_t>(Be16(d, i + 5));
                width = static_cast<int32_t>(Be16(d, i + 7));
                return width > 0 && height > 0;
            }
            if (len < 2) return false;
            // len counts its own two bytes but not the marker: a segment at 2 with length 16 puts
            // the next marker at 20.
            i += 2 + len;
        }
    }
    return false;
}

// Multiplying before dividing keeps the precision, and the result is cut toward zero: 1000 units
// of 0.01 mm give 1440000 / 2540 = 566 twips.
int64_t MetafileUnitsToTwips(int mapMode, int64_t units) {
    switch (mapMode) {
    case 1: return units * 15;          // MM_TEXT: pixels at 96 DPI
    case 2: return units * 1440 / 254;  // MM_LOMETRIC: 0.1 mm
    case 4: return units * 1440 / 100;  // MM_LOENGLISH: 0.01 inch
    case 5: return units * 1440 / 1000; // MM_HIENGLISH: 0.001 inch
    case 6: return units;               // MM_TWIPS
    default: return units * 1440 / 2540; // MM_HIMETRIC and the scaled modes: 0.01 mm
    }
}

PictureFormat SniffPictureFormat(std::string_view d) {
    if (d.size() >= 8 && d.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (d.size() >= 3 && uint8_t(d[0]) == 0xFF && uint8_t(d[1]) == 0xD8) return PictureFormat::Jpeg;
    if (d.size() >= 44 && d.substr(40, 4) == " EMF") return PictureFormat::Emf;
    if (d.size() >= 4 && d.substr(0, 4) == std::string_view("\xD7\xCD\xC6\x9A", 4))
        return PictureFormat::Wmf;
    return PictureFormat::Unknown;
}

} // namespace pl::rich
