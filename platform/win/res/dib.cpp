// Every size is checked against the data before a row is read; 64-bit arithmetic keeps a huge
// declared size from wrapping around.

#include "platform/win/res/dib.h"

#include "platform/win/res/byte_reader.h"

namespace pl::res {
namespace {

// A square of side 16384 already breaks the pixel limit. Both limits apply: 16384 x 4096 is
// exactly 2^26 pixels and passes, one row more does not.
constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// The caller may pass a null error pointer when it needs no reason.
std::optional<DecodedImage> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// Counts the zero bits below the mask: 0x03E0 gives 5. The test for a non-zero mask is what ends
// the loop when no bit is set.
int shiftOf(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Each pass clears the lowest set bit, so the loop runs once per set bit: 0x03E0 gives 5.
int bitsOf(uint32_t mask) {
    int n = 0;
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

// Brings one masked field to 0..255. Fields of 8 bits or more lose their low bits; narrower ones
// are scaled so that the largest value becomes 255: in a 5-bit field 31 gives 255 and 16 gives 16
// * 255 / 31 = 131. An empty mask gives 0, which also keeps the divisor from being zero.
BYTE channel(uint32_t v, uint32_t mask) {
    if (!mask) return 0;
    const uint32_t raw = (v & mask) >> shiftOf(mask);
    const int bits = bitsOf(mask);
    if (bits >= 8) return static_cast<BYTE>(raw >> (bits - 8));
    return static_cast<BYTE>(raw * 255 / ((1u << bits) - 1));
}

// Does the work for both entry points. The icon flag halves the declared height, refuses negative
// heights and adds the mask step at the end; everything between is shared.
std::optional<DecodedImage> decode(std::span<const BYTE> dib, std::string* error, bool icon) {
    ByteReader r(dib);
    const uint32_t headerSize = r.u32();
    const int32_t width = static_cast<int32_t>(r.u32());
    const int32_t rawHeight = static_cast<int32_t>(r.u32());
    const uint16_t planes = r.u16();
    const uint16_t bpp = r.u16();
    const uint32_t compression = r.u32();
    r.u32(); // image size: not trusted, computed below
    r.u32();
    r.u32();
    const uint32_t clrUsed = r.u32();
    r.u32();
    // The eleven reads above take exactly the 40 bytes of a BITMAPINFOHEADER, and this one test
    // covers them all, before any field is used.
    if (!r.ok()) return fail(error, "the bitmap header is cut short");
    // The older 12-byte core header is refused here. Longer headers pass, and the seek to
    // headerSize below skips their additional fields.
    if (headerSize < 40 || headerSize > dib.size())
        return fail(error, "unsupported bitmap header size " + std::to_string(headerSize));
    if (planes != 1) return fail(error, "a bitmap has one plane, not " + std::to_string(planes));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(error, "unsupported bits per pixel: " + std::to_string(bpp));
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return fail(error, "compressed bitmaps are not supported (compression " +
                               std::to_string(compression) + ")");
    const bool topDown = rawHeight < 0 && !icon;
    // Widened before the sign changes, because the negative of the lowest 32-bit value does not
    // fit in 32 bits.
    int64_t height = rawHeight < 0 ? -int64_t(rawHeight) : rawHeight;
    if (icon) {
        // The declared height counts the colour rows and the mask rows, so 64 means a 32-row
        // image.
        if (rawHeight <= 0 || rawHeight % 2) return fail(error, "an icon image's height is odd");
        height /= 2;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        int64_t(width) * height > kMaxPixels)
        return fail(error,
                    "bad bitmap size " + std::to_string(width) + " x " + std::to_string(height));

    r.seek(headerSize);
    // Without masks of its own, a 16-bit pixel has five bits for each colour, red highest. The
    // 32-bit defaults below leave out the top byte.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (compression == BI_BITFIELDS) {
        // A BITMAPINFOHEADER is followed by the masks; later headers hold them inside.
        ByteReader m(dib);
        // Offset 40 is right for both header layouts. A second reader is used so that r stays at
        // the end of the header.
        m.seek(40);
        for (uint32_t& mask : masks)
            mask = m.u32();
        if (!m.ok()) return fail(error, "the colour masks are cut short");
        // Only after a 40-byte header do the masks lie between header and pixels, so r has to step
        // over them. With a longer header the seek has already passed them.
        if (headerSize == 40) r.bytes(12);
    }
    DecodedImage img;
    img.width = width;
    img.height = static_cast<int>(height);
    img.bitsPerPixel = bpp;
    if (bpp <= 8) {
        const uint32_t maxColours = 1u << bpp;
        // A count of zero means the full table, 16 entries at 4 bits per pixel. A larger count is
        // refused before the loop, which therefore reads at most 256 entries.
        const uint32_t colours = clrUsed ? clrUsed : maxColours;
        if (colours > maxColours)
            return fail(error, std::to_string(colours) + " palette entries for " +
                                   std::to_string(bpp) + " bits per pixel");
        for (uint32_t i = 0; i < colours; ++i) {
            // Stored as blue, green, red and a spare byte. Separate declarators are evaluated left
            // to right; the same reads as arguments of RGB would have no fixed order.
            const BYTE b = r.u8(), g = r.u8(), rd = r.u8();
            r.u8();
            img.palette.push_back(RGB(rd, g, b));
        }
        if (!r.ok()) return fail(error, "the palette is cut short");
    }
    // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which take 4 units
    // or 16 bytes.
    const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
    const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    const size_t bitsAt = r.pos();
    // The offset is compared first so that the subtraction in the second comparison cannot wrap.
    // Passing this test keeps the row reads below inside the data, and it comes before the pixel
    // buffer is allocated.
    if (bitsAt > dib.size() || stride * height > dib.size() - bitsAt)
        return fail(error, "the pixel data is cut short (" + std::to_string(dib.size() - bitsAt) +
                               " bytes for " + std::to_string(stride * height) + ")");
    img.pixels.resize(size_t(width) * height);
    for (int64_t row = 0; row < height; ++row) {
        const BYTE* src = dib.data() + bitsAt + stride * row;
        // Rows are normally stored bottom first: with 32 rows, stored row 0 becomes y 31.
        const int64_t y = topDown ? row : height - 1 - row;
        COLORREF* dst = img.pixels.data() + y * width;
        for (int32_t x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                const size_t bit = size_t(x) * bpp;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits per pixel, x
                // = 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A palette may hold fewer entries than the pixel bits can address, so each index
                // is checked.
                if (index >= img.palette.size())
                    return fail(error, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                           ") uses palette entry " + std::to_string(index) +
                                           " of " + std::to_string(img.palette.size()));
                dst[x] = img.palette[index];
                break;
            }
            case 16: {
                const uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                dst[x] = RGB(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            case 24:
                dst[x] = RGB(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 32: {
                // The top byte is made unsigned before the shift, since moving it up 24 places as
                // an int could reach the sign bit.
                const uint32_t v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                   (uint32_t(src[4 * x + 3]) << 24);
                dst[x] = RGB(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            }
        }
    }
    if (!icon) return img;

    // The size check above guarantees that maskAt is not past the end, so the subtraction below
    // cannot wrap.
    const size_t maskAt = bitsAt + stride * height;
    img.mask.assign(size_t(width) * height, 0);
    if (maskStride * height > dib.size() - maskAt) {
        if (bpp != 32) return fail(error, "the icon's mask is cut short");
        // Only an alpha of exactly 0 counts as transparent; 1 to 255 are all opaque. Rows are
        // flipped unconditionally because an icon with a negative height was refused earlier.
        for (int64_t row = 0; row < height; ++row)
            for (int32_t x = 0; x < width; ++x)
                img.mask[(height - 1 - row) * width + x] =
                    dib[bitsAt + stride * row + 4 * x + 3] == 0;
        return img;
    }
    for (int64_t row = 0; row < height; ++row) {
        const BYTE* src = dib.data() + maskAt + maskStride * row;
        for (int32_t x = 0; x < width; ++x)
            img.mask[(height - 1 - row) * width + x] = (src[x / 8] >> (7 - x % 8)) & 1;
    }
    return img;
}

} // namespace

// The mask stays empty on this path, so transparent() answers false for every pixel.
std::optional<DecodedImage> DecodeDib(std::span<const BYTE> dib, std::string* error) {
    return decode(dib, error, false);
}

std::optional<DecodedImage> DecodeIconImage(std::span<const BYTE> dib, std::string* error) {
    return decode(dib, error, true);
}

} // namespace pl::res
