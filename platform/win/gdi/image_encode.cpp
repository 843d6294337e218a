// PNG pictures of bitmaps through libpng's simplified writer.
#include "platform/win/gdi/image_encode.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "platform/win/gdi.h"

namespace pl::gdi {

// Describes and reads bitmaps as 32-bit top-down pixels and writes them out as PNG. EncodePng asks
// GetDIBits for the layout set up here, reorders the channels and passes the result to libpng. The
// negative height puts the top row first, the order in which the PNG writer takes its rows.
BITMAPINFO TopDownBitmapInfo(int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

bool EncodePng(HBITMAP bitmap, std::string& out) {
    out.clear();
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return false;
    const int w = info.bmWidth, h = info.bmHeight;
    BITMAPINFO bi = TopDownBitmapInfo(w, h);
    std::vector<uint8_t> bgrx(static_cast<size_t>(w) * h * 4);
    HDC dc = CreateCompatibleDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), bgrx.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // A partial read counts as failure, since the missing rows would otherwise be encoded as
    // black.
    if (lines != h) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        // GetDIBits delivers blue, green, red and an unused byte; PNG_FORMAT_RGB wants red first
        // and no fourth byte.
        rgb[i * 3 + 0] = bgrx[i * 4 + 2];
        rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        rgb[i * 3 + 2] = bgrx[i * 4 + 0];
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed, which the second call then gets as its
    // capacity.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) || size == 0)
        return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
        out.clear();
        return false;
    }
    // The second call stores the number of bytes written in size, so the string ends with the
    // data.
    out.resize(size);
    return true;
}

} // namespace pl::gdi
