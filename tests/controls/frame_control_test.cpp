// The glyph painter read back pixel by pixel: triangle rows, the up/down halves at even and odd
// heights, the cross lines, the ellipsis placement, the colour rules and the state bits.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/color_model.h"
#include "draw/frame_control.h"
#include "platform/fw/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/surface_dc.h"
#include "test_palette.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Marks untouched pixels: a test that finds this value at a point, or 40 * 32 = 1280 of them on
// the whole canvas, concludes that nothing was painted there. An expected paint colour equal to it
// would make those checks meaningless.
constexpr COLORREF kBackground = RGB(1, 2, 3);
// Larger than the 16 x 20 or 16 x 21 rectangles painted below, so that pixels just past the right
// and bottom edges exist and can be checked for stray paint.
constexpr int kW = 40, kH = 32;

// Expected colours go through AdjustLumSat, so these tests pin which arguments the painter uses
// and where the result lands. A mistake inside AdjustLumSat itself would change both sides alike
// and go unnoticed here.
COLORREF HotFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 70, -57);
}
COLORREF PressedFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 50, -50);
}
// A fixed value that does not follow the palette. The tables expect it for a pressed flat glyph,
// even when the button is disabled or not hot.
constexpr COLORREF kPressedGlyph = RGB(240, 240, 240);

// A COLORREF keeps red in its low byte, so the digits read blue, green, red: RGB(1, 2, 3) prints
// as 0x030201. The tests also use it to print style bits in failure messages.
std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(c));
    return buf;
}

// A surface filled with kBackground and a framework DC drawing onto it.
struct Canvas {
    // The DC holds the address of this member, so a Canvas has to stay where it was built for as
    // long as its DC lives.
    pl::Surface surface{kW, kH, kBackground};
    CDC dc;

    Canvas() {
        // With the origin at (0, 0) and a clip region covering the whole surface, DC coordinates
        // equal surface coordinates, and paint outside the tested rectangle is not clipped away
        // but shows up in the checks.
        dc.Attach(pl::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, pl::Region(RECT{0, 0, kW, kH})));
    }
    // Runs before the members are destroyed, so the DC goes while its surface still exists. Detach
    // takes the handle out of the CDC first, which leaves its destructor nothing to delete a
    // second time.
    ~Canvas() { ::DeleteDC(dc.Detach()); }
    COLORREF At(int x, int y) const { return surface.row(y)[x]; }
    // Every pixel of this colour.
    Pixels Of(COLORREF c) const {
        // The match is exact and covers the whole surface. Comparing the set with an expected one
        // therefore catches missing pixels, extra pixels and the same colour used elsewhere,
        // whatever order they were painted in.
        Pixels out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (At(x, y) == c) out.insert({x, y});
        return out;
    }
    // Writes the pixel store directly and not through the DC, so the pen, brush and colours
    // selected there play no part.
    void Fill(COLORREF c) { surface.pixels.assign(surface.pixels.size(), c); }
};

// An override of 0 means that the stored style applies; a nonzero one takes its place, except for
// the outside-a-bar bit, which the override tests below examine.
void Paint(Canvas& canvas, DWORD style, RECT rect, DWORD override = 0) {
    CFrameControl fc(style, rect);
    fc.Draw(&canvas.dc, override);
}

// The pixels of a triangle as rows: apex at (x, y), row i spanning x - i .. x + i.
Pixels Triangle(int x, int y, int rows, bool apexDown) {
    // Apex (8, 12), 4 rows, apex down: row 0 is (8, 12) alone and row 3 covers x 5 to 11 at y 9,
    // which makes 1 + 3 + 5 + 7 = 16 pixels. Zero rows give an empty set.
    Pixels out;
    for (int i = 0; i < rows; ++i)
        for (int px = x - i; px <= x + i; ++px)
            out.insert({px, apexDown ? y - i : y + i});
    return out;
}

// A 45-degree line without its end point.
Pixels Diagonal(int x0, int y0, int x1, int y1) {
    // Leaves out the end point because LineTo does. (4, 4) to (10, 10) gives the six pixels (4, 4)
    // to (9, 9). The length is taken from x alone, so both distances must be equal.
    Pixels out;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    for (int k = 0; k < std::abs(x1 - x0); ++k)
        out.insert({x0 + k * sx, y0 + k * sy});
    return out;
}

