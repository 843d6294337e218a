// Characters the selected font lacks: drawn and measured from an installed face that has them,
// on the font's baseline; a character no face has keeps the font's own missing-glyph box.
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/win/gdi/font_engine.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const char* kCjkFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const char* kCjkFamily = "Droid Sans Fallback";

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long face
// name is cut but still ends in a null.
LOGFONTA Logical(const char* face, int height, LONG weight = FW_NORMAL, bool italic = false) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A white surface with one font selected for the object's lifetime. The background mode is
// transparent, so drawing text changes glyph pixels and leaves the rest of the cell white, which
// ink() relies on.
struct FontDC : SurfaceDC {
    FontDC(int w, int h, const LOGFONTA& lf) : SurfaceDC(w, h) {
        font = CreateFontIndirectA(&lf);
        old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    // The previous font goes back first, because a font should not be deleted while a DC still has
    // it selected.
    ~FontDC() {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    int ascent() {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        return tm.tmAscent;
    }
    // Entry i is the distance from the start of the string to the end of character i, so a single
    // advance is the difference of two neighbours. The limit of -1 with a null fit pointer asks
    // for every character.
    std::vector<int> ends(const std::u16string& s) {
        std::vector<int> dx(s.size());
        SIZE sz{};
        GetTextExtentExPointW(dc, reinterpret_cast<LPCWSTR>(s.c_str()), static_cast<int>(s.size()),
                              -1, nullptr, dx.data(), &sz);
        return dx;
    }
    int width(const std::u16string& s) {
        SIZE sz{};
        GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(s.c_str()), static_cast<int>(s.size()),
                              &sz);
        return sz.cx;
    }
    void draw(int x, int y, const std::u16string& s) {
        TextOutW(dc, x, y, reinterpret_cast<LPCWSTR>(s.c_str()), static_cast<int>(s.size()));
    }
    // Counts non-white pixels over the full height in columns x0 up to but not including x1. Both
    // bounds are clamped to the surface, so a cell that runs off the edge is counted as far as it
    // is visible.
    int ink(int x0, int x1) const {
        int n = 0;
        for (int y = 0; y < surface.height; ++y)
            for (int x = std::max(0, x0); x < std::min(x1, surface.width); ++x)
                n += at(x, y) != kWhite;
        return n;
    }
    HFONT font;
    HGDIOBJ old;
};

// The tests that need this file skip themselves when it cannot be read, so a machine without the
// font does not report failures.
bool HaveCjkFace() {
    return access(kCjkFile, R_OK) == 0;
}

} // namespace

