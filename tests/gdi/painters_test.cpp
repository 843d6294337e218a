// The classic painters: edges, frame controls and the focus rectangle.
#include "platform/win/styles.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

TEST(GdiPainters, FocusRectTwiceRestoresThePicture) {
    SurfaceDC s(20, 20);
    // The colours vary with position, so the later comparisons check restoration over varied
    // content and not over one flat colour.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            s.surface.row(y)[x] = RGB(x * 10, y * 10, (x * y) & 0xFF);
    // The copy is row by row, 20 pixels wide, so pixel (x, y) is at y * 20 + x; (2, 3) is entry
    // 62.
    std::vector<COLORREF> before = s.surface.pixels;
    RECT r{2, 3, 15, 12};
    ASSERT_TRUE(DrawFocusRect(s.dc, &r));
    EXPECT_NE(s.surface.pixels, before);
    // Dotted: along the top edge every other pixel is inverted.
    EXPECT_NE(s.at(2, 3), before[3 * 20 + 2]);
    EXPECT_EQ(s.at(3, 3), before[3 * 20 + 3]);
    EXPECT_EQ(s.at(6, 6), before[6 * 20 + 6]) << "the inside stays";
    // The rectangle is drawn by inverting pixels, so the same call with the same rectangle undoes
    // it. A caller must erase it before moving it or painting under it.
    DrawFocusRect(s.dc, &r);
    EXPECT_EQ(s.surface.pixels, before);
}