// Pixels shared by several parts, such as those where the strokes of a cross meet, are kept once,
// which matches what a surface shows after painting them twice.
Pixels Union(std::initializer_list<Pixels> parts) {
    Pixels out;
    for (const Pixels& p : parts)
        out.insert(p.begin(), p.end());
    return out;
}

// Compares the full canvas, including the area outside the painted rectangle, and stops at the
// first difference in row order so that a failure names one pixel and both colours. The ellipsis
// test also uses it the other way round, to prove that a shifted picture differs.
testing::AssertionResult SameSurface(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.At(x, y) != b.At(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << Hex(a.At(x, y)) << " vs "
                       << Hex(b.At(x, y));
    return testing::AssertionSuccess();
}

class FrameControlTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so this object exists before the test body starts
    // and outlives the canvases created in it. The expected colours are its constants.
    DistinctPalette palette;
};

} // namespace

// ---- DrawTriangle -------------------------------------------------------------------------------

TEST_F(FrameControlTest, TriangleRowsGrowAwayFromTheApex) {
    struct Case {
        int x, y, rows;
        bool apexDown;
    };
    // The third case has one row and so consists of the apex alone. The last one grows downwards
    // from (20, 2) to the row at y 4, which spans x 18 to 22.
    const Case cases[] = {
        {10, 10, 4, true}, {10, 10, 4, false}, {5, 3, 1, true}, {20, 2, 3, false}};
    for (const Case& c : cases) {
        Canvas canvas;
        // DrawTriangle takes no colour, so the pen selected in the DC supplies it. The previous
        // pen is kept and selected back before DeleteObject, since a pen must not be deleted while
        // a DC still has it selected.
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
        HGDIOBJ old = ::SelectObject(canvas.dc, pen);
        DrawTriangle(&canvas.dc, c.x, c.y, c.rows, c.apexDown);
        ::SelectObject(canvas.dc, old);
        ::DeleteObject(pen);
        EXPECT_EQ(canvas.Of(RGB(9, 9, 9)), Triangle(c.x, c.y, c.rows, c.apexDown))
            << "apex (" << c.x << ", " << c.y << "), rows " << c.rows << ", down " << c.apexDown;
    }
}

TEST_F(FrameControlTest, TriangleWithoutRowsDrawsNothing) {
    // A negative count must behave like zero and not run the rows backwards. Counting the
    // background over the whole canvas also catches a lone apex pixel.
    for (int rows : {0, -3}) {
        Canvas canvas;
        DrawTriangle(&canvas.dc, 10, 10, rows, true);
        EXPECT_EQ(canvas.Of(kBackground).size(), size_t(kW * kH)) << rows;
    }
}

// ---- arrows -------------------------------------------------------------------------------------

TEST_F(FrameControlTest, ArrowRowsByLookAndState) {
    struct Case {
        const char* name;
        DWORD style;
        COLORREF glyph;
        int apexX, apexY;
        bool down;
    };
    // In 16 x 20 the flat arrows cover rows 9 to 12 in both directions and the classic ones rows 8
    // to 11. Pressing moves a classic arrow right and down by one, from (8, 11) to (9, 12), while
    // a flat arrow stays in place and changes colour only.
    const Case cases[] = {
        {"flat down", FCS_FLAT | FC_ARROWDOWN, DistinctPalette::kBtnText, 8, 12, true},
        {"flat down pressed", FCS_FLAT | FCS_PUSHED | FC_ARROWDOWN, kPressedGlyph, 8, 12, true},
        {"classic down", FC_ARROWDOWN, DistinctPalette::kBtnText, 8, 11, true},
        {"classic down pressed", FCS_PUSHED | FC_ARROWDOWN, DistinctPalette::kBtnText, 9, 12, true},
        {"classic down pressed lower", FCS_PUSHEDLOWER | FC_ARROWDOWN, DistinctPalette::kBtnText, 9,
         12, true},
        {"flat up", FCS_FLAT | FC_ARROWUP, DistinctPalette::kBtnText, 8, 9, false},
        {"classic up", FC_ARROWUP, DistinctPalette::kBtnText, 8, 8, false},
        {"classic up pressed", FCS_PUSHED | FC_ARROWUP, DistinctPalette::kBtnText, 9, 9, false},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, c.style, RECT{0, 0, 16, 20});
        // This also requires that the frame and face around the arrow do not use the glyph colour,
        // because any such pixel would join the set.
        EXPECT_EQ(canvas.Of(c.glyph), Triangle(c.apexX, c.apexY, 4, c.down)) << c.name;
    }
}

