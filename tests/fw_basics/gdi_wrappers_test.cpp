// The drawing-object wrappers: ownership, handle maps with temporary objects, and what the
// typed wrappers create.
#include <gtest/gtest.h>

#include "platform/fw/afx_state.h"
#include "platform/fw/dc.h"

namespace {

// Checks who deletes a drawing object by asking GetObjectType about the raw handle once the
// wrapper is gone; zero means the object no longer exists. A wrapper deletes what it created or
// attached unless it was detached first, while temporary wrappers and wrappers of stock objects
// leave the object alive. The later tests read descriptions back from pens, brushes, bitmaps and
// fonts, and combine regions.
TEST(CGdiObjectTest, TheWrapperOwnsWhatItCreatesOrAttaches) {
    HGDIOBJ h = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        h = pen.m_hObject;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(pen.GetSafeHandle(), h);
        EXPECT_EQ(GetObjectType(h), DWORD(OBJ_PEN));
    }
    EXPECT_EQ(GetObjectType(h), 0u);

    HGDIOBJ raw = CreateSolidBrush(RGB(1, 2, 3));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(raw));
        EXPECT_EQ(brush.Detach(), raw); // ownership handed back: survives the wrapper
    }
    EXPECT_EQ(GetObjectType(raw), DWORD(OBJ_BRUSH));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(raw));
        EXPECT_TRUE(brush.DeleteObject());
        EXPECT_EQ(brush.m_hObject, nullptr);
        // The first call cleared the handle, so a second one has nothing to delete and reports
        // failure.
        EXPECT_FALSE(brush.DeleteObject());
    }
    EXPECT_EQ(GetObjectType(raw), 0u);
    CGdiObject empty;
    EXPECT_FALSE(empty.Attach(nullptr));
}

TEST(CGdiObjectTest, FromHandleFindsTheOwnerOrMakesATemporary) {
    CPen owner(PS_SOLID, 1, RGB(0, 0, 255));
    // A handle with a living owner leads back to that same wrapper, through the typed and the
    // untyped lookup alike.
    EXPECT_EQ(CPen::FromHandle(owner), &owner);
    EXPECT_EQ(CGdiObject::FromHandle(owner.m_hObject), &owner);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);

    HPEN loose = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    CPen* temp = CPen::FromHandle(loose);
    ASSERT_NE(temp, nullptr);
    EXPECT_NE(temp, &owner);
    EXPECT_TRUE(temp->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(CPen::FromHandle(loose), temp); // the same temporary until idle time
    CGdiObject::DeleteTempMap();
    // Deleting the temporary wrapper leaves the object it stood for.
    EXPECT_EQ(GetObjectType(loose), DWORD(OBJ_PEN));
    // No wrapper owns this pen, so the test has to delete it itself.
    DeleteObject(loose);

    // Detaching takes the object out of the map.
    HGDIOBJ h = owner.Detach();
    EXPECT_NE(CGdiObject::FromHandle(h), &owner);
    // The lookup above made a temporary wrapper for h. It is dropped before the handle is deleted,
    // so that no map entry outlives the object.
    AfxDeleteTempMaps();
    DeleteObject(h);
}

TEST(CGdiObjectTest, LogicalDescriptions) {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(10, 20, 30)));
    LOGPEN lp{};
    // The return value is the number of bytes filled in.
    EXPECT_EQ(pen.GetLogPen(&lp), int(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));

    CBrush brush(RGB(40, 50, 60));
    LOGBRUSH lb{};
    EXPECT_GT(brush.GetLogBrush(&lb), 0);
    EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(40, 50, 60));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 8, 1, 1, nullptr));
    BITMAP bm{};
    EXPECT_GT(bitmap.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 8);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    CGdiObject stock;
    ASSERT_TRUE(stock.CreateStockObject(NULL_BRUSH));
    EXPECT_EQ(stock.GetObjectType(), UINT(OBJ_BRUSH));
}

TEST(CGdiObjectTest, StockObjectsSurviveTheirWrappers) {
    const HGDIOBJ stock = GetStockObject(BLACK_PEN);
    {
        CGdiObject wrapper;
        ASSERT_TRUE(wrapper.CreateStockObject(BLACK_PEN));
    }
    EXPECT_EQ(GetObjectType(stock), DWORD(OBJ_PEN));
}

TEST(CRgnTest, CombineAndQuery) {
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(20, 0, 30, 10));
    // CombineRgn stores its result in a region that already exists, so even an empty one must be
    // created first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(both.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    // The bounding box spans the gap from 10 to 20, which does not belong to the region, as the
    // point (15, 5) shows.
    EXPECT_EQ(box.right, 30);
    EXPECT_TRUE(both.PtInRegion(25, 5));
    EXPECT_FALSE(both.PtInRegion(15, 5));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), NULLREGION);
    EXPECT_EQ(both.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(&a));
    // The copied square now covers x from 5 to 15, so (2, 2) falls outside and the probe at 12 to
    // 14 falls inside.
    EXPECT_EQ(both.OffsetRgn(5, 0), SIMPLEREGION);
    EXPECT_FALSE(both.PtInRegion(2, 2));
    const RECT probe{12, 2, 14, 4};
    EXPECT_TRUE(both.RectInRegion(&probe));
}

TEST(CFontTest, PointFontsAreSizedForTheScreen) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "MS Sans Serif"));
    LOGFONT lf{};
    ASSERT_GT(font.GetLogFont(&lf), 0);
    HDC screen = CreateCompatibleDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    // Sizes are in tenths of a point, 720 to the inch, and adding 360 rounds to the nearest pixel.
    // At 96 dpi this is 9000 / 720, cut to 12, so the height is -12. The minus sign asks for
    // character height rather than cell height.
    EXPECT_EQ(lf.lfHeight, -((90 * dpi + 360) / 720));
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");

    CFont direct;
    ASSERT_TRUE(
        direct.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    ASSERT_GT(direct.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

} // namespace
