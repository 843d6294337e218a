// Metafile pictures: the sample shapes drawn in their colours at their places, hostile files
// refused or cut short without harm, and the bounded cache of rendered bitmaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/gdi/metafile.h"
#include "platform/win/gdi/metafile_draw.h"
#include "tests/gdi/gdi_fixture.h"
#include "tests/pictures/metafile_samples.h"

namespace pl::gdi {
namespace {

using test::SurfaceDC;

// These tests build metafile bytes in memory, load them with Metafile::Load, draw them with
// DrawMetafile onto a SurfaceDC, and judge the result by reading pixels back. Expected places are
// worked out by scaling the samples' logical units, 2000 x 1000, to the box drawn into. The
// damaged files are good samples with bytes patched or cut at offsets that follow from the record
// layouts, so a change to the sample builders can move those offsets. The render counter and the
// cache are shared by the draws, so the last test measures renders against a count it takes first.
struct Sample {
    const char* name;
    MetafileType type;
    std::string bytes;
    COLORREF rect, ellipse;
};

// The colours repeat those the sample builders write into their brushes, so the two must change
// together. Both WMF forms share one body of shapes and therefore one pair of colours.
std::vector<Sample> Samples() {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    return {{"wmf", MetafileType::Wmf, pl::test::SampleWmf(false), red, blue},
            {"placeable wmf", MetafileType::Wmf, pl::test::SampleWmf(true), red, blue},
            {"emf", MetafileType::Emf, pl::test::SampleEmf(), RGB(0, 160, 0), RGB(255, 0, 255)}};
}

// Within `tolerance` of the expected value: the libraries round and add half-pixel pens.
void ExpectNear(RECT got, RECT want, int tolerance, const char* name) {
    EXPECT_NEAR(got.left, want.left, tolerance) << name;
    EXPECT_NEAR(got.top, want.top, tolerance) << name;
    EXPECT_NEAR(got.right, want.right, tolerance) << name;
    EXPECT_NEAR(got.bottom, want.bottom, tolerance) << name;
}

TEST(MetafileTest, TheSampleShapesShowInTheirColoursFillingTheBoxAtAnySize) {
    for (const Sample& s : Samples()) {
        // The WMF without a placeable header holds only a window of 2000 x 1000 units and no
        // physical size, so the hints supply one. 5080 x 2540 is what the EMF's own frame says: 2
        // x 1 inches in hundredths of a millimetre.
        auto picture = Metafile::Load(s.type, s.bytes, MetafileHints{8, 5080, 2540});
        ASSERT_TRUE(picture) << s.name;
        // 2 x 1 inches at 96 DPI, and stretched to twice the width.
        for (int w : {192, 384}) {
            // The height stays the same for both widths, so at 384 the picture is stretched
            // sideways only.
            const int h = 96;
            // The margin of 10 pixels on each side gives stray drawing outside the box somewhere
            // to show up in changed().
            SurfaceDC sdc(w + 20, h + 20);
            DrawMetafile(sdc.dc, RECT{10, 10, 10 + w, 10 + h}, RECT{10, 10, 10 + w, 10 + h},
                         picture);
            // Pixels per logical unit: at w = 192 both are 0.096, so the point 500, 500 is read at
            // pixel 10 + 48 = 58 both ways. At w = 384 only kx doubles.
            const double kx = w / 2000.0, ky = h / 1000.0;
            auto at = [&](int lx, int ly) { return sdc.at(10 + int(lx * kx), 10 + int(ly * ky)); };
            EXPECT_EQ(at(500, 500), s.rect) << s.name << " " << w;
            EXPECT_EQ(at(1500, 500), s.ellipse) << s.name << " " << w;
            // Logical x 1000 is in the gap between the rectangle, which ends at 900, and the
            // ellipse, which starts at 1100.
            EXPECT_EQ(at(1000, 500), RGB(255, 255, 255)) << s.name << " " << w;
            // The point is inside the ellipse's bounding box but outside its curve: it is 380
            // units from the centre on both axes, against radii of 400. A box filled in place of
            // the ellipse would fail here.
            EXPECT_EQ(at(1120, 120), RGB(255, 255, 255)) << s.name << " outside the ellipse";
            ExpectNear(sdc.changed(),
                       RECT{10 + int(100 * kx), 10 + int(100 * ky), 10 + int(1900 * kx),
                            10 + int(900 * ky)},
                       3, s.name);
        }
    }
}

TEST(MetafileTest, AWmfBitmapIsStretchedOverItsBoxInItsColours) {
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        auto picture = Metafile::Load(MetafileType::Wmf, pl::test::SampleWmfWithBitmap(bits));
        ASSERT_TRUE(picture);
        SurfaceDC sdc(200, 100);
        DrawMetafile(sdc.dc, RECT{0, 0, 200, 100}, RECT{0, 0, 200, 100}, picture);
        EXPECT_EQ(sdc.at(50, 50), RGB(255, 255, 255)); // the left half has nothing
        // The bitmap fills x 100 to 200, so each of its four pixels covers 50 x 50 and these
        // points are the middles. The sample stores its rows bottom-up, so a reader that took them
        // top-down would swap the two pairs.
        const struct {
            int x, y;
            COLORREF color;
        } quarters[] = {{125, 25, RGB(255, 0, 0)},
                        {175, 25, RGB(0, 255, 0)},
                        {125, 75, RGB(0, 0, 255)},
                        {175, 75, RGB(255, 255, 255)}};
        // The bitmap is smoothed as it is stretched: each quarter's middle is near its colour.
        auto near = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) < 16 &&
                   std::abs(GetGValue(a) - GetGValue(b)) < 16 &&
                   std::abs(GetBValue(a) - GetBValue(b)) < 16;
        };
        for (const auto& q : quarters)
            EXPECT_TRUE(near(sdc.at(q.x, q.y), q.color))
                << q.x << "," << q.y << ": " << std::hex << sdc.at(q.x, q.y);
        // The bitmap starts at logical x 1000 of 2000, which is exactly pixel 100 of 200, so no
        // tolerance is needed.
        EXPECT_EQ(sdc.changed().left, 100);
    }
}