TEST_F(FrameControlTest, FlatDownArrowOccupiesRowsNineToTwelve) {
    // Single pixels are named here without the Triangle helper, so an error shared by the helper
    // and the painter cannot hide. The apex row 12 is one pixel wide, the widest row 9 runs from x
    // 5 to 11, and rows 8 and 13 stay free.
    Canvas canvas;
    Paint(canvas, FCS_FLAT | FC_ARROWDOWN, RECT{0, 0, 16, 20});
    const COLORREF t = DistinctPalette::kBtnText;
    EXPECT_EQ(canvas.At(8, 12), t);
    EXPECT_NE(canvas.At(7, 12), t);
    EXPECT_EQ(canvas.At(5, 9), t);
    EXPECT_EQ(canvas.At(11, 9), t);
    EXPECT_NE(canvas.At(4, 9), t);
    EXPECT_NE(canvas.At(12, 9), t);
    EXPECT_NE(canvas.At(8, 8), t);
    EXPECT_NE(canvas.At(8, 13), t);
}

// ---- up/down pair -------------------------------------------------------------------------------

TEST_F(FrameControlTest, FlatUpDownHotHalvesShareTheMiddleRow) {
    // Both heights must give the same upper half and the same triangle positions; only the bottom
    // outline moves, from row 19 to row 20.
    for (int height : {20, 21}) {
        Canvas canvas;
        Paint(canvas, FCS_FLAT | FCS_HOT | FC_UPDOWN, RECT{0, 0, 16, height});
        const COLORREF h = DistinctPalette::kHighlight;
        // Upper (0, 0, 16, 11) and lower (0, 10, 16, height): row 10 is the bottom of one and the
        // top of the other.
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(canvas.At(x, 0), h) << height << " x " << x;
            EXPECT_EQ(canvas.At(x, 10), h) << height << " x " << x;
            EXPECT_EQ(canvas.At(x, height - 1), h) << height << " x " << x;
        }
        // Rows 9 and 11 already show the fill, so the shared outline is a single row thick and not
        // two outlines lying next to each other.
        EXPECT_EQ(canvas.At(1, 9), HotFill());
        EXPECT_EQ(canvas.At(1, 11), HotFill());
        // The right edge of a rectangle is exclusive: x 15 is the last painted column and 16 the
        // first one outside.
        EXPECT_EQ(canvas.At(16, 5), kBackground);
        // The probe reads the hot fill: black triangles, up apex (8, 4), down apex (8, 16).
        EXPECT_EQ(canvas.Of(RGB(0, 0, 0)),
                  Union({Triangle(8, 4, 3, false), Triangle(8, 16, 3, true)}))
            << "height " << height;
    }
}

TEST_F(FrameControlTest, ClassicUpDownButtonsAtEvenAndOddHeight) {
    struct Case {
        int height;
        RECT upper, lower;
        bool middleLine;
        int upApexY, downApexY;
    };
    // Unlike the flat pair, the classic halves do not overlap. Height 20 splits into rows 0 to 9
    // and 10 to 19. Height 21 gives each half ten rows as well and leaves row 10 between them,
    // which is filled with the face colour.
    const Case cases[] = {
        {20, {0, 0, 16, 10}, {0, 10, 16, 20}, false, 3, 16},
        {21, {0, 0, 16, 10}, {0, 11, 16, 21}, true, 3, 16},
    };
    for (const Case& c : cases) {
        // The expected picture is put together from the platform's own push buttons, so the test
        // checks placement and glyphs and does not depend on how a button edge looks.
        Canvas canvas, expected;
        Paint(canvas, FC_UPDOWN, RECT{0, 0, 16, c.height});
        // DrawFrameControl takes a pointer to a non-const rectangle, so the constant table entry
        // has to be copied.
        RECT upper = c.upper, lower = c.lower;
        ::DrawFrameControl(expected.dc, &upper, DFC_BUTTON, DFCS_BUTTONPUSH);
        ::DrawFrameControl(expected.dc, &lower, DFC_BUTTON, DFCS_BUTTONPUSH);
        if (c.middleLine)
            for (int x = 0; x < 16; ++x)
                expected.surface.row(10)[x] = DistinctPalette::kFace;
        // The triangles go in last, over the finished faces. The upper one covers rows 3 to 5 and
        // the lower one rows 14 to 16, at both heights.
        for (auto [x, y] :
             Union({Triangle(8, c.upApexY, 3, false), Triangle(8, c.downApexY, 3, true)}))
            expected.surface.row(y)[x] = DistinctPalette::kBtnText;
        EXPECT_TRUE(SameSurface(canvas, expected)) << "height " << c.height;
    }
}

