// Text: fonts, metrics, extents against what TextOut paints, alignment and DrawText formats.
// Glyph shapes are never compared; positions, extents and colours are.
#include <cstring>
#include <vector>

#include "platform/win/gdi/font_engine.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A surface with one font selected until destruction. Background mode starts transparent, so
// changed() reports glyph ink; tests that need the cell's exact box switch to OPAQUE, which makes
// the background fill part of the change.
struct TextDC : SurfaceDC {
    explicit TextDC(int w = 200, int h = 60, int height = -13, const char* face = "Arial",
                    LONG weight = FW_NORMAL)
        : SurfaceDC(w, h) {
        font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    // The font is deselected before it is deleted. A test that selects another font must therefore
    // put this one back or at least deselect its own before deleting that.
    ~TextDC() {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    SIZE extent(const char* s) {
        SIZE sz{};
        // The length passed is in bytes, so a letter written as two UTF-8 bytes counts twice here
        // although it is measured once.
        GetTextExtentPoint32A(dc, s, static_cast<int>(std::strlen(s)), &sz);
        return sz;
    }
    TEXTMETRICA metrics() {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        return tm;
    }
    HFONT font;
    HGDIOBJ old;
};

} // namespace

TEST(GdiText, HeightsFollowTheLogicalFontsMeaning) {
    {
        TextDC t(10, 10, 20);
        EXPECT_EQ(t.metrics().tmHeight, 20) << "positive heights give the cell";
    }
    {
        TextDC t(10, 10, -11);
        TEXTMETRICA tm = t.metrics();
        // The em is the cell without its internal leading, so -11 gives a cell that is 11 pixels
        // plus that leading.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << "negative heights give the em";
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmAveCharWidth, 2);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
    SurfaceDC s(4, 4);
    // A stock font belongs to the system, so it is selected without a matching DeleteObject.
    SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(s.dc, &tm));
    // A range is accepted here, since the exact cell height is not what this test fixes.
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 15);
}

TEST(GdiText, ExtentMatchesWhatTextOutPaints) {
    TextDC t;
    SIZE sz = t.extent("Hello, World");
    ASSERT_GT(sz.cx, 40);
    EXPECT_EQ(sz.cy, t.metrics().tmHeight);
    ASSERT_TRUE(TextOutA(t.dc, 10, 20, "Hello, World", 12));
    RECT ink = t.changed();
    // Ink need not fill the advance: the first letter may start up to 2 pixels in, and the last
    // may stop 3 pixels short of the measured end or go 1 beyond it.
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    EXPECT_LE(ink.right, 10 + sz.cx + 1);
    EXPECT_GE(ink.right, 10 + sz.cx - 3);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 20 + sz.cy);
}

TEST(GdiText, OpaqueModeFillsExactlyTheCell) {
    TextDC t;
    // With an opaque background the whole cell is painted, so the changed box must equal the
    // measured extent with no tolerance.
    SetBkMode(t.dc, OPAQUE);
    SetBkColor(t.dc, RGB(0, 0, 255));
    SetTextColor(t.dc, RGB(255, 0, 0));
    TextOutA(t.dc, 5, 7, "Cell", 4);
    SIZE sz = t.extent("Cell");
    RECT box = t.changed();
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 5 + sz.cx);
    EXPECT_EQ(box.bottom, 7 + sz.cy);
    // The corner pixel lies outside the letter shapes and shows the plain background colour.
    EXPECT_EQ(t.at(5, 7), RGB(0, 0, 255));
    EXPECT_GT(t.count(RGB(255, 0, 0)), 0) << "fully covered pixels take the text colour";
}

