// CDC on a surface: selecting objects and the wrappers it hands back, fills and frames read
// back pixel by pixel, clipping, block transfers and coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/fw/dc.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/gdi/surface_dc.h"

namespace {

// Three different channel values, unlike any colour the tests draw, so an untouched pixel can be
// told from a painted one.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// Makes failure messages readable. A COLORREF keeps red in its low byte, so RGB(1, 2, 3) prints as
// 0x030201.
std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(c));
    return buf;
}

class CDCTest : public testing::Test {
protected:
    void SetUp() override {
        m_surface.resize(64, 48, kBackground);
        // The context starts at the surface's corner and may draw on all of it, so logical and
        // surface coordinates agree until a test moves an origin.
        ASSERT_TRUE(m_dc.Attach(
            pl::gdi::CreateSurfaceDC(&m_surface, POINT{0, 0}, pl::Region(RECT{0, 0, 64, 48}))));
    }
    // Reads the surface itself, not the context, so clipping and origins cannot affect what a
    // check sees. The coordinates are the surface's own.
    std::string At(int x, int y) const { return Hex(m_surface.row(y)[x]); }

    // Declared before the context that draws on it, so it is destroyed after that context.
    pl::Surface m_surface;
    CDC m_dc;
};

TEST_F(CDCTest, SelectObjectHandsBackTheWrapperOfThePreviousObject) {
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    // No test object was selected yet, so the returned wrapper stands for the stock pen a new
    // context starts with.
    CPen* original = m_dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);
    EXPECT_EQ(m_dc.GetCurrentPen(), &blue);
    // The pens are locals while the context belongs to the fixture, so they have to be out of it
    // before they are destroyed.
    EXPECT_EQ(m_dc.SelectObject(original), &blue);

    CBrush brush(RGB(0, 255, 0));
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    ASSERT_NE(oldBrush, nullptr);
    CGdiObject* previous = m_dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(previous, &brush);
    EXPECT_EQ(m_dc.GetCurrentBrush()->m_hObject, GetStockObject(NULL_BRUSH));
    m_dc.SelectObject(oldBrush);
}