TEST_F(FrameControlTest, PressedHalfIsPaintedAloneWithItsTriangle) {
    struct Case {
        const char* name;
        DWORD style;
        Pixels glyph;
        COLORREF glyphColour;
        int firstUntouchedRow, lastUntouchedRow; // the half that is skipped
    };
    // The untouched rows follow from the split. The flat upper half includes the shared row 10, so
    // only rows 11 to 19 stay free, while the classic one ends at row 9 and leaves 10 to 19. Both
    // lower halves start at row 10.
    const Case cases[] = {
        // Flat, upper pressed: the up triangle one row lower than classic, the lower half skipped.
        {"flat upper", FCS_FLAT | FCS_HOT | FCS_PUSHED | FC_UPDOWN, Triangle(8, 4, 3, false),
         kPressedGlyph, 11, 19},
        {"flat lower", FCS_FLAT | FCS_HOT | FCS_PUSHEDLOWER | FC_UPDOWN, Triangle(8, 16, 3, true),
         kPressedGlyph, 0, 9},
        // Classic: the pressed triangle moves right and down by one.
        {"classic upper", FCS_PUSHED | FC_UPDOWN, Triangle(9, 4, 3, false),
         DistinctPalette::kBtnText, 10, 19},
        {"classic lower", FCS_PUSHEDLOWER | FC_UPDOWN, Triangle(9, 17, 3, true),
         DistinctPalette::kBtnText, 0, 9},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, c.style, RECT{0, 0, 16, 20});
        EXPECT_EQ(canvas.Of(c.glyphColour), c.glyph) << c.name;
        // ASSERT ends the test at the first painted pixel; with EXPECT, a wrongly painted half
        // could report up to 160 failures.
        for (int y = c.firstUntouchedRow; y <= c.lastUntouchedRow; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(canvas.At(x, y), kBackground) << c.name << " (" << x << ", " << y << ")";
    }
    Canvas flat;
    Paint(flat, FCS_FLAT | FCS_HOT | FCS_PUSHED | FC_UPDOWN, RECT{0, 0, 16, 20});
    EXPECT_EQ(flat.At(1, 1), PressedFill());
    EXPECT_EQ(flat.At(3, 10), DistinctPalette::kHighlight); // the upper rectangle ends at row 10
}

TEST_F(FrameControlTest, UpDownWithBothHalvesPressedDrawsNothing) {
    // The cast gives the list a single element type, which the loop needs to deduce it.
    for (DWORD look : {DWORD(0), FCS_FLAT, FCS_FLAT | FCS_HOT}) {
        Canvas canvas;
        // Either bit alone skips the opposite half, as the test above shows. With both set neither
        // half is left, and not even the outline of the hot flat look may appear.
        Paint(canvas, look | FCS_PUSHED | FCS_PUSHEDLOWER | FC_UPDOWN, RECT{0, 0, 16, 20});
        EXPECT_EQ(canvas.Of(kBackground).size(), size_t(kW * kH)) << Hex(look);
    }
}

// ---- cross --------------------------------------------------------------------------------------

TEST_F(FrameControlTest, CrossLinesByLook) {
    struct Case {
        const char* name;
        DWORD style;
        COLORREF colour;
        Pixels lines;
    };
    // Each stroke is two lines one column apart, which makes it two pixels wide. The classic cross
    // covers rows 4 to 9, since the end point at 10 is not drawn, and the flat one is a row
    // taller, 4 to 10. Pressing moves the classic cross by (1, 1).
    const Case cases[] = {
        {"classic", FC_CROSS, DistinctPalette::kBtnText,
         Union({Diagonal(4, 4, 10, 10), Diagonal(5, 4, 11, 10), Diagonal(9, 4, 3, 10),
                Diagonal(10, 4, 4, 10)})},
        {"classic pressed", FCS_PUSHED | FC_CROSS, DistinctPalette::kBtnText,
         Union({Diagonal(5, 5, 11, 11), Diagonal(6, 5, 12, 11), Diagonal(10, 5, 4, 11),
                Diagonal(11, 5, 5, 11)})},
        {"flat", FCS_FLAT | FC_CROSS, DistinctPalette::kBtnText,
         Union({Diagonal(4, 4, 11, 11), Diagonal(5, 4, 12, 11), Diagonal(10, 4, 3, 11),
                Diagonal(11, 4, 4, 11)})},
        // The probe (x1, y1 + 1) = (4, 5) lies on the hot fill: black.
        {"flat hot", FCS_FLAT | FCS_HOT | FC_CROSS, RGB(0, 0, 0),
         Union({Diagonal(4, 4, 11, 11), Diagonal(5, 4, 12, 11), Diagonal(10, 4, 3, 11),
                Diagonal(11, 4, 4, 11)})},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, c.style, RECT{0, 0, 16, 16});
        EXPECT_EQ(canvas.Of(c.colour), c.lines) << c.name;
    }
}

