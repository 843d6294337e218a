// Document bitmaps: a DIB (\dibitmap) and a device-dependent bitmap (\wbitmap) decode to their
// pixels; bytes that do not hold what they claim are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/gdi.h"
#include "platform/win/gdi/bitmap_picture.h"
#include "tests/pictures/metafile_samples.h"

namespace pl::gdi {
namespace {

// The pixel at (x, y) of a bitmap, read through a memory DC.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

TEST(BitmapPictureTest, DibsAndDeviceBitmapsDecodeToTheirPixels) {
    // Red, green above; blue, white below: a DIB stores its rows bottom-up, a device bitmap
    // top-down, each in blue, green, red order.
    const std::string dibRows = Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    pl::test::LeBytes header;
    header.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(16).i32(0).i32(0).u32(0).u32(0);
    const std::string deviceRows = Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF});
    struct Case {
        const char* name;
        HBITMAP bitmap;
    } cases[] = {{"dib", DecodeDibPicture(header.str() + dibRows)},
                 {"device bitmap", DecodeDeviceBitmap(deviceRows, 2, 2, 24, 6)}};
    for (const Case& c : cases) {
        ASSERT_NE(c.bitmap, nullptr) << c.name;
        EXPECT_EQ(PixelOf(c.bitmap, 0, 0), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(PixelOf(c.bitmap, 1, 0), RGB(0, 255, 0)) << c.name;
        EXPECT_EQ(PixelOf(c.bitmap, 0, 1), RGB(0, 0, 255)) << c.name;
        EXPECT_EQ(PixelOf(c.bitmap, 1, 1), RGB(255, 255, 255)) << c.name;
        DeleteObject(c.bitmap);
    }
    // Black and white: set bits are white, rows padded to whole 16-bit words.
    HBITMAP mono = DecodeDeviceBitmap(Bytes({0x80, 0, 0x40, 0}), 2, 2, 1, 2);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(PixelOf(mono, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(mono, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(mono, 1, 1), RGB(255, 255, 255));
    DeleteObject(mono);
}

TEST(BitmapPictureTest, BitmapsShortOfTheirBytesOrOfUnknownDepthAreRefused) {
    EXPECT_EQ(DecodeDibPicture(""), nullptr);
    EXPECT_EQ(DecodeDibPicture(std::string(40, '\xFF')), nullptr);
    const std::string rows(12, '\0');
    EXPECT_EQ(DecodeDeviceBitmap(rows, 2, 3, 24, 6), nullptr);  // a row short
    EXPECT_EQ(DecodeDeviceBitmap(rows, 3, 2, 24, 6), nullptr);  // rows shorter than the pixels
    EXPECT_EQ(DecodeDeviceBitmap(rows, 2, 2, 8, 6), nullptr);   // no palette to read 8 bits by
    EXPECT_EQ(DecodeDeviceBitmap(rows, 0, 2, 24, 6), nullptr);
    EXPECT_EQ(DecodeDeviceBitmap(rows, 2, 2, 24, 1 << 30), nullptr);
}

} // namespace
} // namespace pl::gdi
