/*
 * Writes a surface to disk through libpng as 8-bit RGB, converting and handing over one row at a
 * time.
 */
#include "platform/backend/headless/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pl {

bool WritePng(const Surface& surface, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (surface.width <= 0 || surface.height <= 0) return fail("the picture is empty");
    // The pointer closes the file on each way out, so the failure returns below need not do it.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return fail("cannot create " + path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return fail("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail("out of memory");
    }
    // Made before setjmp: a libpng error jumps back there, and a jump past the construction of
    // this vector would skip its destructor.
    std::vector<unsigned char> row(static_cast<size_t>(surface.width) * 3);
    // setjmp gives 0 at first; after an error in one of the png calls below, control comes back
    // here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        const COLORREF* src = surface.row(y);
        for (int x = 0; x < surface.width; ++x) {
            // Red sits in the low byte of a COLORREF: 0x00FF8040 is written as 0x40, 0x80, 0xFF.
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>(src[x] & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>((src[x] >> 16) & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Output may still sit in the stdio buffer, so a full disk can first show here; the closing
    // done by the pointer reports nothing.
    if (std::fflush(file.get()) != 0) return fail("cannot write " + path + ": " + std::strerror(errno));
    return true;
}

} // namespace pl