// ---- ellipsis -----------------------------------------------------------------------------------

TEST_F(FrameControlTest, EllipsisIsBottomAlignedInItsShiftedRectangle) {
    struct Case {
        const char* name;
        DWORD style;
        RECT textRect;
        COLORREF colour;
    };
    // The left edge places the dots horizontally and the bottom edge vertically. The pressed
    // classic text rectangle is the idle one, {1, 0, 16, 20}, with left and bottom one larger, so
    // the dots move right and down by one. The flat rectangle is the same in both states.
    const Case cases[] = {
        {"flat", FCS_FLAT | FC_ELLIPSIS, {2, 0, 16, 20}, DistinctPalette::kBtnText},
        {"flat pressed", FCS_FLAT | FCS_PUSHED | FC_ELLIPSIS, {2, 0, 16, 20}, kPressedGlyph},
        {"classic pressed", FCS_PUSHED | FC_ELLIPSIS, {2, 0, 16, 21}, DistinctPalette::kBtnText},
        {"classic", FC_ELLIPSIS, {1, 0, 16, 20}, DistinctPalette::kBtnText},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, c.style, RECT{0, 0, 16, 20});
        // The same face without a glyph, then the text where it belongs.
        auto expect = [&](RECT r) {
            // On the heap because the DC points at the surface inside its own Canvas. Handing out
            // the pointer keeps the object at one address.
            auto out = std::make_unique<Canvas>();
            // Replaces only the kind, with one that paints no glyph, and keeps the look and state
            // bits. The face beneath the text is thus the one the case paints, and a difference
            // can come only from the dots.
            Paint(*out, (c.style & ~FC_KINDMASK) | 0x03, RECT{0, 0, 16, 20});
            ::SetTextColor(out->dc, c.colour);
            ::SetBkMode(out->dc, TRANSPARENT);
            ::DrawTextA(out->dc, "...", 3, &r, DT_SINGLELINE | DT_BOTTOM);
            return out;
        };
        auto expected = expect(c.textRect);
        EXPECT_TRUE(SameSurface(canvas, *expected)) << c.name;
        // Two pictures without any text would compare equal, so the dots themselves have to be
        // found as well.
        EXPECT_FALSE(canvas.Of(c.colour).empty()) << c.name << ": no dots drawn";
        // Neither one column nor one row off would pass.
        RECT right = c.textRect, lower = c.textRect;
        // Text starts at the left edge by default, so moving that edge by one moves the dots by
        // one column. The bottom edge does the same for rows because of DT_BOTTOM.
        ++right.left;
        ++lower.bottom;
        EXPECT_FALSE(SameSurface(canvas, *expect(right))) << c.name;
        EXPECT_FALSE(SameSurface(canvas, *expect(lower))) << c.name;
    }
}

TEST_F(FrameControlTest, EllipsisRestoresTextColourAndLeavesTransparentMode) {
    Canvas canvas;
    ::SetTextColor(canvas.dc, RGB(7, 8, 9));
    ::SetBkMode(canvas.dc, OPAQUE);
    Paint(canvas, FCS_FLAT | FC_ELLIPSIS, RECT{0, 0, 16, 20});
    // Only the colour is put back. The background mode was OPAQUE before the call and is
    // TRANSPARENT after it, so a caller that needs opaque text has to set the mode again.
    EXPECT_EQ(::GetTextColor(canvas.dc), RGB(7, 8, 9));
    EXPECT_EQ(::GetBkMode(canvas.dc), TRANSPARENT);
}

// ---- colours ------------------------------------------------------------------------------------