TEST_F(CDCTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
    CBrush brush(RGB(0, 200, 0));
    CPen* oldPen = m_dc.SelectObject(&pen);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    // The right and bottom edges are exclusive: the outline runs from (2, 2) to (7, 5), and column
    // 8 stays untouched.
    m_dc.Rectangle(CRect(2, 2, 8, 6));
    m_dc.MoveTo(10, 10);
    // MoveTo returns the position it leaves, here the point set by the line before.
    const CPoint from = m_dc.MoveTo(10, 11);
    // The end point is not drawn, so the line covers x 10 to 14.
    m_dc.LineTo(15, 11);
    m_dc.SelectObject(oldBrush);
    m_dc.SelectObject(oldPen);
    EXPECT_EQ(from, CPoint(10, 10));
    EXPECT_EQ(At(2, 2), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(At(7, 5), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(At(8, 5), Hex(kBackground));
    EXPECT_EQ(At(3, 3), Hex(RGB(0, 200, 0)));
    EXPECT_EQ(At(10, 11), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(At(14, 11), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(At(15, 11), Hex(kBackground));
}

TEST_F(CDCTest, FillSolidRectLeavesItsColourAsTheBackgroundColour) {
    // A colour other than the fill's, so the check below shows that FillSolidRect changed it.
    m_dc.SetBkColor(RGB(9, 9, 9));
    m_dc.FillSolidRect(4, 4, 3, 2, RGB(30, 40, 50));
    EXPECT_EQ(Hex(m_dc.GetBkColor()), Hex(RGB(30, 40, 50)));
    EXPECT_EQ(At(4, 4), Hex(RGB(30, 40, 50)));
    EXPECT_EQ(At(6, 5), Hex(RGB(30, 40, 50)));
    EXPECT_EQ(At(7, 5), Hex(kBackground));
    EXPECT_EQ(At(6, 6), Hex(kBackground));
    m_dc.FillSolidRect(CRect(0, 0, 1, 1), RGB(60, 70, 80));
    EXPECT_EQ(At(0, 0), Hex(RGB(60, 70, 80)));
    EXPECT_EQ(Hex(m_dc.GetBkColor()), Hex(RGB(60, 70, 80)));
}

TEST_F(CDCTest, Draw3dRectGivesTheFarCornersToTheSecondColour) {
    const COLORREF tl = RGB(255, 255, 255);
    const COLORREF br = RGB(128, 128, 128);
    // The rectangle covers x 10 to 19 and y 10 to 15. The top row and left column each meet a side
    // of the second colour, and that colour owns the shared corners (19, 10) and (10, 15).
    m_dc.Draw3dRect(CRect(10, 10, 20, 16), tl, br);
    const struct {
        int x, y;
        COLORREF colour;
    } cases[] = {
        {10, 10, tl},          {18, 10, tl}, {19, 10, br}, // top row ends one short
        {10, 14, tl},          {10, 15, br},               // left column ends one short
        {19, 15, br},          {15, 15, br}, {19, 12, br}, // right column and bottom row
        {15, 12, kBackground},                             // the inside is left alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), Hex(c.colour)) << c.x << ", " << c.y;
}

TEST_F(CDCTest, PixelsClipBoxAndExclusion) {
    EXPECT_EQ(m_dc.SetPixel(3, 4, RGB(5, 6, 7)), RGB(5, 6, 7));
    EXPECT_EQ(Hex(m_dc.GetPixel(CPoint(3, 4))), Hex(RGB(5, 6, 7)));
    m_dc.IntersectClipRect(CRect(10, 5, 40, 25));
    // The strip spans the full width of the clip and takes y 5 to 9, so what remains is still one
    // rectangle and the clip box starts at y 10.
    m_dc.ExcludeClipRect(10, 5, 40, 10);
    CRect box;
    EXPECT_NE(m_dc.GetClipBox(&box), ERROR);
    EXPECT_EQ(box, CRect(10, 10, 40, 25));
    m_dc.SetPixel(20, 7, RGB(9, 9, 9));
    EXPECT_EQ(At(20, 7), Hex(kBackground));
    EXPECT_FALSE(m_dc.PtVisible(20, 7));
    EXPECT_TRUE(m_dc.PtVisible(20, 12));
    // A null region drops the clipping set above and brings back the whole surface.
    m_dc.SelectClipRgn(nullptr);
    m_dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 64, 48));
}

TEST_F(CDCTest, MemoryContextAndBitBlt) {
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&m_dc));
    CBitmap bitmap;
    // Made from the surface's context and not from the memory one: a new memory context holds a
    // monochrome bitmap, and one compatible with it would lose the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&m_dc, 8, 8));
    CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    CBrush brush(RGB(100, 110, 120));
    memory.FillRect(CRect(0, 0, 8, 8), &brush);
    memory.SetPixel(1, 1, RGB(1, 1, 1));
    // The copy starts at source (1, 1), so the marked pixel lands on (20, 20), and the 4 by 4
    // block ends at (23, 23).
    EXPECT_TRUE(m_dc.BitBlt(20, 20, 4, 4, &memory, 1, 1, SRCCOPY));
    EXPECT_EQ(At(20, 20), Hex(RGB(1, 1, 1)));
    EXPECT_EQ(At(23, 23), Hex(RGB(100, 110, 120)));
    EXPECT_EQ(At(24, 24), Hex(kBackground));
    memory.SelectObject(old);
    // Kept because DeleteDC clears the wrapper's handle. GetObjectType gives 0 for a handle that
    // no longer exists.
    HDC hMemory = memory.m_hDC;
    EXPECT_TRUE(memory.DeleteDC());
    EXPECT_EQ(memory.m_hDC, nullptr);
    EXPECT_EQ(GetObjectType(hMemory), 0u);
}

TEST_F(CDCTest, AnAttachedContextIsDeletedWithItsWrapper) {
    HDC h = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        h = dc.m_hDC;
        // A handle that already has a wrapper gives back that very object, not a temporary one.
        EXPECT_EQ(CDC::FromHandle(h), &dc);
        EXPECT_EQ(dc.GetSafeHdc(), h);
    }
    EXPECT_EQ(GetObjectType(h), 0u);

    HDC loose = CreateCompatibleDC(nullptr);
    // This handle was made without a wrapper, so FromHandle supplies a temporary, and the same one
    // when asked again. It must not be used after DeleteTempMap, and the context remains the
    // test's to delete.
    CDC* temp = CDC::FromHandle(loose);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hDC, loose);
    EXPECT_EQ(temp->m_hAttribDC, loose);
    EXPECT_EQ(CDC::FromHandle(loose), temp);
    CDC::DeleteTempMap();
    EXPECT_NE(GetObjectType(loose), 0u); // the temporary did not delete the context
    DeleteDC(loose);
}

