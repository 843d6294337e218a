// The painting fast paths against the plain way of drawing the same thing: glyph blending on
// three channels at once, text through a clip of many pieces and on a monochrome surface,
// shaded caption columns, and the font instance cache.
#include <cstring>
#include <vector>

#include "platform/win/gdi/font_engine.h"
#include "platform/win/gdi/glyph_blend.h"
#include "platform/win/gdi/shaded_fill.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// The blend written out one channel at a time.
COLORREF ReferenceBlend(COLORREF fg, COLORREF bg, unsigned a) {
    auto ch = [&](int shift) {
        unsigned f = (fg >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
        return ((f * a + b * (255 - a) + 127) / 255) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

// What a glyph row does to pixels, one pixel at a time.
void ReferenceSpan(COLORREF* dst, const uint8_t* alpha, int n, COLORREF color, bool mono) {
    for (int k = 0; k < n; ++k) {
        unsigned a = alpha[k];
        if (a == 0) continue;
        if (a == 255 || (mono && a >= 128))
            dst[k] = color;
        else if (!mono)
            dst[k] = ReferenceBlend(color, dst[k], a);
    }
}

} // namespace

TEST(GdiPaintPaths, BlendOnThreeChannelsAtOnceRoundsAsEachChannelAlone) {
    // Every text value, pixel value and coverage, each channel given a different pair so a
    // carry from one lane into the next would show.
    int wrong = 0;
    for (unsigned f = 0; f < 256; ++f)
        for (unsigned b = 0; b < 256; ++b) {
            COLORREF fg = RGB(f, 255 - f, f ^ 0x5A);
            COLORREF bg = RGB(b, b ^ 0xA5, 255 - b);
            for (unsigned a = 0; a < 256; ++a)
                if (pl::gdi::BlendCoverage(fg, bg, a) != ReferenceBlend(fg, bg, a)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(GdiPaintPaths, GlyphRowsSkipOnlyUncoveredPixels) {
    // Rows of every length around the four- and eight-pixel steps, with coverage on either side
    // of them and at the thresholds the monochrome rule uses; an uncovered pixel keeps even a
    // top byte, a covered one takes none.
    const uint8_t values[] = {0, 1, 127, 128, 129, 254, 255};
    for (int n : {0, 1, 7, 8, 9, 15, 16, 17, 31}) {
        for (int lit : {-1, 0, 7, 8, n - 1}) {
            for (bool mono : {false, true}) {
                std::vector<uint8_t> alpha(static_cast<size_t>(n), 0);
                for (int k = 0; k < n; ++k)
                    if (lit < 0 || k == lit || k >= n - 2)
                        alpha[static_cast<size_t>(k)] = values[k % 7];
                std::vector<COLORREF> fast(static_cast<size_t>(n)), slow;
                for (int k = 0; k < n; ++k)
                    fast[static_cast<size_t>(k)] =
                        mono ? (k % 2 ? 0xFFFFFF : 0)
                             : RGB(k * 7, 200 - k, 3 * k) | (k % 3 ? 0 : 0xAB000000u);
                slow = fast;
                COLORREF color = mono ? 0 : RGB(0x20, 0x40, 0xC0);
                pl::gdi::BlendSpan(fast.data(), alpha.data(), n, color, mono);
                ReferenceSpan(slow.data(), alpha.data(), n, color, mono);
                EXPECT_EQ(fast, slow) << "n " << n << " lit " << lit << " mono " << mono;
            }
        }
    }
}

TEST(GdiPaintPaths, TextThroughAClipOfManyPiecesIsTheUnclippedTextCut) {
    // The same text drawn once without a clip and once through a clip with holes: inside the
    // clip every pixel matches, outside nothing was touched.
    const char* s = "Wg fjy QAp 0123 ,;";
    HFONT font = CreateFontA(-23, 0, 0, 0, FW_BOLD, 1, 1, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    Owned keep(font);
    SurfaceDC whole(260, 40, RGB(0xF0, 0xE0, 0xD0)), cut(260, 40, RGB(0xF0, 0xE0, 0xD0));
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    Owned keepClip(clip);
    const RECT pieces[] = {
        {0, 0, 40, 40}, {43, 5, 90, 33}, {91, 0, 92, 40}, {100, 12, 250, 20}, {100, 25, 251, 38}};
    for (const RECT& p : pieces) {
        HRGN r = CreateRectRgnIndirect(&p);
        CombineRgn(clip, clip, r, RGN_OR);
        DeleteObject(r);
    }
    SelectClipRgn(cut.dc, clip);
    for (SurfaceDC* t : {&whole, &cut}) {
        SelectObject(t->dc, font);
        SetBkMode(t->dc, TRANSPARENT);
        SetTextColor(t->dc, RGB(0x10, 0x60, 0x90));
        TextOutA(t->dc, 3, 4, s, static_cast<int>(std::strlen(s)));
    }
    ASSERT_NE(whole.changed(RGB(0xF0, 0xE0, 0xD0)).right, 0) << "the text drew nothing";
    int inside = 0, wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 260; ++x) {
            bool in = PtInRegion(clip, x, y) != FALSE;
            COLORREF want = in ? whole.at(x, y) : RGB(0xF0, 0xE0, 0xD0);
            inside += in && whole.at(x, y) != RGB(0xF0, 0xE0, 0xD0);
            wrong += cut.at(x, y) != want;
        }
    EXPECT_GT(inside, 50) << "the clip should keep much of the text";
    EXPECT_EQ(wrong, 0);
    SelectObject(whole.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(cut.dc, GetStockObject(SYSTEM_FONT));
}

TEST(GdiPaintPaths, MonochromeTextTakesThePixelsCoveredAtLeastHalf) {
    // Black on white: a colour surface shows 255 - coverage, so a monochrome bitmap must be
    // black exactly where that value is 127 or less. Spaced out, so no two glyphs share a pixel.
    const char* s = "Rounded @ glyphs";
    HFONT font = CreateFontA(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "Times New Roman");
    Owned keep(font);
    SurfaceDC colour(250, 30);
    HDC mem = CreateCompatibleDC(colour.dc);
    HBITMAP bits = CreateBitmap(250, 30, 1, 1, nullptr);
    Owned keepBits(bits);
    HGDIOBJ oldBits = SelectObject(mem, bits);
    PatBlt(mem, 0, 0, 250, 30, WHITENESS);
    for (HDC dc : {colour.dc, mem}) {
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0);
        SetTextCharacterExtra(dc, 4);
        TextOutA(dc, 2, 3, s, static_cast<int>(std::strlen(s)));
    }
    int black = 0, wrong = 0, partial = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 250; ++x) {
            unsigned v = GetRValue(colour.at(x, y));
            partial += v > 0 && v < 255;
            COLORREF want = v <= 127 ? 0 : 0xFFFFFF;
            COLORREF got = GetPixel(mem, x, y);
            black += got == 0;
            wrong += got != want;
        }
    EXPECT_GT(partial, 20) << "the text should be anti-aliased on the colour surface";
    EXPECT_GT(black, 50);
    EXPECT_EQ(wrong, 0);
    SelectObject(mem, oldBits);
    SelectObject(mem, GetStockObject(SYSTEM_FONT));
    SelectObject(colour.dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(mem);
}

TEST(GdiPaintPaths, ShadedColumnsAreOneSolidFillPerColumn) {
    struct Case {
        RECT r;
        COLORREF from, to;
        bool scaled;
        bool holes;
    } cases[] = {
        {{5, 3, 6, 20}, RGB(10, 36, 106), RGB(166, 202, 240), false, false},   // one column
        {{0, 0, 300, 18}, RGB(10, 36, 106), RGB(166, 202, 240), false, false}, // caption
        {{-20, 4, 90, 9}, RGB(200, 20, 0), RGB(0, 30, 250), false, false}, // falling, off the left
        {{7, 1, 250, 30}, RGB(128, 128, 128), RGB(128, 128, 128), false, true}, // one shade, holes
        {{3, 2, 280, 25}, RGB(0, 255, 7), RGB(255, 0, 9), false, true},         // clip with holes
        {{2, 2, 70, 12}, RGB(10, 36, 106), RGB(166, 202, 240), true, false},    // scaled DC
    };
    for (const Case& c : cases) {
        SurfaceDC fast(320, 40, RGB(1, 2, 3)), slow(320, 40, RGB(1, 2, 3));
        for (SurfaceDC* t : {&fast, &slow}) {
            if (c.holes) {
                ExcludeClipRect(t->dc, 40, 0, 45, 40);
                ExcludeClipRect(t->dc, 100, 5, 200, 10);
            }
            if (c.scaled) {
                SetMapMode(t->dc, MM_ANISOTROPIC);
                SetWindowExtEx(t->dc, 1, 1, nullptr);
                SetViewportExtEx(t->dc, 3, 2, nullptr);
            }
        }
        ASSERT_TRUE(pl::gdi::FillShadedColumns(fast.dc, c.r, c.from, c.to));
        int span = c.r.right - c.r.left;
        for (int x = c.r.left; x < c.r.right; ++x) {
            int t = x - c.r.left;
            COLORREF shade =
                RGB(GetRValue(c.from) + (GetRValue(c.to) - GetRValue(c.from)) * t / span,
                    GetGValue(c.from) + (GetGValue(c.to) - GetGValue(c.from)) * t / span,
                    GetBValue(c.from) + (GetBValue(c.to) - GetBValue(c.from)) * t / span);
            HBRUSH b = CreateSolidBrush(shade);
            RECT column{x, c.r.top, x + 1, c.r.bottom};
            FillRect(slow.dc, &column, b);
            DeleteObject(b);
        }
        EXPECT_NE(slow.changed(RGB(1, 2, 3)).right, 0);
        EXPECT_EQ(fast.surface.pixels, slow.surface.pixels)
            << "rect " << c.r.left << "," << c.r.top << " - " << c.r.right << "," << c.r.bottom;
    }
    SurfaceDC s(10, 10);
    EXPECT_FALSE(pl::gdi::FillShadedColumns(nullptr, RECT{0, 0, 5, 5}, 0, 0));
    EXPECT_TRUE(pl::gdi::FillShadedColumns(s.dc, RECT{5, 0, 5, 5}, 0, 0));
    EXPECT_EQ(s.changed().right, 0) << "an empty rectangle paints nothing";
}

TEST(GdiPaintPaths, FontInstancesAreKeptPerFaceSizeAndStyle) {
    auto lf = [](const char* face, LONG weight = FW_NORMAL, BYTE underline = 0) {
        LOGFONTA f{};
        f.lfWeight = weight;
        f.lfUnderline = underline;
        std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
        return f;
    };
    using pl::gdi::InstanceFor;
    pl::gdi::FontInstance* arial = InstanceFor(lf("Arial"), -13);
    EXPECT_EQ(InstanceFor(lf("ARIAL"), -13), arial) << "face names are compared without case";
    LOGFONTA junk = lf("Arial");
    junk.lfFaceName[9] = 'Z'; // past the name's end
    EXPECT_EQ(InstanceFor(junk, -13), arial) << "only the name counts, not what follows it";
    EXPECT_NE(InstanceFor(junk, -12), arial) << "the same logical font at another height";
    pl::gdi::FontInstance* others[] = {
        InstanceFor(lf("Arial"), -14), InstanceFor(lf("Arial", FW_BOLD), -13),
        InstanceFor(lf("Arial", FW_NORMAL, 1), -13), InstanceFor(lf("Courier New"), -13)};
    for (pl::gdi::FontInstance* o : others) {
        EXPECT_NE(o, arial);
        // Alternating between two fonts gives each its own instance back every time.
        EXPECT_EQ(InstanceFor(lf("Arial"), -13), arial);
    }
    EXPECT_TRUE(others[2]->underline);
    EXPECT_EQ(others[1]->weight, FW_BOLD);
    EXPECT_EQ(InstanceFor(lf("Arial", FW_BOLD), -13), others[1]);
    // A glyph asked for twice is the one kept, inside and outside the first 256 code points.
    for (char32_t c : {U'A', U'\u00e9', U'\u20ac'}) {
        const pl::gdi::Glyph& g = arial->glyph(c);
        EXPECT_EQ(&arial->glyph(c), &g);
        EXPECT_GT(g.advance, 0);
    }
}

TEST(GdiPaintPaths, PatternBrushesRepeatFromTheBrushOrigin) {
    // A colour and a monochrome pattern, filled at a brush origin of its own through a clip with
    // holes, onto a colour surface and a monochrome bitmap: every pixel is the pattern's pixel at
    // (x - origin) modulo its size, a monochrome pattern's black in the text colour and its
    // white in the background colour.
    struct Case {
        int bpp;
        int w, h;
        POINT org;
        bool monoTarget;
    } cases[] = {{32, 8, 8, {3, 5}, false},
                 {32, 5, 3, {-7, 2}, false},
                 {1, 8, 8, {1, 6}, false},
                 {1, 8, 8, {0, 0}, true},
                 {32, 7, 2, {2, 1}, true}};
    for (const Case& c : cases) {
        SurfaceDC screen(4, 4);
        HDC patDC = CreateCompatibleDC(screen.dc);
        HBITMAP pat = c.bpp == 1 ? CreateBitmap(c.w, c.h, 1, 1, nullptr)
                                 : CreateCompatibleBitmap(screen.dc, c.w, c.h);
        HGDIOBJ oldPat = SelectObject(patDC, pat);
        std::vector<COLORREF> cell(static_cast<size_t>(c.w * c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                COLORREF want = c.bpp == 1 ? ((x * 3 + y) % 4 ? 0xFFFFFF : 0)
                                           : RGB(x * 30, y * 70, (x ^ y) * 20 + 5);
                SetPixel(patDC, x, y, want);
                cell[static_cast<size_t>(y * c.w + x)] = GetPixel(patDC, x, y);
            }
        SelectObject(patDC, oldPat);
        DeleteDC(patDC);
        HBRUSH brush = CreatePatternBrush(pat);
        Owned keepBrush(brush), keepPat(pat);

        SurfaceDC colour(60, 40, RGB(9, 9, 9));
        HDC target = colour.dc;
        HDC mem = nullptr;
        HBITMAP monoBits = nullptr;
        HGDIOBJ oldBits = nullptr;
        if (c.monoTarget) {
            mem = CreateCompatibleDC(colour.dc);
            monoBits = CreateBitmap(60, 40, 1, 1, nullptr);
            oldBits = SelectObject(mem, monoBits);
            PatBlt(mem, 0, 0, 60, 40, BLACKNESS);
            target = mem;
        }
        SetTextColor(target, RGB(200, 30, 40));
        SetBkColor(target, RGB(20, 220, 90));
        SetBrushOrgEx(target, c.org.x, c.org.y, nullptr);
        ExcludeClipRect(target, 20, 10, 25, 30);
        RECT r{-3, 2, 57, 37};
        FillRect(target, &r, brush);
        SelectClipRgn(target, nullptr); // to read back the hole as well
        auto mod = [](int a, int m) { return ((a % m) + m) % m; };
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                bool painted =
                    y >= 2 && y < 37 && x < 57 && !(x >= 20 && x < 25 && y >= 10 && y < 30);
                COLORREF p =
                    cell[static_cast<size_t>(mod(y - c.org.y, c.h) * c.w + mod(x - c.org.x, c.w))];
                if (c.bpp == 1) p = p ? RGB(20, 220, 90) : RGB(200, 30, 40);
                COLORREF want =
                    c.monoTarget
                        ? (painted
                               ? (GetRValue(p) + GetGValue(p) + GetBValue(p) >= 384 ? 0xFFFFFF : 0)
                               : 0)
                        : (painted ? p : RGB(9, 9, 9));
                COLORREF got = c.monoTarget ? GetPixel(mem, x, y) : colour.at(x, y);
                if (c.monoTarget && painted) {
                    // A monochrome bitmap takes black or white; which one is the drawing
                    // layer's rule, checked against a solid fill of the same colour.
                    HBRUSH solid = CreateSolidBrush(p);
                    HDC probe = CreateCompatibleDC(colour.dc);
                    HBITMAP one = CreateBitmap(1, 1, 1, 1, nullptr);
                    HGDIOBJ o = SelectObject(probe, one);
                    RECT px{0, 0, 1, 1};
                    FillRect(probe, &px, solid);
                    want = GetPixel(probe, 0, 0);
                    SelectObject(probe, o);
                    DeleteObject(one);
                    DeleteDC(probe);
                    DeleteObject(solid);
                }
                wrong += got != want;
            }
        EXPECT_EQ(wrong, 0) << "pattern " << c.w << "x" << c.h << " bpp " << c.bpp
                            << " mono target " << c.monoTarget;
        if (mem) {
            SelectObject(mem, oldBits);
            DeleteObject(monoBits);
            DeleteDC(mem);
        }
    }
}