TEST_F(FrameControlTest, FlatColourRules) {
    struct Case {
        const char* name;
        DWORD style;
        COLORREF outline, fill, glyph;
    };
    const COLORREF win = DistinctPalette::kWindow, face = DistinctPalette::kFace;
    const COLORREF hl = DistinctPalette::kHighlight;
    // For the glyph, pressed wins over disabled, and disabled over hot. Outline and fill take the
    // hot look only when the button is hot and not disabled, so a pressed button that is not hot
    // keeps the plain face. Without an idle frame, nothing but the glyph is painted unless the hot
    // look applies.
    const Case cases[] = {
        {"idle", 0, win, face, DistinctPalette::kBtnText},
        {"idle outside a bar", FCS_NOTINBAR, DistinctPalette::kShadow, face,
         DistinctPalette::kBtnText},
        {"hot", FCS_HOT, hl, HotFill(), RGB(0, 0, 0)},
        {"hot outside a bar", FCS_HOT | FCS_NOTINBAR, hl, HotFill(), RGB(0, 0, 0)},
        {"hot pressed", FCS_HOT | FCS_PUSHED, hl, PressedFill(), kPressedGlyph},
        {"hot pressed lower", FCS_HOT | FCS_PUSHEDLOWER, hl, PressedFill(), kPressedGlyph},
        {"pressed, not hot", FCS_PUSHED, win, face, kPressedGlyph},
        {"disabled", FCS_DISABLED, win, face, DistinctPalette::kGrayText},
        {"disabled hot", FCS_DISABLED | FCS_HOT, win, face, DistinctPalette::kGrayText},
        {"disabled pressed", FCS_DISABLED | FCS_PUSHED, win, face, kPressedGlyph},
        {"disabled hot pressed", FCS_DISABLED | FCS_HOT | FCS_PUSHED, win, face, kPressedGlyph},
        {"no idle frame, hot", FCS_NOIDLEFRAME | FCS_HOT, hl, HotFill(), RGB(0, 0, 0)},
        {"no idle frame, idle", FCS_NOIDLEFRAME, kBackground, kBackground,
         DistinctPalette::kBtnText},
        {"no idle frame, disabled hot", FCS_NOIDLEFRAME | FCS_DISABLED | FCS_HOT, kBackground,
         kBackground, DistinctPalette::kGrayText},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, FCS_FLAT | FC_ARROWDOWN | c.style, RECT{0, 0, 16, 20});
        // (0, 0) and (15, 19) are opposite corners of the outline; (1, 1) and (14, 18) are the
        // matching corners of the fill. Together they show that the outline is one pixel thick.
        EXPECT_EQ(canvas.At(0, 0), c.outline) << c.name << " outline " << Hex(canvas.At(0, 0));
        EXPECT_EQ(canvas.At(15, 19), c.outline) << c.name;
        EXPECT_EQ(canvas.At(1, 1), c.fill) << c.name << " fill " << Hex(canvas.At(1, 1));
        EXPECT_EQ(canvas.At(14, 18), c.fill) << c.name;
        EXPECT_EQ(canvas.Of(c.glyph), Triangle(8, 12, 4, true)) << c.name;
        EXPECT_EQ(canvas.At(16, 20), kBackground) << c.name;
    }
}

TEST_F(FrameControlTest, ClassicColourRules) {
    struct Case {
        const char* name;
        DWORD style;
        UINT frameState;
        COLORREF glyph;
        int apexX, apexY;
    };
    // Disabling changes the glyph colour alone: the button gets no inactive frame state, and a
    // pressed one still has its arrow moved to (9, 12).
    const Case cases[] = {
        {"idle", 0, DFCS_BUTTONPUSH, DistinctPalette::kBtnText, 8, 11},
        {"hot has no look of its own", FCS_HOT, DFCS_BUTTONPUSH, DistinctPalette::kBtnText, 8, 11},
        {"pressed", FCS_PUSHED, DFCS_BUTTONPUSH | DFCS_PUSHED, DistinctPalette::kBtnText, 9, 12},
        {"disabled: a normal face", FCS_DISABLED, DFCS_BUTTONPUSH, DistinctPalette::kGrayText, 8,
         11},
        {"disabled pressed", FCS_DISABLED | FCS_PUSHED, DFCS_BUTTONPUSH | DFCS_PUSHED,
         DistinctPalette::kGrayText, 9, 12},
    };
    for (const Case& c : cases) {
        Canvas canvas, expected;
        Paint(canvas, FC_ARROWDOWN | c.style, RECT{0, 0, 16, 20});
        RECT r{0, 0, 16, 20};
        ::DrawFrameControl(expected.dc, &r, DFC_BUTTON, c.frameState);
        // Writing the glyph straight into the expected surface leaves the button edge to the
        // platform and the arrow to the Triangle helper, so neither side of the comparison uses
        // the painter under test twice.
        for (auto [x, y] : Triangle(c.apexX, c.apexY, 4, true))
            expected.surface.row(y)[x] = c.glyph;
        EXPECT_TRUE(SameSurface(canvas, expected)) << c.name;
    }
}