TEST(GdiText, AlignmentMovesTheReferencePoint) {
    struct Case {
        UINT align;
        int dx; // expected cell left relative to x, in multiples of the width (x2)
        bool baseline;
    } cases[] = {
        {TA_LEFT | TA_TOP, 0, false},
        {TA_RIGHT | TA_TOP, -2, false},
        {TA_CENTER | TA_TOP, -1, false},
        {TA_LEFT | TA_BASELINE, 0, true},
    };
    for (const Case& c : cases) {
        TextDC t;
        SetBkMode(t.dc, OPAQUE);
        SetBkColor(t.dc, RGB(0, 0, 255));
        SetTextAlign(t.dc, c.align);
        TextOutA(t.dc, 100, 30, "Align", 5);
        SIZE sz = t.extent("Align");
        RECT box = t.changed();
        // The offset is counted in half widths. For a width of 31, TA_RIGHT gives -2 * 31 / 2 =
        // -31 and TA_CENTER gives -31 / 2 = -15, since integer division drops the fraction towards
        // zero. The cells then start at 69 and 85.
        EXPECT_EQ(box.left, 100 + c.dx * sz.cx / 2) << c.align;
        // With TA_BASELINE the given y is the baseline, so the cell starts one ascent above it.
        EXPECT_EQ(box.top, c.baseline ? 30 - t.metrics().tmAscent : 30) << c.align;
    }
}

TEST(GdiText, UpdateCpAdvancesTheCurrentPosition) {
    TextDC t;
    // In this mode TextOut ignores the coordinates it is given and starts at the current position,
    // so the 0, 0 passed below must have no effect.
    SetTextAlign(t.dc, TA_UPDATECP);
    MoveToEx(t.dc, 10, 0, nullptr);
    TextOutA(t.dc, 0, 0, "ab", 2);
    POINT p;
    GetCurrentPositionEx(t.dc, &p);
    // Drawing starts at the 10 set by MoveToEx and leaves the position at the end of the text.
    EXPECT_EQ(p.x, 10 + t.extent("ab").cx);
}

TEST(GdiText, ExtTextOutOpaqueRectangleAndClipping) {
    TextDC t;
    RECT r{20, 10, 40, 30};
    SetBkColor(t.dc, RGB(0, 200, 0));
    // The text starts at x = 0, left of the rectangle, so glyphs that escaped the clip would widen
    // the changed box. The opaque fill covers the rectangle completely, which makes the box exact
    // on all sides.
    ExtTextOutA(t.dc, 0, 10, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWWWWWWWW", 16, nullptr);
    RECT box = t.changed();
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.bottom, 30);
    // Black is the default text colour, so this shows that the clip left some of the text visible.
    EXPECT_GT(t.count(RGB(0, 0, 0)), 0);
}

TEST(GdiText, FitAndPerCharacterExtents) {
    TextDC t;
    int fit = -1;
    int dx[5] = {};
    SIZE sz;
    // The limit is exactly the width of three letters, which tests the boundary: a prefix equal to
    // the limit still fits.
    int target = t.extent("Hel").cx;
    ASSERT_TRUE(GetTextExtentExPointA(t.dc, "Hello", 5, target, &fit, dx, &sz));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(dx[2], target);
    // The size describes the whole string even when only a part of it fits.
    EXPECT_EQ(sz.cx, t.extent("Hello").cx);
    // The comparison stops at the three characters that fit and relies on nothing in the later
    // entries.
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(dx[i], dx[i - 1]);
    // A limit of -1 means no limit, and the array of extents may be omitted.
    ASSERT_TRUE(GetTextExtentExPointA(t.dc, "Hello", 5, -1, &fit, nullptr, &sz));
    EXPECT_EQ(fit, 5);
}

TEST(GdiText, NarrowStringsAreUtf8AndMatchTheWideEntryPoint) {
    TextDC t;
    // C3 A9 is the UTF-8 form of one letter, so these five bytes must measure like the four wide
    // characters.
    SIZE narrow = t.extent("caf\xC3\xA9");
    SIZE wide{};
    GetTextExtentPoint32W(t.dc, u"caf\u00E9", 4, &wide);
    EXPECT_EQ(narrow.cx, wide.cx);
    EXPECT_EQ(narrow.cy, wide.cy);
    // A lone E9 at the end is not valid UTF-8; it is taken as U+00E9, which gives the same width.
    EXPECT_EQ(t.extent("caf\xE9").cx, wide.cx) << "a stray byte is its Latin-1 letter";
    EXPECT_TRUE(TextOutW(t.dc, 0, 0, u"caf\u00E9", 4));
    EXPECT_GT(t.changed().right, 0);
}