TEST(GdiTextFallback, JapaneseInALatinFontComesFromTheFaceThatHasIt) {
    if (!HaveCjkFace()) GTEST_SKIP() << "no CJK face installed";
    // Negative heights name the em size, and the last two rows ask for styles that the fallback
    // face has to imitate.
    struct Case {
        int height;
        LONG weight;
        bool italic;
    } cases[] = {{-9, FW_NORMAL, false},
                 {-13, FW_NORMAL, false},
                 {-24, FW_NORMAL, false},
                 {-16, FW_BOLD, false},
                 {-16, FW_NORMAL, true}};
    // Each of the five characters is one UTF-16 unit, so string indexes, character indexes and
    // entries of ends() line up, and substr(2) drops exactly "Ab".
    const std::u16string text = u"Ab\u65E5\u672C\u8A9E";
    const std::u16string japanese = text.substr(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "height " << c.height << " weight " << c.weight << " italic " << c.italic);
        LOGFONTA latin = Logical("Arial", c.height, c.weight, c.italic);
        LOGFONTA cjk = Logical(kCjkFamily, c.height, c.weight, c.italic);

        // The engine's own view: the Latin face lacks the characters and one fallback face,
        // the CJK file, supplies all three; the CJK font has them itself.
        pl::gdi::FontInstance* lf = pl::gdi::InstanceFor(latin, c.height);
        pl::gdi::FontInstance* cf = pl::gdi::InstanceFor(cjk, c.height);
        ASSERT_EQ(cf->file, kCjkFile);
        ASSERT_NE(lf->file, kCjkFile);
        EXPECT_EQ(lf->glyph(u'A').face, 0);
        EXPECT_EQ(cf->glyph(0x65E5).face, 0);
        // Face 0 is the font's own; a fallback has a positive index, which fallbackFace() turns
        // into the file and the styles to imitate.
        int n = lf->glyph(0x65E5).face;
        ASSERT_GT(n, 0);
        EXPECT_EQ(lf->glyph(0x672C).face, n);
        EXPECT_EQ(lf->glyph(0x8A9E).face, n);
        const pl::gdi::FaceRef* ref = lf->fallbackFace(n);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->file, kCjkFile);
        // The CJK face has no bold or italic of its own: both are made from its regular.
        EXPECT_EQ(ref->synthBold, c.weight >= FW_SEMIBOLD);
        EXPECT_EQ(ref->synthItalic, c.italic);
        // Only the plain style is compared with the CJK font drawn on its own: the styled ones
        // are made up by the two paths separately.
        const bool plain = c.weight == FW_NORMAL && !c.italic;
        // All three characters share one fallback, so no further index is in use, and 0 is refused
        // because it does not name a fallback.
        EXPECT_EQ(lf->fallbackFace(n + 1), nullptr);
        EXPECT_EQ(lf->fallbackFace(0), nullptr);

        // The surface scales with the font: a height of -13 gives 120 by 39 pixels.
        int w = 8 * -c.height + 16, h = 3 * -c.height;
        FontDC run(w, h, latin);
        FontDC ref1(w, h, cjk);
        std::vector<int> ends = run.ends(text);
        std::vector<int> cjkEnds = ref1.ends(japanese);
        // U+0378 is unassigned, so this is the advance of the missing-glyph box. The loop uses it
        // to show that the Japanese characters were really found.
        int box = run.width(u"\u0378");
        for (size_t i = 0; i < japanese.size(); ++i) {
            // "Ab" takes entries 0 and 1, so Japanese character i ends at entry i + 2 and starts
            // where entry i + 1 ends. The other string has no Latin prefix, so its first character
            // starts at 0.
            int adv = ends[i + 2] - ends[i + 1];
            int want = cjkEnds[i] - (i ? cjkEnds[i - 1] : 0);
            if (plain)
                EXPECT_EQ(adv, want) << "advance of character " << i;
            else
                EXPECT_GE(adv, want) << "advance of character " << i;
            EXPECT_EQ(adv, lf->advance(japanese[i]));
            EXPECT_NE(adv, box) << "not the missing-glyph box's advance";
        }

        // Drawn: the Japanese cells hold exactly what the CJK font paints there, with its
        // baseline moved onto the Latin font's.
        const int x0 = 4, y0 = -c.height / 2;
        run.draw(x0, y0, text);
        // ends[1] is the end of "Ab", so this is the column where the first Japanese cell begins.
        int cell = x0 + ends[1];
        // TextOut places the top of the cell at y, so the difference of the ascents brings both
        // baselines to the same row. With ascents of 12 and 14, say, the CJK text is drawn 2
        // pixels higher.
        ref1.draw(cell, y0 + run.ascent() - ref1.ascent(), japanese);
        for (size_t i = 0; i < japanese.size(); ++i)
            EXPECT_GT(run.ink(x0 + ends[i + 1], x0 + ends[i + 2]), -c.height)
                << "ink in cell " << i;
        // The comparison starts at the first Japanese column because the reference surface has no
        // "Ab" to its left.
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = cell; x < w; ++x)
                differing += run.at(x, y) != ref1.at(x, y);
        if (plain) {
            EXPECT_EQ(differing, 0);
        }
        // Two blank areas would also compare equal, so the reference must be shown to hold ink.
        EXPECT_GT(ref1.ink(cell, w), 0);
    }
}