// The glyph's colour comes from what the probe point reads back, not from the style.
TEST_F(FrameControlTest, GlyphWithoutFaceIsBlackOnlyOnTheExactHotFill) {
    struct Case {
        COLORREF beneath, glyph;
    };
    // The second colour differs from the hot fill by the lowest bit of red only, so a comparison
    // with any tolerance would wrongly turn the glyph black.
    const Case cases[] = {{HotFill(), RGB(0, 0, 0)},
                          {HotFill() ^ 0x000001, DistinctPalette::kBtnText},
                          {RGB(90, 90, 90), DistinctPalette::kBtnText}};
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.Fill(c.beneath);
        // No idle frame and no hot bit means that no face is painted, so the probe reads the
        // colour the canvas was filled with. The style says idle in all three cases, yet the glyph
        // colour differs.
        Paint(canvas, FCS_FLAT | FCS_NOIDLEFRAME | FC_ARROWDOWN, RECT{0, 0, 16, 20});
        EXPECT_EQ(canvas.Of(c.glyph), Triangle(8, 12, 4, true)) << Hex(c.beneath);
        EXPECT_EQ(canvas.At(0, 0), c.beneath);
        EXPECT_EQ(canvas.At(1, 1), c.beneath);
    }
}

// ---- outside a bar ------------------------------------------------------------------------------