// An edge is two one-pixel rings. Each case gives the colour index for the top-left and
// bottom-right halves of the outer ring, then of the inner one.
TEST(GdiPainters, RaisedAndSunkenEdgesUseTheThreeDColours) {
    struct Case {
        UINT edge;
        int outerTL, outerBR, innerTL, innerBR;
    } cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW},
        {EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW},
        {EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Case& c : cases) {
        SurfaceDC s(20, 20, RGB(1, 2, 3));
        // Right and bottom are exclusive, so the outer ring lies on columns 2 and 11 and rows 2
        // and 9, and the inner ring one pixel further in. Column 12 must keep the background.
        RECT r{2, 2, 12, 10};
        // BF_MIDDLE fills the inside with the face colour. BF_ADJUST writes the remaining interior
        // back to r, two pixels in on each side: {2, 2, 12, 10} becomes {4, 4, 10, 8}. That is why
        // r is declared anew for each case.
        ASSERT_TRUE(DrawEdge(s.dc, &r, c.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
        EXPECT_EQ(s.at(5, 2), GetSysColor(c.outerTL)) << c.edge;
        EXPECT_EQ(s.at(2, 5), GetSysColor(c.outerTL)) << c.edge;
        EXPECT_EQ(s.at(5, 9), GetSysColor(c.outerBR)) << c.edge;
        EXPECT_EQ(s.at(11, 5), GetSysColor(c.outerBR)) << c.edge;
        // The top-right pixel lies on both the top line and the right line; the right line's
        // colour wins.
        EXPECT_EQ(s.at(11, 2), GetSysColor(c.outerBR)) << "far corners belong to the dark side";
        EXPECT_EQ(s.at(5, 3), GetSysColor(c.innerTL)) << c.edge;
        EXPECT_EQ(s.at(5, 8), GetSysColor(c.innerBR)) << c.edge;
        EXPECT_EQ(s.at(5, 5), GetSysColor(COLOR_3DFACE)) << c.edge;
        EXPECT_EQ(s.at(12, 5), RGB(1, 2, 3)) << c.edge;
        EXPECT_EQ(r.left, 4);
        EXPECT_EQ(r.top, 4);
        EXPECT_EQ(r.right, 10);
        EXPECT_EQ(r.bottom, 8);
    }
}

TEST(GdiPainters, PartialEdgesTouchOnlyTheirSides) {
    SurfaceDC s(10, 10, RGB(1, 2, 3));
    RECT r{0, 0, 10, 10};
    // A single outer border is one pixel thick and only the bottom is asked for, so the adjustment
    // takes bottom from 10 to 9 and leaves top at 0.
    DrawEdge(s.dc, &r, BDR_SUNKENOUTER, BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(s.at(5, 9), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(s.at(5, 0), RGB(1, 2, 3));
    EXPECT_EQ(s.at(0, 5), RGB(1, 2, 3));
    EXPECT_EQ(r.bottom, 9);
    EXPECT_EQ(r.top, 0);
}

TEST(GdiPainters, PushButtonFaceAndPressedLook) {
    SurfaceDC up(20, 20, RGB(1, 2, 3)), down(20, 20, RGB(1, 2, 3));
    RECT r{0, 0, 16, 14};
    ASSERT_TRUE(DrawFrameControl(up.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    ASSERT_TRUE(DrawFrameControl(down.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(up.at(8, 7), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(down.at(8, 7), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(up.at(8, 0), GetSysColor(COLOR_3DHILIGHT));
    // Column 15 is the last one inside a 16-wide button; column 16 and row 14 are the first pixels
    // outside and stay untouched.
    EXPECT_EQ(up.at(15, 7), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.at(16, 7), RGB(1, 2, 3));
    EXPECT_EQ(up.at(8, 14), RGB(1, 2, 3));
    // Pressing takes the highlight off the top edge, while the face colour in the middle stays the
    // same.
    EXPECT_NE(down.at(8, 0), GetSysColor(COLOR_3DHILIGHT));
    // The call with DFCS_ADJUSTRECT writes to its rectangle, so it gets a copy. The border is two
    // pixels thick: left goes from 0 to 2 and bottom from 14 to 12.
    RECT adjust = r;
    DrawFrameControl(up.dc, &adjust, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(adjust.left, 2);
    EXPECT_EQ(adjust.bottom, 12);
}

TEST(GdiPainters, CheckBoxAndRadioShowTheirState) {
    for (UINT kind : {UINT(DFCS_BUTTONCHECK), UINT(DFCS_BUTTONRADIO)}) {
        SurfaceDC off(13, 13, RGB(1, 2, 3)), on(13, 13, RGB(1, 2, 3));
        RECT r{0, 0, 13, 13};
        DrawFrameControl(off.dc, &r, DFC_BUTTON, kind);
        DrawFrameControl(on.dc, &r, DFC_BUTTON, kind | DFCS_CHECKED);
        // The window text colour appears only with the check or dot, so counting it tells the two
        // states apart. The lower bounds leave the exact shape of the mark open.
        EXPECT_EQ(off.count(GetSysColor(COLOR_WINDOWTEXT)), 0) << kind;
        EXPECT_GT(on.count(GetSysColor(COLOR_WINDOWTEXT)), 3) << kind;
        EXPECT_GT(off.count(GetSysColor(COLOR_WINDOW)), 20) << kind;
    }
}

TEST(GdiPainters, ArrowsAndCaptionGlyphsAreCentredInTheButtonText) {
    const UINT arrows[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT,
                           DFCS_SCROLLCOMBOBOX};
    for (UINT a : arrows) {
        SurfaceDC s(16, 16);
        RECT r{0, 0, 16, 16};
        DrawFrameControl(s.dc, &r, DFC_SCROLL, a);
        pl::Surface& px = s.surface;
        // The box starts inside out, so the first matching pixel sets all four sides. If nothing
        // matches, left stays at 16 and right at 0, and the assertion after the loop stops the
        // test.
        RECT ink{16, 16, 0, 0};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (px.row(y)[x] == GetSysColor(COLOR_BTNTEXT)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    // Adding 1 makes right and bottom exclusive, so width and height are plain
                    // differences.
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        ASSERT_LT(ink.left, ink.right) << a;
        // Limits of 3 and 13 in a 16-pixel square leave at least three free pixels on every side.
        EXPECT_GE(ink.left, 3) << a;
        EXPECT_LE(ink.right, 13) << a;
        EXPECT_GE(ink.top, 3) << a;
        EXPECT_LE(ink.bottom, 13) << a;
        int w = ink.right - ink.left, h = ink.bottom - ink.top;
        // Arrows may lie along either axis, so the longer side is compared with 7 and the shorter
        // with 4, whichever is the width.
        EXPECT_EQ(std::max(w, h), 7) << a;
        EXPECT_EQ(std::min(w, h), 4) << a;
    }
    for (UINT c : {UINT(DFCS_CAPTIONCLOSE), UINT(DFCS_CAPTIONMIN), UINT(DFCS_CAPTIONMAX),
                   UINT(DFCS_CAPTIONRESTORE)}) {
        SurfaceDC s(16, 14);
        RECT r{0, 0, 16, 14};
        DrawFrameControl(s.dc, &r, DFC_CAPTION, c);
        EXPECT_GT(s.count(GetSysColor(COLOR_BTNTEXT)), 4) << c;
        SurfaceDC grey(16, 14);
        DrawFrameControl(grey.dc, &r, DFC_CAPTION, c | DFCS_INACTIVE);
        // An inactive caption button draws its glyph in the grey text colour and must leave no
        // pixel in the normal one.
        EXPECT_EQ(grey.count(GetSysColor(COLOR_BTNTEXT)), 0) << c;
        EXPECT_GT(grey.count(GetSysColor(COLOR_GRAYTEXT)), 0) << c;
    }
}

TEST(GdiPainters, MenuGlyphsAreBlackOnWhite) {
    SurfaceDC s(16, 16, RGB(1, 2, 3));
    RECT r{0, 0, 16, 16};
    DrawFrameControl(s.dc, &r, DFC_MENU, DFCS_MENUCHECK);
    // The bitmap has 16 * 16 = 256 pixels. A sum of 256 means the starting colour is gone and no
    // intermediate shade was drawn.
    EXPECT_EQ(s.count(RGB(0, 0, 0)) + s.count(RGB(255, 255, 255)), 256);
    EXPECT_GT(s.count(RGB(0, 0, 0)), 10);
}
