// Document bitmaps decoded by the resource layer's DIB reader.
#include "platform/win/gdi/bitmap_picture.h"

#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/res/dib.h"
#include "platform/win/res/image_bits.h"

namespace pl::gdi {

namespace {

// Appends the low bytes of v, least significant first, as DIB headers need: 40 in four bytes
// becomes 28 00 00 00.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

// Returns null when decoding fails; the reason in why is dropped. Otherwise the caller owns the
// new 32-bit bitmap.
HBITMAP DecodeDibPicture(std::string_view dib) {
    std::string why;
    const auto image = res::DecodeDib(
        std::span<const BYTE>(reinterpret_cast<const BYTE*>(dib.data()), dib.size()), &why);
    if (!image) return nullptr;
    const std::vector<DWORD> bits = res::ColourBits32(*image);
    return CreateBitmap(image->width, image->height, 1, 32, bits.data());
}

HBITMAP DecodeDeviceBitmap(std::string_view bits, int width, int height, int bitsPerPixel,
                           int widthBytes) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
    // Rounds up to whole bytes: 17 one-bit pixels take 3 bytes, later padded to a stride of 4.
    const int64_t rowBytes = (int64_t(width) * bitsPerPixel + 7) / 8;
    // Ensures that each row read below lies within bits.
    if (widthBytes < rowBytes || int64_t(widthBytes) * height > int64_t(bits.size()))
        return nullptr;
    // The same rows as a top-down DIB, each padded to whole 32-bit words; a black-and-white
    // bitmap's 0 bits are black.
    const int64_t stride = (rowBytes + 3) / 4 * 4;
    std::string dib;
    Put(dib, 40, 4);
    Put(dib, uint32_t(width), 4);
    // The negative height marks the rows as top-down.
    Put(dib, uint32_t(-height), 4);
    Put(dib, 1, 2);
    Put(dib, uint32_t(bitsPerPixel), 2);
    // Six zero fields complete the header: 16 bytes so far plus 24 make 40.
    for (int i = 0; i < 6; ++i) Put(dib, 0, 4);
    if (bitsPerPixel == 1) {
        Put(dib, 0x000000, 4);
        Put(dib, 0xFFFFFF, 4);
    }
    for (int y = 0; y < height; ++y) {
        dib.append(bits.substr(size_t(y) * widthBytes, size_t(rowBytes)));
        dib.append(size_t(stride - rowBytes), '\0');
    }
    return DecodeDibPicture(dib);
}

} // namespace pl::gdi
