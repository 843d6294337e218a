// Bitmaps and block transfers: compatible bitmaps, bits formats, raster operations and the
// colour/monochrome conversions.
#include <cstring>
#include <vector>

#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// A memory DC with a bitmap of its own, released in order.
struct MemDC {
    // The bitmap the new DC came with is kept in old, because it has to go back in before the DC
    // is deleted.
    MemDC(int w, int h, bool mono) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~MemDC() {
        // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Reaches the stored pixels directly, past GDI, so a test can set up and check a blit without
    // relying on SetPixel or GetPixel. The reference holds as long as the bitmap does.
    pl::Surface& pixels() { return *pl::gdi::SurfaceOfBitmap(bitmap); }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

} // namespace

TEST(GdiBlit, CompatibleBitmapIsZeroFilledInTheTargetsFormat) {
    SurfaceDC screen(8, 8);
    HBITMAP colour = CreateCompatibleBitmap(screen.dc, 5, 3);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(colour, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    pl::Surface* px = pl::gdi::SurfaceOfBitmap(colour);
    for (COLORREF c : px->pixels)
        EXPECT_EQ(c, 0u);

    // A fresh memory DC holds the monochrome default bitmap, so its compatible bitmaps are
    // monochrome; once it holds a colour bitmap they are colour.
    HDC mem = CreateCompatibleDC(screen.dc);
    // The format follows the bitmap selected into mem, not the screen DC that mem was made from.
    HBITMAP mono = CreateCompatibleBitmap(mem, 4, 4);
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(mem, colour);
    HBITMAP colour2 = CreateCompatibleBitmap(mem, 4, 4);
    GetObjectA(colour2, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Takes colour out of the DC again; the loop below expects each DeleteObject to succeed, which
    // a selected bitmap would refuse.
    SelectObject(mem, old);
    DeleteDC(mem);
    for (HBITMAP b : {colour, mono, colour2})
        EXPECT_TRUE(DeleteObject(b));
}

TEST(GdiBlit, CreateBitmapReadsDeviceBits) {
    // 1 bpp, rows padded to 16 bits, bit set = white.
    const uint8_t mono[] = {0xA0, 0x00, 0x40, 0x00};
    // Two bytes per row, highest bit leftmost. 0xA0 starts with bits 1, 0, 1, giving white, black,
    // white; 0x40 starts with 0, 1, 0, so just the middle pixel of row 1 is white.
    HBITMAP m = CreateBitmap(3, 2, 1, 1, mono);
    pl::Surface* s = pl::gdi::SurfaceOfBitmap(m);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->monochrome);
    // A monochrome surface still stores full colour values, black as 0 and white as 0xFFFFFF.
    EXPECT_EQ(s->row(0)[0], 0xFFFFFFu);
    EXPECT_EQ(s->row(0)[1], 0u);
    EXPECT_EQ(s->row(0)[2], 0xFFFFFFu);
    EXPECT_EQ(s->row(1)[1], 0xFFFFFFu);
    // 32 bpp: each pixel a DWORD 0x00RRGGBB.
    const DWORD colour[] = {0x00112233, 0x00FF0000};
    HBITMAP c = CreateBitmap(2, 1, 1, 32, colour);
    s = pl::gdi::SurfaceOfBitmap(c);
    // The byte orders differ: the DWORD has blue in its low byte, a COLORREF has red there.
    // 0x00112233 is therefore stored as 0x00332211.
    EXPECT_EQ(s->row(0)[0], RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(s->row(0)[1], RGB(255, 0, 0));
    DWORD back[2] = {};
    // The result is a byte count, two pixels of four bytes. Reading back reverses the swap, so the
    // DWORD matches the input.
    EXPECT_EQ(GetBitmapBits(c, sizeof back, back), 8);
    EXPECT_EQ(back[0], 0x00112233u);
    // A negative width is refused with a null handle.
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
    DeleteObject(m);
    DeleteObject(c);
}

TEST(GdiBlit, TernaryOperations) {
    // The red bytes 0xCC, 0xAA and 0xF0 together run through the eight combinations of source,
    // destination and pattern bits. The red byte of a result therefore equals bits 16 to 23 of its
    // raster code: for 0x00B8074A, 0xAA & 0xCC is 0x88, 0xF0 & ~0xCC is 0x30, and together they
    // make 0xB8.
    const COLORREF src = RGB(0xCC, 0x33, 0x0F), dst = RGB(0xAA, 0x55, 0xF0),
                   pat = RGB(0xF0, 0x0F, 0x3C);
    // Inverting also sets the unused top byte, which the stored pixels are expected to keep at
    // zero.
    auto m = [](COLORREF v) { return v & 0xFFFFFF; };
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, src},
        {"SRCPAINT", SRCPAINT, src | dst},
        {"SRCAND", SRCAND, src & dst},
        {"SRCINVERT", SRCINVERT, src ^ dst},
        {"SRCERASE", SRCERASE, m(src & ~dst)},
        {"NOTSRCCOPY", NOTSRCCOPY, m(~src)},
        {"NOTSRCERASE", NOTSRCERASE, m(~(src | dst))},
        {"MERGECOPY", MERGECOPY, src & pat},
        {"MERGEPAINT", MERGEPAINT, m(~src | dst)},
        {"PATCOPY", PATCOPY, pat},
        {"PATPAINT", PATPAINT, m(pat | ~src | dst)},
        {"PATINVERT", PATINVERT, pat ^ dst},
        {"DSTINVERT", DSTINVERT, m(~dst)},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
        // 0xB8: pattern where the source is 0, destination where it is 1.
        {"DSPDxax", 0x00B8074A, m((dst & src) | (pat & ~src))},
    };
    for (const Case& c : cases) {
        // Fresh bitmaps for each case, so no result depends on the operation before it.
        MemDC from(4, 4, false), to(4, 4, false);
        for (COLORREF& p : from.pixels().pixels)
            p = src;
        for (COLORREF& p : to.pixels().pixels)
            p = dst;
        Owned brush(CreateSolidBrush(pat));
        HGDIOBJ old = SelectObject(to.dc, brush.obj);
        // The 2 by 2 block covers x and y from 1 to 2. Its two opposite corners must change, while
        // the pixel at 3, 3 just outside must keep dst.
        EXPECT_TRUE(BitBlt(to.dc, 1, 1, 2, 2, from.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(to.pixels().row(1)[1], c.expected) << c.name;
        EXPECT_EQ(to.pixels().row(2)[2], c.expected) << c.name;
        EXPECT_EQ(to.pixels().row(3)[3], dst) << c.name;
        // The brush must leave the DC while it still exists, before its holder goes out of scope.
        SelectObject(to.dc, old);
    }
}

TEST(GdiBlit, ColourToMonochromeUsesTheSourceBackground) {
    MemDC colour(3, 1, false), mono(3, 1, true);
    colour.pixels().row(0)[0] = RGB(10, 20, 30);
    colour.pixels().row(0)[1] = RGB(255, 255, 255);
    colour.pixels().row(0)[2] = RGB(0, 0, 0);
    // Pixels that equal the source DC's background become white and the others black. That is why
    // the pure white pixel at x = 1 is expected to turn black.
    SetBkColor(colour.dc, RGB(10, 20, 30));
    BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.pixels().row(0)[0], 0xFFFFFFu);
    EXPECT_EQ(mono.pixels().row(0)[1], 0u);
    EXPECT_EQ(mono.pixels().row(0)[2], 0u);
}

TEST(GdiBlit, MonochromeToColourUsesTheDestinationColours) {
    MemDC mono(2, 1, true), colour(2, 1, false);
    mono.pixels().row(0)[0] = 0x000000;
    mono.pixels().row(0)[1] = 0xFFFFFF;
    // Both colours are set on the destination DC: black source pixels take its text colour, white
    // ones its background colour.
    SetTextColor(colour.dc, RGB(200, 0, 0));
    SetBkColor(colour.dc, RGB(0, 0, 200));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.pixels().row(0)[0], RGB(200, 0, 0));
    EXPECT_EQ(colour.pixels().row(0)[1], RGB(0, 0, 200));
}

TEST(GdiBlit, OverlappingCopyOnOneSurfaceMovesThePicture) {
    SurfaceDC s(10, 1);
    for (int x = 0; x < 10; ++x)
        s.surface.row(0)[x] = RGB(x, 0, 0);
    // Source 0 to 5 and destination 2 to 7 share pixels 2 to 5. Copying in place from left to
    // right would read x = 2 after it was overwritten and repeat the values 0 and 1.
    BitBlt(s.dc, 2, 0, 6, 1, s.dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(s.at(x + 2, 0), RGB(x, 0, 0)) << x;
    // Lies left of the destination, so the copy must leave it as it was.
    EXPECT_EQ(s.at(1, 0), RGB(1, 0, 0));
}

TEST(GdiBlit, BufferCopiesBackThroughTheTargetOrigin) {
    pl::Surface screen(50, 40, RGB(255, 255, 255));
    // The DC's origin is at 20, 10 on the surface, and its clip region, given in surface
    // coordinates, starts at the same point.
    HDC target = pl::gdi::CreateSurfaceDC(&screen, POINT{20, 10}, pl::Region(RECT{20, 10, 50, 40}));
    HDC mem = CreateCompatibleDC(target);
    HBITMAP bm = CreateCompatibleBitmap(target, 12, 8);
    HGDIOBJ old = SelectObject(mem, bm);
    SetPixel(mem, 5, 6, RGB(1, 2, 3));
    // Source and destination offsets match, so a point has the same coordinates in the buffer and
    // in the target. The pixel at 5, 6 lands on the screen at 20 + 5, 10 + 6, which is x = 25 in
    // row 16.
    BitBlt(target, 4, 4, 8, 4, mem, 4, 4, SRCCOPY);
    EXPECT_EQ(screen.row(16)[25], RGB(1, 2, 3));
    // The rest of the copied block shows the fresh bitmap: black.
    EXPECT_EQ(screen.row(14)[24], RGB(0, 0, 0));
    // One row above the copied block, which begins at y = 10 + 4, so the white background must
    // survive.
    EXPECT_EQ(screen.row(13)[24], RGB(255, 255, 255));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    DeleteDC(target);
}

TEST(GdiBlit, StretchBltScalesAndMirrors) {
    MemDC from(2, 2, false), to(4, 4, false);
    from.pixels().row(0)[0] = RGB(1, 0, 0);
    from.pixels().row(0)[1] = RGB(2, 0, 0);
    from.pixels().row(1)[0] = RGB(3, 0, 0);
    from.pixels().row(1)[1] = RGB(4, 0, 0);
    // Twice the size in both directions: each source pixel fills a 2 by 2 block, so 1, 1 still
    // shows the first one and 2, 2 the last.
    StretchBlt(to.dc, 0, 0, 4, 4, from.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(to.pixels().row(0)[0], RGB(1, 0, 0));
    EXPECT_EQ(to.pixels().row(1)[1], RGB(1, 0, 0));
    EXPECT_EQ(to.pixels().row(0)[3], RGB(2, 0, 0));
    EXPECT_EQ(to.pixels().row(3)[0], RGB(3, 0, 0));
    EXPECT_EQ(to.pixels().row(2)[2], RGB(4, 0, 0));
    // A negative destination width mirrors left to right.
    StretchBlt(to.dc, 4, 0, -4, 4, from.dc, 0, 0, 2, 2, SRCCOPY);
    // Starting at 4 with width -4 covers the same columns 0 to 3, but the source's left pixel now
    // ends up on the right.
    EXPECT_EQ(to.pixels().row(0)[0], RGB(2, 0, 0));
    EXPECT_EQ(to.pixels().row(0)[3], RGB(1, 0, 0));
}

TEST(GdiBlit, DibBitsRoundTripTopDownAndBottomUp) {
    // A positive height means the first scan in memory is the bottom row, a negative one that it
    // is the top row.
    for (LONG height : {2L, -2L}) {
        for (WORD bpp : {WORD(24), WORD(32)}) {
            HBITMAP bm = CreateBitmap(3, 2, 1, 32, nullptr);
            BITMAPINFO bmi{};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = 3;
            bmi.bmiHeader.biHeight = height;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = bpp;
            // Scans are padded to whole DWORDs. At 24 bpp, 72 bits round up to 96, which makes 12
            // bytes with 3 of padding; at 32 bpp the three pixels fill 12 bytes exactly.
            int stride = ((3 * bpp + 31) / 32) * 4;
            std::vector<uint8_t> bits(static_cast<size_t>(stride) * 2, 0);
            // First scan: blue, green, red pixels (bytes B, G, R).
            uint8_t* first = bits.data();
            int step = bpp / 8;
            // Pixel n starts at n * step, and the added 0, 1 or 2 picks its blue, green or red
            // byte. At 24 bpp these are bytes 0, 4 and 8, at 32 bpp bytes 0, 5 and 10.
            first[0] = 255;
            first[step + 1] = 255;
            first[2 * step + 2] = 255;
            ASSERT_EQ(SetDIBits(nullptr, bm, 0, 2, bits.data(), &bmi, DIB_RGB_COLORS), 2);
            pl::Surface* s = pl::gdi::SurfaceOfBitmap(bm);
            int firstRow = height > 0 ? 1 : 0;
            EXPECT_EQ(s->row(firstRow)[0], RGB(0, 0, 255)) << height << " " << bpp;
            EXPECT_EQ(s->row(firstRow)[1], RGB(0, 255, 0)) << height << " " << bpp;
            EXPECT_EQ(s->row(firstRow)[2], RGB(255, 0, 0)) << height << " " << bpp;
            // The second scan was left at zero, so the other row must be black; a swapped row
            // order would show here.
            EXPECT_EQ(s->row(1 - firstRow)[0], RGB(0, 0, 0));
            // Filled with a value that bits does not contain, so bytes GetDIBits fails to write
            // are noticed.
            std::vector<uint8_t> back(bits.size(), 0xEE);
            ASSERT_EQ(GetDIBits(nullptr, bm, 0, 2, back.data(), &bmi, DIB_RGB_COLORS), 2);
            // Compares the pixel bytes of the first scan and leaves out the padding at 24 bpp.
            for (int x = 0; x < 3 * step; ++x)
                EXPECT_EQ(back[x], bits[x]) << x;
            DeleteObject(bm);
        }
    }
}

TEST(GdiBlit, DibSectionBitsAndDrawingAgree) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 4;
    // Negative for top-down, so index 0 of the bits is the top left pixel.
    bmi.bmiHeader.biHeight = -4;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // At 32 bpp a row is four DWORDs without padding, so pixel x, y is px[y * 4 + x]. The memory
    // belongs to the bitmap and must not be used after DeleteObject.
    auto px = static_cast<DWORD*>(bits);
    px[1] = 0x00336699; // row 0, x = 1, as 0x00RRGGBB
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    // A value written straight into memory has to be visible through the DC, with red and blue in
    // COLORREF order.
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0x33, 0x66, 0x99));
    SetPixel(mem, 2, 3, RGB(0x12, 0x34, 0x56));
    // The other direction: drawing through the DC changes the same memory, here row 3, x = 2.
    EXPECT_EQ(px[3 * 4 + 2], 0x00123456u);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

TEST(GdiBlit, StretchDibitsMeasuresBottomUpSourcesFromTheBottom) {
    SurfaceDC s(4, 4);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 1;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    const DWORD bits[2] = {0x00FF0000, 0x000000FF}; // bottom row red, top row blue
    // Source y = 0 means the bottom row of a bottom-up image, which comes first in memory, so the
    // single pixel is red.
    EXPECT_EQ(StretchDIBits(s.dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(s.at(0, 0), RGB(255, 0, 0));
    // The whole image is stretched and stays upright: rows 0 and 1 show the blue top pixel, rows 2
    // and 3 the red bottom one.
    StretchDIBits(s.dc, 1, 0, 2, 4, 0, 0, 1, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(s.at(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(s.at(2, 3), RGB(255, 0, 0));
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour) {
    MemDC from(2, 1, false);
    from.pixels().row(0)[0] = RGB(255, 0, 255);
    from.pixels().row(0)[1] = RGB(1, 2, 3);
    // The background differs from both source pixels, so a skipped pixel can be told from a copied
    // one.
    SurfaceDC s(4, 1, RGB(9, 9, 9));
    // The pixel equal to the key leaves the destination alone, and the other is copied unchanged.
    EXPECT_TRUE(TransparentBlt(s.dc, 0, 0, 2, 1, from.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(s.at(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(s.at(1, 0), RGB(1, 2, 3));
}
