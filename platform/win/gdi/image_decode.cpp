// PNG (libpng) and JPEG (libjpeg) pictures decoded into 32-bit bitmaps.
#include "platform/win/gdi/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#ifdef PELLORIN_HAVE_JPEG
#include <jpeglib.h>
#endif

#include "platform/win/gdi/blit.h"

namespace pl::gdi {

namespace {

// Pixels are composed over white: a document shows pictures on paper.
HBITMAP FromRgba(int w, int h, const std::vector<uint8_t>& rgba) {
    HBITMAP handle;
    Bitmap* b = NewBitmapObject(w, h, false, &handle);
    if (!b) return nullptr;
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const uint8_t* p = &rgba[i * 4];
        unsigned a = p[3];
        auto over = [a](unsigned c) {
            // Adding 127 rounds to the nearest value. Black at coverage 128 gives (0 + 32385 +
            // 127) / 255 = 127; coverage 0 gives 255, and coverage 255 gives c back unchanged.
            return static_cast<BYTE>((c * a + 255 * (255 - a) + 127) / 255);
        };
        b->surface.pixels[i] = RGB(over(p[0]), over(p[1]), over(p[2]));
    }
    return handle;
}

HBITMAP DecodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    // The limits are checked before the buffer is allocated. The product may reach 67108864
    // pixels, so 8192 x 8192 just passes and needs 256 MiB at four bytes each.
    if (image.width == 0 || image.height == 0 || image.width > 32767 || image.height > 32767 ||
        static_cast<unsigned long long>(image.width) * image.height > (1ULL << 26)) {
        // Once the header has been read, libpng holds state for the image that must be released
        // when leaving early.
        png_image_free(&image);
        return nullptr;
    }
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which FromRgba's indexing by i * 4 depends on.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return FromRgba(static_cast<int>(image.width), static_cast<int>(image.height), rgba);
}

#ifdef PELLORIN_HAVE_JPEG
// mgr must stay the first member: libjpeg only knows a pointer to it, and JpegFail casts that
// pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default ends the process; jumping back to
// DecodeJpeg turns the error into a null result.
void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
// Drops warnings and trace messages, so data that libjpeg can recover from still decodes, without
// output.
void JpegQuiet(j_common_ptr, int) {}

HBITMAP DecodeJpeg(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    // Everything the jump may skip lives outside this frame's automatic objects with destructors.
    static thread_local std::vector<uint8_t> rgba;
    rgba.clear();
    int w = 0, h = 0;
    // Must be set before the first call that can fail, since JpegFail jumps here from any libjpeg
    // call below.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Has to sit between reading the header, which sets the default, and starting decompression. A
    // conversion libjpeg cannot do ends in JpegFail.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || static_cast<long long>(w) * h > (1LL << 26) ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    rgba.resize(static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t>* out = &rgba;
    static thread_local std::vector<uint8_t> line;
    line.resize(static_cast<size_t>(w) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        size_t y = info.output_scanline;
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&info, &row, 1);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &(*out)[(y * w + x) * 4];
            p[0] = line[x * 3];
            p[1] = line[x * 3 + 1];
            p[2] = line[x * 3 + 2];
            // JPEG has no alpha; full coverage makes FromRgba keep the colours as they are.
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return FromRgba(w, h, rgba);
}
#endif

} // namespace

HBITMAP DecodeImage(const uint8_t* data, size_t size) {
    // The minimum length also covers the two signature bytes read for JPEG below.
    if (!data || size < 4) return nullptr;
    static const uint8_t pngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, pngMagic, 8) == 0) return DecodePng(data, size);
#ifdef PELLORIN_HAVE_JPEG
    if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size);
#endif
    return nullptr;
}

} // namespace pl::gdi