TEST(GdiText, FaceNamesMapToDistinctFamilies) {
    TextDC mono(10, 10, -13, "Courier New");
    // In a fixed-pitch face narrow and wide letters have the same advance, while the proportional
    // face below must tell them apart.
    EXPECT_EQ(mono.extent("iiii").cx, mono.extent("WWWW").cx);
    TextDC sans(10, 10, -13, "MS Sans Serif");
    EXPECT_LT(sans.extent("iiii").cx, sans.extent("WWWW").cx);
    TextDC bold(10, 10, -13, "MS Sans Serif", FW_BOLD);
    EXPECT_GT(bold.extent("Hello world").cx, sans.extent("Hello world").cx);
    char face[LF_FACESIZE];
    // The count is the 13 letters and spaces of the name without its terminator, and the name is
    // the one asked for when the font was created.
    EXPECT_EQ(GetTextFaceA(sans.dc, sizeof face, face), 13);
    EXPECT_STREQ(face, "MS Sans Serif");
}

TEST(GdiText, ManyFontsKeepABoundedCacheAndAFontMadeAgainDrawsTheSame) {
    TextDC first;
    TextOutA(first.dc, 2, 2, "Pellorin", 8);
    // The pixels are copied before the loop, as the reference for the same text drawn after many
    // other fonts have been used.
    const std::vector<COLORREF> before = first.surface.pixels;
    // Three hundred sizes and weights, each drawn once: far more fonts than are kept.
    for (int i = 0; i < 300; ++i) {
        // Sizes run from 6 to 105. Rounds i and i + 100 share size and face, and the weight
        // changes at 150, so the 300 rounds ask for 200 distinct fonts, well above the limit of
        // 64.
        TextDC other(40, 20, -(6 + i % 100), i % 2 ? "Courier New" : "Times New Roman",
                     i < 150 ? FW_NORMAL : FW_BOLD);
        TextOutA(other.dc, 0, 0, "x", 1);
    }
    EXPECT_LE(pl::gdi::CachedFontInstances(), 64u);
    TextDC again;
    TextOutA(again.dc, 2, 2, "Pellorin", 8);
    // Whether the font is still cached or has to be built again, the result must be identical to
    // the pixel.
    EXPECT_EQ(again.surface.pixels, before);
}

TEST(GdiText, UnderlinedFontDrawsALineUnderTheWholeExtent) {
    TextDC t;
    LOGFONTA lf{};
    // The new font starts from the fixture's own description, so the underline is the single
    // difference between the two.
    GetObjectA(t.font, sizeof lf, &lf);
    lf.lfUnderline = 1;
    HFONT under = CreateFontIndirectA(&lf);
    SelectObject(t.dc, under);
    TextOutA(t.dc, 0, 0, "a b", 3);
    SIZE sz = t.extent("a b");
    TEXTMETRICA tm = t.metrics();
    bool found = false;
    // The thickness and exact row of the line are left open: one row between the baseline and the
    // cell's bottom must be black over the full width. The space in "a b" keeps the letters alone
    // from filling such a row.
    for (int y = tm.tmAscent; y < tm.tmHeight && !found; ++y) {
        int run = 0;
        for (int x = 0; x < sz.cx; ++x)
            run += t.at(x, y) == RGB(0, 0, 0);
        found = run == sz.cx;
    }
    EXPECT_TRUE(found);
    // The fixture's font is selected again so that the underlined one can be deleted and the
    // destructor finds the state it expects.
    SelectObject(t.dc, t.font);
    DeleteObject(under);
}