TEST(MetafileTest, OnlyTheClippedPartOfAPictureShows) {
    auto picture = Metafile::Load(MetafileType::Emf, pl::test::SampleEmf());
    ASSERT_TRUE(picture);
    SurfaceDC sdc(212, 116);
    // The picture is 192 pixels wide but the clip ends after 96, at x = 106. That is logical 1000,
    // between the shapes: the rectangle is kept whole and the ellipse, from about x = 115, is cut
    // off.
    DrawMetafile(sdc.dc, RECT{10, 10, 202, 106}, RECT{10, 10, 106, 106}, picture);
    EXPECT_EQ(sdc.count(RGB(255, 0, 255)), 0);
    // The whole rectangle is about 77 pixels a side, so this bound allows for edge rounding but
    // not for the loss of a large part.
    EXPECT_GT(sdc.count(RGB(0, 160, 0)), 60 * 60);
    EXPECT_LE(sdc.changed().right, 106);
}

// A copy of `bytes` with the 32-bit value at `at` replaced.
std::string With32(std::string bytes, size_t at, uint32_t v) {
    // The low byte goes first, as in the files. The offset is not checked, so at + 3 must lie
    // within the bytes.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(MetafileTest, DamagedAndHostileMetafilesAreRefused) {
    const std::string wmf = pl::test::SampleWmf(false), emf = pl::test::SampleEmf();
    // The WMF header is 9 words, 18 bytes. The EMF header is itself a record of 88 bytes, and in
    // the one after it the type is at 88 and the size at 92.
    const size_t firstWmfRecord = 18, secondEmfRecord = 88;
    // Each case spoils one thing. In the EMF, offset 4 is the header record's size, here 4000 in a
    // file of 300 bytes, offset 40 is the signature, and the last 20 bytes are the end record.
    struct Case {
        const char* name;
        MetafileType type;
        std::string bytes;
    } cases[] = {
        {"empty wmf", MetafileType::Wmf, ""},
        {"wmf header only", MetafileType::Wmf, wmf.substr(0, 18)},
        {"wmf of text", MetafileType::Wmf, std::string(200, 'x')},
        {"wmf whose first record is longer than the file", MetafileType::Wmf,
         With32(wmf, firstWmfRecord, 0x7FFFFFFF)},
        {"wmf whose first record has no size", MetafileType::Wmf, With32(wmf, firstWmfRecord, 0)},
        {"empty emf", MetafileType::Emf, ""},
        {"emf without its end record", MetafileType::Emf, emf.substr(0, emf.size() - 20)},
        {"emf record longer than the file", MetafileType::Emf,
         With32(emf, secondEmfRecord + 4, 0x10000000)},
        {"emf record of no size", MetafileType::Emf, With32(emf, secondEmfRecord + 4, 0)},
        {"emf record size not whole words", MetafileType::Emf,
         With32(emf, secondEmfRecord + 4, 13)},
        {"emf header claiming more than it is", MetafileType::Emf, With32(emf, 4, 4000)},
        {"emf without signature", MetafileType::Emf, With32(emf, 40, 0)},
        {"a wmf read as emf", MetafileType::Emf, wmf},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Metafile::Load(c.type, c.bytes)) << c.name;
}