TEST_F(FrameControlTest, ClassicOutsideABarGetsAnEdgeAtTopAndLeft) {
    Canvas canvas, expected;
    Paint(canvas, FCS_NOTINBAR | FC_ARROWDOWN, RECT{0, 0, 16, 20});
    // Stops at x 14 because the top right corner has a colour of its own. The column below runs
    // the full height, and the pixel at (0, 20) shows that it does not go past the rectangle.
    for (int x = 1; x <= 14; ++x)
        EXPECT_EQ(canvas.At(x, 0), DistinctPalette::kFace) << x;
    EXPECT_EQ(canvas.At(15, 0), DistinctPalette::kDkShadow);
    for (int y = 0; y <= 19; ++y)
        EXPECT_EQ(canvas.At(0, y), DistinctPalette::kFace) << y;
    EXPECT_EQ(canvas.At(0, 20), kBackground);
    // The rest is a push button on (1, 1, 16, 20) with the arrow of that rectangle.
    RECT r{1, 1, 16, 20};
    ::DrawFrameControl(expected.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    // The smaller button keeps the apex (8, 11) that the arrow table has for the full rectangle,
    // so the extra edge does not move the arrow.
    for (auto [x, y] : Triangle(8, 11, 4, true))
        expected.surface.row(y)[x] = DistinctPalette::kBtnText;
    // The top line ends before x 15, whose dark corner is set on its own at the end.
    for (int x = 0; x < 15; ++x)
        expected.surface.row(0)[x] = DistinctPalette::kFace;
    for (int y = 0; y < 20; ++y)
        expected.surface.row(y)[0] = DistinctPalette::kFace;
    expected.surface.row(0)[15] = DistinctPalette::kDkShadow;
    EXPECT_TRUE(SameSurface(canvas, expected));
}

TEST_F(FrameControlTest, OutsideABarIsReadFromTheStoredStyleOnly) {
    struct Case {
        const char* name;
        DWORD stored, override;
        COLORREF outline;
    };
    // The outline tells which style was asked: the shadow colour for outside a bar, the window
    // colour for inside. In the second case the override carries the bit and the outline still has
    // to be the inside one.
    const Case cases[] = {
        {"stored bit, override without it", FCS_NOTINBAR | FCS_FLAT | FC_ARROWDOWN, 0x0802,
         DistinctPalette::kShadow},
        {"override bit, stored without it", FCS_FLAT | FC_ARROWDOWN, 0x0A02,
         DistinctPalette::kWindow},
        {"stored bit, no override", FCS_NOTINBAR | FCS_FLAT | FC_ARROWDOWN, 0,
         DistinctPalette::kShadow},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Paint(canvas, c.stored, RECT{0, 0, 16, 20}, c.override);
        EXPECT_EQ(canvas.At(0, 0), c.outline) << c.name;
        EXPECT_EQ(canvas.At(15, 19), c.outline) << c.name;
    }
    // A classic override on a stored flat style outside a bar: the classic edge is drawn.
    Canvas classic;
    // The two styles mix here: the override decides that the look is classic, while the stored
    // style still supplies the outside-a-bar bit.
    Paint(classic, FCS_NOTINBAR | FCS_FLAT | FC_ARROWDOWN, RECT{0, 0, 16, 20}, FC_ARROWDOWN);
    EXPECT_EQ(classic.At(15, 0), DistinctPalette::kDkShadow);
    EXPECT_EQ(classic.At(0, 0), DistinctPalette::kFace);
    // ... and the reverse: the override's bit alone draws no edge; the button fills the rectangle.
    Canvas noEdge, expected;
    Paint(noEdge, FC_ARROWDOWN, RECT{0, 0, 16, 20}, FCS_NOTINBAR | FC_ARROWDOWN);
    RECT r{0, 0, 16, 20};
    ::DrawFrameControl(expected.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    for (auto [x, y] : Triangle(8, 11, 4, true))
        expected.surface.row(y)[x] = DistinctPalette::kBtnText;
    EXPECT_TRUE(SameSurface(noEdge, expected));
}

TEST_F(FrameControlTest, OverrideReplacesTheRestOfTheStyle) {
    Canvas canvas;
    // Kind and state both come from the override. The stored down arrow becomes an up arrow with
    // its apex at (8, 9), and the hot bit brings the hot fill, which in turn makes the glyph
    // black.
    Paint(canvas, FCS_FLAT | FC_ARROWDOWN, RECT{0, 0, 16, 20}, FCS_FLAT | FCS_HOT | FC_ARROWUP);
    EXPECT_EQ(canvas.At(1, 1), HotFill());
    EXPECT_EQ(canvas.Of(RGB(0, 0, 0)), Triangle(8, 9, 4, false));
}

// ---- kinds without a glyph ----------------------------------------------------------------------

TEST_F(FrameControlTest, KindsWithoutAGlyphPaintTheFaceAlone) {
    for (DWORD kind : {0u, 3u, 4u, 6u, 9u, 255u}) {
        Canvas flat;
        Paint(flat, FCS_FLAT | kind, RECT{0, 0, 16, 20});
        // 2 * 16 + 2 * 18 = 68 outline pixels and 14 * 18 = 252 fill pixels add up to 320 = 16 *
        // 20, so there is no room for a single glyph pixel.
        EXPECT_EQ(flat.Of(DistinctPalette::kWindow).size(), size_t(2 * 16 + 2 * 18)) << kind;
        EXPECT_EQ(flat.Of(DistinctPalette::kFace).size(), size_t(14 * 18)) << kind;

        Canvas classic, expected;
        Paint(classic, kind, RECT{0, 0, 16, 20});
        RECT r{0, 0, 16, 20};
        ::DrawFrameControl(expected.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        EXPECT_TRUE(SameSurface(classic, expected)) << kind;
    }
}

// ---- the context is left as found ---------------------------------------------------------------

TEST_F(FrameControlTest, PenAndBrushAreSelectedBackForEveryKind) {
    // One style for each painting path: a single arrow, the flat pair, the cross, the text and the
    // extra edge outside a bar.
    for (DWORD style : {FC_ARROWDOWN, FCS_FLAT | FCS_HOT | FC_UPDOWN, FCS_FLAT | FC_CROSS,
                        FC_ELLIPSIS, FCS_NOTINBAR | FC_ARROWUP}) {
        Canvas canvas;
        // Objects made for this test have handles of their own, so a painter that selected some
        // stock pen or brush at the end would be noticed.
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(5, 5, 5));
        HBRUSH brush = ::CreateSolidBrush(RGB(6, 6, 6));
        // The earlier objects are kept so that the test can select its own out of the DC before
        // deleting them.
        HGDIOBJ oldPen = ::SelectObject(canvas.dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(canvas.dc, brush);
        Paint(canvas, style, RECT{0, 0, 16, 20});
        EXPECT_EQ(::GetCurrentObject(canvas.dc, OBJ_PEN), pen) << Hex(style);
        EXPECT_EQ(::GetCurrentObject(canvas.dc, OBJ_BRUSH), brush) << Hex(style);
        ::SelectObject(canvas.dc, oldPen);
        ::SelectObject(canvas.dc, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}
