// Pictures: PNG and JPEG data into bitmaps; bad data gives no bitmap.
#include <png.h>

#include <vector>

#include "platform/win/gdi/image_decode.h"
#include "tests/gdi/gdi_fixture.h"

// Encodes a small RGBA picture as PNG in memory with libpng, decodes it and compares size, depth
// and pixels. The second test feeds in truncated, missing or unrelated data and expects a null
// bitmap.
TEST(GdiDecode, PngBecomesAThirtyTwoBitBitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    const uint8_t rgba[] = {255, 0,  0,  255, 0, 255, 0, 255, 0,  0,  255, 255,
                            10,  20, 30, 255, 0, 0,   0, 0,   40, 50, 60,  255};
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call then writes into a
    // vector of that size.
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
    std::vector<uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba, 0, nullptr));
    HBITMAP bm = pl::gdi::DecodeImage(png.data(), size);
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    GetObjectA(bm, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    pl::Surface* s = pl::gdi::SurfaceOfBitmap(bm);
    EXPECT_EQ(s->row(0)[0], RGB(255, 0, 0));
    EXPECT_EQ(s->row(0)[2], RGB(0, 0, 255));
    EXPECT_EQ(s->row(1)[0], RGB(10, 20, 30));
    // This source pixel is black with alpha 0, so blending it over white leaves pure white.
    EXPECT_EQ(s->row(1)[1], RGB(255, 255, 255)) << "transparent pixels lie on white";
    DeleteObject(bm);
}

TEST(GdiDecode, BadDataGivesNull) {
    // The data starts like a PNG but stops after three more bytes, so recognising the start is not
    // enough for success.
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    EXPECT_EQ(pl::gdi::DecodeImage(garbage, sizeof garbage), nullptr);
    const uint8_t jpegStart[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J'};
    EXPECT_EQ(pl::gdi::DecodeImage(jpegStart, sizeof jpegStart), nullptr);
    // The length is non-zero, so the null pointer itself has to be caught.
    EXPECT_EQ(pl::gdi::DecodeImage(nullptr, 100), nullptr);
    const uint8_t text[] = "not a picture";
    EXPECT_EQ(pl::gdi::DecodeImage(text, sizeof text), nullptr);
}