TEST(MetafileTest, AWmfRecordThatLiesEndsThePictureAndWhatCameBeforeStillShows) {
    // The ellipse record (the last before the end) claims a million points' worth of words.
    std::string wmf = pl::test::SampleWmf(false);
    // Counted back from the end: the end record is 3 words, 6 bytes, and the ellipse record is 3 +
    // 4 words, 14 bytes. The next check finds the low byte of function 0x0418 and so stops the
    // test if the sample's layout has changed.
    const size_t ellipse = wmf.size() - 6 - 14;
    ASSERT_EQ(uint8_t(wmf[ellipse + 4]), 0x18);
    wmf = With32(wmf, ellipse, 2'000'000);
    auto picture = Metafile::Load(MetafileType::Wmf, wmf);
    // The same lie in the first record makes Load refuse the file. Here whole records come before
    // it, so the picture loads.
    ASSERT_TRUE(picture);
    SurfaceDC sdc(192, 96);
    DrawMetafile(sdc.dc, RECT{0, 0, 192, 96}, RECT{0, 0, 192, 96}, picture);
    EXPECT_EQ(sdc.at(48, 48), RGB(255, 0, 0));
    EXPECT_EQ(sdc.count(RGB(0, 0, 255)), 0);
    // A polygon whose count says more points than its record holds is left out.
    pl::test::LeBytes poly;
    // The count says 500 points, but the four words after it hold only two.
    pl::test::WmfRecord(poly, 0x0324, {500, 0, 0, 100, 100});
    std::string withPoly = pl::test::SampleWmf(false);
    // The polygon goes in just before the 6-byte end record. The size in the file header is left
    // as it was, 8 words short of the new length, and the file must load all the same.
    withPoly.insert(withPoly.size() - 6, poly.str());
    EXPECT_TRUE(Metafile::Load(MetafileType::Wmf, withPoly));
}

TEST(MetafileTest, EachSizeIsRenderedOnceAndTheCacheStaysWithinItsBudget) {
    auto picture = Metafile::Load(MetafileType::Emf, pl::test::SampleEmf());
    ASSERT_TRUE(picture);
    SurfaceDC sdc(400, 200);
    // The counter is not reset between tests, so only its growth from here means anything.
    const size_t before = MetafileRenders();
    for (int i = 0; i < 3; ++i)
        DrawMetafile(sdc.dc, RECT{0, 0, 192, 96}, RECT{0, 0, 192, 96}, picture);
    EXPECT_EQ(MetafileRenders(), before + 1);
    DrawMetafile(sdc.dc, RECT{0, 0, 384, 192}, RECT{0, 0, 384, 192}, picture);
    EXPECT_EQ(MetafileRenders(), before + 2);
    // Pictures larger than a bitmap may be, at many sizes: each shows, the cache keeps its bound.
    for (int i = 0; i < 12; ++i) {
        // Twelve different widths ask for twelve different renderings, which puts the cache under
        // pressure. Writing the right edge as w - w / 2 keeps the box exactly w wide for odd
        // widths too: 3001 runs from -1500 to 1501.
        const int w = 3000 + i;
        DrawMetafile(sdc.dc, RECT{-w / 2, -600, w - w / 2, 900}, RECT{0, 0, 400, 200}, picture);
        EXPECT_LE(MetafileCacheBytes(), kMetafileCacheBytes);
    }
    // In the last box, 3011 x 1500 from -1505, -600, this pixel is at about logical 1199, 467,
    // inside the ellipse.
    EXPECT_EQ(sdc.at(300, 100), RGB(255, 0, 255));
    // A picture that is gone takes its bitmaps with it when the cache is next used.
    picture.reset();
    auto other = Metafile::Load(MetafileType::Wmf, pl::test::SampleWmf(true));
    // Releasing the picture alone does not clear its bitmaps; this draw uses the cache and so
    // drops them. The one entry left is the new picture's.
    DrawMetafile(sdc.dc, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, other);
    EXPECT_EQ(MetafileCacheEntries(), 1u);
}

} // namespace
} // namespace pl::gdi