TEST(GdiTextFallback, ACharacterNoFaceHasKeepsTheFontsBox) {
    // Unassigned and private-use code points: no installed face covers them.
    const char32_t missing[] = {0x0378, 0xE000, 0x10FFFD};
    LOGFONTA latin = Logical("Arial", -16);
    pl::gdi::FontInstance* f = pl::gdi::InstanceFor(latin, -16);
    // This reference is still read after further lookups, so glyph() has to return storage that
    // later calls leave in place.
    const pl::gdi::Glyph& first = f->glyph(missing[0]);
    EXPECT_GT(first.advance, 0);
    EXPECT_GT(first.width, 0);
    for (char32_t c : missing) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const pl::gdi::Glyph& g = f->glyph(c);
        EXPECT_EQ(g.face, 0);
        EXPECT_EQ(g.advance, first.advance);
        // Comparing the coverage itself, not just the advance, rules out a different glyph that
        // happens to be equally wide.
        EXPECT_EQ(g.alpha, first.alpha) << "the same box for every missing character";
    }
    // Both surfaces have the same size, font and drawing position, so their whole pixel arrays can
    // be compared.
    FontDC a(60, 40, latin), b(60, 40, latin);
    a.draw(4, 4, u"\u0378");
    b.draw(4, 4, u"\uE000");
    EXPECT_GT(a.ink(0, 60), 0);
    EXPECT_EQ(a.surface.pixels, b.surface.pixels);
    // Ties the GDI measurement to the advance that the engine reports for the box.
    EXPECT_EQ(a.width(u"\u0378"), first.advance);
}

// Measures each string as a whole, by running ends, character by character and through DrawText,
// then checks that the painted ink stays within that width.
TEST(GdiTextFallback, MeasuringAndDrawingAgreeOnMixedText) {
    if (!HaveCjkFace()) GTEST_SKIP() << "no CJK face installed";
    struct Case {
        const char* face;
        LONG weight;
        std::u16string text;
    } cases[] = {
        {"Arial", FW_NORMAL, u"Ab\u65E5\u672C\u8A9E"},
        {"Times New Roman", FW_BOLD, u"\u65E5x\u8A9E."},
        {"Courier New", FW_NORMAL, u"\u0378\u65E5 a"},
        {"Arial", FW_NORMAL, u"\u3042\u30A2\uFF21"}, // kana and a full-width letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        FontDC t(240, 40, Logical(c.face, -15, c.weight));
        int whole = t.width(c.text);
        std::vector<int> ends = t.ends(c.text);
        int sum = 0;
        for (char16_t ch : c.text) {
            INT w = 0;
            // The narrow entry point receives full character codes such as 0x65E5 here, so it must
            // not reduce them to a byte.
            ASSERT_TRUE(GetCharWidth32A(t.dc, ch, ch, &w));
            EXPECT_EQ(w, t.width(std::u16string(1, ch)));
            sum += w;
        }
        // Equality holds only if no spacing is adjusted between neighbours, including where the
        // face changes in mid-string.
        EXPECT_EQ(whole, sum);
        EXPECT_EQ(ends.back(), whole);
        RECT calc{0, 0, 0, 0};
        DrawTextW(t.dc, reinterpret_cast<LPCWSTR>(c.text.c_str()), static_cast<int>(c.text.size()),
                  &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.right - calc.left, whole);

        const int x0 = 10;
        t.draw(x0, 8, c.text);
        RECT ink = t.changed();
        // An empty box would pass the bounds below without anything having been drawn.
        ASSERT_LT(ink.left, ink.right);
        // One pixel of slack on either side allows for glyph edges that reach slightly past their
        // cell.
        EXPECT_GE(ink.left, x0 - 1);
        EXPECT_LE(ink.right, x0 + whole + 1);
        // Each cell that is not a space holds ink.
        for (size_t i = 0; i < c.text.size(); ++i) {
            // A space has an advance but paints nothing, so its cell is expected to be blank.
            if (c.text[i] == u' ') continue;
            int from = x0 + (i ? ends[i - 1] : 0);
            EXPECT_GT(t.ink(from, x0 + ends[i]), 0) << "cell " << i;
        }
    }
}