TEST(GdiDrawText, CalcRectMeasuresWithoutPainting) {
    TextDC t;
    // The rectangle is empty but not at the origin, which shows that measuring keeps left and top
    // and moves right and bottom.
    RECT r{10, 10, 10, 10};
    int h = DrawTextA(t.dc, "Measure me", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(h, t.metrics().tmHeight);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10 + t.extent("Measure me").cx);
    EXPECT_EQ(r.bottom, 10 + h);
    // changed() has a right edge of 0 when no pixel differs, so this means nothing was painted.
    EXPECT_EQ(t.changed().right, 0);
    RECT two{0, 0, 100, 0};
    // The carriage return and line feed together make one break, giving two lines and not three.
    EXPECT_EQ(DrawTextA(t.dc, "one\r\ntwo", -1, &two, DT_CALCRECT), 2 * t.metrics().tmHeight);
}

TEST(GdiDrawText, AlignsWithinTheRectangle) {
    struct Case {
        UINT format;
        // A value of -3 stands for right-aligned; other values are the expected coordinate itself.
        int left; // -1: centred
        int top;  // -1: centred, -2: bottom
    } cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, 20, 10},
        {DT_RIGHT | DT_SINGLELINE, -3, 10},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1, -1},
        {DT_BOTTOM | DT_SINGLELINE, 20, -2},
    };
    for (const Case& c : cases) {
        TextDC t;
        SetBkMode(t.dc, OPAQUE);
        SetBkColor(t.dc, RGB(0, 0, 255));
        RECT r{20, 10, 180, 50};
        int h = DrawTextA(t.dc, "Text", -1, &r, c.format);
        SIZE sz = t.extent("Text");
        RECT box = t.changed();
        // The rectangle is 160 wide and 40 high. For text 24 wide, the centred cell starts at 20 +
        // 136 / 2 = 88 and the right-aligned one at 180 - 24 = 156.
        int left = c.left == -1 ? 20 + (160 - sz.cx) / 2 : c.left == -3 ? 180 - sz.cx : c.left;
        int top = c.top == -1 ? 10 + (40 - sz.cy) / 2 : c.top == -2 ? 50 - sz.cy : c.top;
        EXPECT_EQ(box.left, left) << c.format;
        EXPECT_EQ(box.top, top) << c.format;
        EXPECT_EQ(box.right - box.left, sz.cx) << c.format;
        // The result runs from the rectangle's top to the bottom of the text, not just over the
        // text's height: bottom-aligned text gives 40, top-aligned text gives one line height.
        EXPECT_EQ(h, top - 10 + sz.cy) << c.format;
    }
}