TEST_F(CDCTest, OriginsMoveLogicalCoordinates) {
    EXPECT_EQ(m_dc.SetViewportOrg(10, 5), CPoint(0, 0));
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(10, 5));
    EXPECT_EQ(m_dc.SetWindowOrg(CPoint(2, 1)), CPoint(0, 0));
    CPoint pt(0, 0);
    // Device is logical minus window origin plus viewport origin: x is 0 - 2 + 10 = 8 and y is 0 -
    // 1 + 5 = 4.
    m_dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(8, 4));
    m_dc.DPtoLP(&pt);
    EXPECT_EQ(pt, CPoint(0, 0));
    CRect r(2, 1, 4, 3);
    m_dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(10, 5, 12, 7));
    CSize size(3, 4);
    m_dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(3, 4)); // origins do not move an extent
    // Drawing goes through the same mapping: logical (2, 1) is the window origin and so falls on
    // the viewport origin (10, 5).
    m_dc.SetPixel(2, 1, RGB(77, 77, 77));
    EXPECT_EQ(At(10, 5), Hex(RGB(77, 77, 77)));

    const int saved = m_dc.SaveDC();
    EXPECT_NE(saved, 0);
    // Both origins are changed after the save, so the checks below show that RestoreDC brings each
    // of them back.
    m_dc.SetViewportOrg(0, 0);
    m_dc.SetWindowOrg(0, 0);
    EXPECT_TRUE(m_dc.RestoreDC(saved));
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(10, 5));
    EXPECT_EQ(m_dc.GetWindowOrg(), CPoint(2, 1));
}

TEST_F(CDCTest, AttributesReturnTheirPreviousValues) {
    // Each attribute is first set to a known value, so the test does not depend on the defaults of
    // a new context.
    m_dc.SetTextColor(RGB(1, 1, 1));
    EXPECT_EQ(m_dc.SetTextColor(RGB(2, 2, 2)), RGB(1, 1, 1));
    EXPECT_EQ(m_dc.GetTextColor(), RGB(2, 2, 2));
    m_dc.SetBkMode(OPAQUE);
    EXPECT_EQ(m_dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
    m_dc.SetROP2(R2_COPYPEN);
    EXPECT_EQ(m_dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(m_dc.GetROP2(), R2_XORPEN);
}

TEST_F(CDCTest, TextFormsAgreeAndMeasureWithTheSelectedFont) {
    CFont font;
    // The size is in tenths of a point, so this is a 10-point font.
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    CFont* old = m_dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    TEXTMETRIC tm{};
    ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmHeight, 0);

    const CString text("Flat look");
    const CSize extent = m_dc.GetTextExtent(text);
    EXPECT_EQ(extent, m_dc.GetTextExtent("Flat look", 9));
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_EQ(m_dc.GetTextExtent("", 0).cx, 0);

    CRect a(0, 0, 0, 0), b(0, 0, 0, 0);
    // DT_CALCRECT measures into the rectangle and draws nothing, so the surface is still blank for
    // the pixel check below. The -1 in the next call takes the length from the terminator.
    const int ha = m_dc.DrawText(text, &a, DT_SINGLELINE | DT_CALCRECT);
    const int hb = m_dc.DrawText("Flat look", -1, &b, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(ha, hb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Width(), extent.cx);

    CString face;
    EXPECT_GT(m_dc.GetTextFace(face), 0);
    EXPECT_FALSE(face.IsEmpty());
    // Drawing text changes pixels inside its extent only.
    m_dc.SetTextColor(RGB(0, 0, 0));
    // In opaque mode the text's background would be filled too, and pixels would change even if no
    // glyph were drawn.
    m_dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(m_dc.TextOut(2, 2, text));
    // Without this the loop would also pass on a surface where nothing was drawn.
    bool inked = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 2 && x < 2 + extent.cx && y >= 2 && y < 2 + extent.cy;
            if (m_surface.row(y)[x] != kBackground) {
                EXPECT_TRUE(inside) << x << ", " << y;
                inked = true;
            }
        }
    EXPECT_TRUE(inked);
    // Besides checking the returned wrapper, this takes the local font out of the fixture's
    // context before it is destroyed.
    EXPECT_EQ(m_dc.SelectObject(old), &font);
}

} // namespace