TEST(GdiDrawText, MnemonicUnderlinesTheNextCharacterAndHidesTheAmpersand) {
    TextDC with, without;
    RECT r{0, 0, 200, 40};
    DrawTextA(with.dc, "&File", -1, &r, DT_SINGLELINE);
    // The same word without a prefix is the reference, so any differing pixel must come from the
    // underline.
    DrawTextA(without.dc, "File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    int wF = with.extent("F").cx;
    TEXTMETRICA tm = with.metrics();
    // The only difference is the underline: one row below the baseline under the "F".
    RECT diff{1000, 1000, -1, -1};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (with.at(x, y) != without.at(x, y)) {
                // The box starts inside out, so the first differing pixel sets all four sides.
                // Right and bottom are stored one past the pixel, as in other rectangles.
                diff.left = std::min<LONG>(diff.left, x);
                diff.top = std::min<LONG>(diff.top, y);
                diff.right = std::max<LONG>(diff.right, x + 1);
                diff.bottom = std::max<LONG>(diff.bottom, y + 1);
            }
    EXPECT_EQ(diff.left, 0);
    EXPECT_EQ(diff.right, wF);
    EXPECT_GE(diff.top, tm.tmAscent);
    EXPECT_LE(diff.bottom, tm.tmHeight);
    for (int x = 0; x < wF; ++x)
        EXPECT_EQ(with.at(x, diff.top), RGB(0, 0, 0)) << x;

    RECT calc{0, 0, 0, 0};
    // A doubled ampersand shows as a single one and underlines nothing, while DT_NOPREFIX below
    // keeps both characters.
    DrawTextA(with.dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, with.extent("A&B").cx);
    calc = RECT{0, 0, 0, 0};
    DrawTextA(with.dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(calc.right, with.extent("A&&B").cx);

    TextDC hidden;
    // The ampersand is still removed but its underline is left out, so the picture must match the
    // plain word exactly.
    DrawTextA(hidden.dc, "&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_EQ(hidden.surface.pixels, without.surface.pixels);
}

TEST(GdiDrawText, EndEllipsisMakesTheTextFit) {
    TextDC t;
    const char* text = "A caption far too long for its little box";
    RECT r{5, 5, 80, 30};
    // The box is 75 pixels wide, and the test has no meaning unless the text is wider.
    ASSERT_GT(t.extent(text).cx, 75);
    // DT_NOCLIP makes sure that the ink ends inside the box because the text was shortened and not
    // because it was cut off.
    DrawTextA(t.dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT ink = t.changed();
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 80);
    // The unused space must be smaller than one wide letter plus the dots, so cutting off far too
    // much text fails as well.
    EXPECT_GT(ink.right, 80 - t.extent("W...").cx) << "as much text as fits is kept";
    // Without the ellipsis the same call overflows the box.
    TextDC plain;
    DrawTextA(plain.dc, text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(plain.changed().right, 80);
}

TEST(GdiDrawText, ClipsToTheRectangleUnlessNoClip) {
    TextDC t;
    RECT r{0, 0, 30, 40};
    DrawTextA(t.dc, "Clipped clipped clipped", -1, &r, DT_SINGLELINE);
    // The overflow that DT_NOCLIP permits is checked at the end of EndEllipsisMakesTheTextFit.
    EXPECT_LE(t.changed().right, 30);
}

TEST(GdiDrawText, WordBreakWrapsWithinTheWidth) {
    TextDC t(200, 120);
    int lineHeight = t.metrics().tmHeight;
    // The width is measured from the text, with 2 pixels to spare, so the longer pair of words
    // fits on a line whatever the font's exact advances are.
    RECT r{0, 0, t.extent("three four").cx + 2, 0};
    RECT calc = r;
    int h = DrawTextA(t.dc, "one two three four five", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(h, 2 * lineHeight);
    EXPECT_EQ(h % lineHeight, 0);
    EXPECT_LE(calc.right, r.right);
    RECT draw{0, 0, r.right, 120};
    // Drawing and measuring must break the lines at the same places, so both return the same
    // height.
    EXPECT_EQ(DrawTextA(t.dc, "one two three four five", -1, &draw, DT_WORDBREAK), h);
    RECT ink = t.changed();
    EXPECT_LE(ink.right, r.right);
    // Ink below the first line shows that the later lines were painted and not merely counted.
    EXPECT_GT(ink.bottom, lineHeight);
    // A single word wider than the line stays whole on its line.
    RECT narrow{0, 0, 5, 0};
    EXPECT_EQ(DrawTextA(t.dc, "Unbreakable", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), lineHeight);
}

TEST(GdiDrawText, ExpandTabsJumpsToTabStops) {
    TextDC t;
    RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
    DrawTextA(t.dc, "a\tb", -1, &a, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
    DrawTextA(t.dc, "ab", -1, &b, DT_SINGLELINE | DT_CALCRECT);
    // Tab stops lie 8 average character widths apart, counted from the line's start. With an
    // average of 6 the "b" begins at 48, not at 48 plus the width of "a".
    int tab = 8 * t.metrics().tmAveCharWidth;
    EXPECT_EQ(a.right, tab + t.extent("b").cx);
    EXPECT_LT(b.right, a.right);
}
