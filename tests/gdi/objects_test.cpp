// Object table: handles, stock objects, selection and deletion rules, GetObject.
#include <vector>

#include "platform/win/styles.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

TEST(GdiObjects, StaleHandleFailsSafely) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    ASSERT_TRUE(DeleteObject(pen));
    // The slot is reused by the next object, but the old handle stays dead.
    HPEN next = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    // If the reused slot gave back the same handle value, the stale handle would name the new pen
    // and the DeleteObject below would destroy it.
    EXPECT_NE(next, pen);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    LOGPEN lp{};
    EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), 0);
    SurfaceDC s;
    // Selecting a dead handle returns null, not the previous pen, so a caller can tell the refusal
    // from a swap.
    EXPECT_EQ(SelectObject(s.dc, pen), nullptr);
    EXPECT_EQ(GetObjectA(next, sizeof lp, &lp), 16);
    EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));
    DeleteObject(next);
}

TEST(GdiObjects, GetObjectOfPenGivesSixteenBytesAndTheColour) {
    Owned pen(CreatePen(PS_SOLID, 3, RGB(200, 100, 50)));
    LOGPEN lp{};
    // A null buffer asks only for the size: 4 bytes of style, 8 for the POINT that holds the width
    // and 4 of colour make 16.
    EXPECT_EQ(GetObjectA(pen.obj, 0, nullptr), 16);
    EXPECT_EQ(GetObjectA(pen.obj, sizeof lp, &lp), 16);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    // The width sits in the x half of a POINT; LOGPEN gives y no meaning.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(200, 100, 50));
    LOGBRUSH lb{};
    Owned brush(CreateSolidBrush(RGB(9, 8, 7)));
    // LOGBRUSH ends in a pointer-sized field, so its size depends on the build and is taken with
    // sizeof, while a pen's 16 is fixed.
    EXPECT_EQ(GetObjectA(brush.obj, sizeof lb, &lb), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(9, 8, 7));
}

TEST(GdiObjects, SelectedObjectCannotBeDeleted) {
    SurfaceDC s;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldPen = SelectObject(s.dc, pen);
    HGDIOBJ oldBrush = SelectObject(s.dc, brush);
    // SelectObject returns what it displaced, which shows that a fresh DC holds the black pen and
    // white brush. Keep both values: putting them back is how the new objects are deselected.
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    // The refused deletion must leave the pen alive and still current, as the next checks show.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetCurrentObject(s.dc, OBJ_PEN), pen);
    // Each swap hands back the test's own object, and only after that does DeleteObject accept it.
    EXPECT_EQ(SelectObject(s.dc, oldPen), pen);
    EXPECT_EQ(SelectObject(s.dc, oldBrush), brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, DeletingTheDCReleasesItsSelection) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    {
        // The inner scope ends the life of the DC. The brush is not selected out by hand, so the
        // final DeleteObject succeeds only if destroying the DC lets go of it.
        SurfaceDC s;
        SelectObject(s.dc, brush);
        EXPECT_FALSE(DeleteObject(brush));
    }
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, StockObjectsSurviveDeletion) {
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH,      DKGRAY_BRUSH,
                         BLACK_BRUSH, NULL_BRUSH,   WHITE_PEN,       BLACK_PEN,
                         NULL_PEN,    SYSTEM_FONT,  DEFAULT_GUI_FONT};
    for (int i : stock) {
        HGDIOBJ o = GetStockObject(i);
        ASSERT_NE(o, nullptr) << i;
        // Deleting a stock object reports success but does nothing: the handle keeps its type and
        // the same index still returns it.
        EXPECT_TRUE(DeleteObject(o)) << i;
        EXPECT_NE(GetObjectType(o), 0u) << i;
        EXPECT_EQ(GetStockObject(i), o) << i;
    }
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    LOGBRUSH lb{};
    GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    EXPECT_EQ(GetStockObject(-1), nullptr);
    // Index 9 is a gap in the stock numbering, between NULL_PEN at 8 and the first font at 10, so
    // a plain range check would not be enough.
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiObjects, DefaultGuiFontIsEightPointSans) {
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf),
              static_cast<int>(sizeof(LOGFONTA)));
    // A negative height means character height without internal leading. Eight points at 96 dots
    // per inch is 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
}

TEST(GdiObjects, SysColorBrushesFollowTheColourTableAndIgnoreDeletion) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    // As with stock objects, TRUE here does not mean the brush is gone; its colour can still be
    // read and the next request returns the same handle.
    EXPECT_TRUE(DeleteObject(face));
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObjectA(face, sizeof lb, &lb));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    // The count is one past the last valid index, so this and -1 test both ends of the range.
    EXPECT_EQ(GetSysColorBrush(PL_SYSCOLOR_COUNT), nullptr);

    // FillRect also takes a colour index + 1 for a brush.
    SurfaceDC s(4, 4);
    RECT r{0, 0, 2, 2};
    // The added 1 keeps colour index 0 distinct from a null brush handle.
    FillRect(s.dc, &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(s.at(1, 1), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(GdiObjects, MemoryDCStartsWithTheDefaultMonochromeBitmap) {
    HDC mem = CreateCompatibleDC(nullptr);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GetObjectType(mem), static_cast<DWORD>(OBJ_MEMDC));
    HGDIOBJ def = GetCurrentObject(mem, OBJ_BITMAP);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(def, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The depth a memory DC reports is that of its selected bitmap: 1 here, then 32 once the
    // colour bitmap goes in.
    EXPECT_EQ(GetDeviceCaps(mem, BITSPIXEL), 1);

    HBITMAP colour = CreateBitmap(8, 8, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(mem, colour), def);
    EXPECT_EQ(GetDeviceCaps(mem, BITSPIXEL), 32);
    // One bitmap, one DC at a time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, colour), nullptr);
    EXPECT_FALSE(DeleteObject(colour));
    // Putting the default bitmap back frees the colour one, so the selection that other refused
    // just before now works.
    EXPECT_EQ(SelectObject(mem, def), colour);
    EXPECT_NE(SelectObject(other, colour), nullptr);
    // The bitmap is still selected into other here; deleting that DC releases it for the
    // DeleteObject below.
    DeleteDC(other);
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_FALSE(DeleteDC(mem));
}

TEST(GdiObjects, SelectingARegionSetsTheClipAndReturnsItsType) {
    SurfaceDC s(16, 16);
    HRGN rgn = CreateRectRgn(2, 2, 6, 6);
    // For a region the return value is a complexity code, not the previous handle, hence the cast
    // to an integer.
    EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(s.dc, rgn)), SIMPLEREGION);
    // The DC keeps a copy: the region can go at once.
    EXPECT_TRUE(DeleteObject(rgn));
    RECT box;
    EXPECT_EQ(GetClipBox(s.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 6);
}

TEST(GdiObjects, SaveAndRestoreBringBackObjectsAndAttributes) {
    SurfaceDC s;
    Owned pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    // SaveDC returns the new depth of the stack. This level holds the untouched defaults, since
    // the changes come after it.
    int level = SaveDC(s.dc);
    EXPECT_EQ(level, 1);
    SelectObject(s.dc, pen.obj);
    SetTextColor(s.dc, RGB(9, 9, 9));
    SetBkMode(s.dc, TRANSPARENT);
    IntersectClipRect(s.dc, 0, 0, 4, 4);
    EXPECT_EQ(SaveDC(s.dc), 2);
    // A positive argument names an absolute level. Restoring level 1 also discards level 2 above
    // it, so the stack is empty and both later calls fail, by level and by relative count.
    EXPECT_TRUE(RestoreDC(s.dc, 1));
    EXPECT_EQ(GetCurrentObject(s.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextColor(s.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(s.dc), OPAQUE);
    RECT box;
    GetClipBox(s.dc, &box);
    EXPECT_EQ(box.right, 64);
    EXPECT_FALSE(RestoreDC(s.dc, 1));
    EXPECT_FALSE(RestoreDC(s.dc, -1));
}

TEST(GdiObjects, FullTableFailsCleanlyAndRecovers) {
    // This DC must exist before the loop, because no DC can be created once the table is full.
    SurfaceDC s(4, 4);
    std::vector<HPEN> pens;
    for (;;) {
        HPEN p = CreatePen(PS_SOLID, 1, 0);
        if (!p) break;
        pens.push_back(p);
        // The bound also ends the loop if creation never fails. Together with the check below it
        // accepts a limit between 60000 and 70000 without fixing the exact number.
        ASSERT_LT(pens.size(), 70000u) << "the table has no limit";
    }
    EXPECT_GT(pens.size(), 60000u);
    // Pens alone used up the room, yet brushes, DCs, regions and bitmaps fail too: they share one
    // table.
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(CreateRectRgn(0, 0, 1, 1), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    pl::Surface surface(4, 4);
    EXPECT_EQ(pl::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, pl::Region(RECT{0, 0, 4, 4})),
              nullptr);
    // What exists keeps working while the table is full.
    RECT r{0, 0, 2, 2};
    // A stock brush needs no new entry, so the fill can run now.
    EXPECT_EQ(FillRect(s.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(s.at(1, 1), RGB(0, 0, 0));
    for (HPEN p : pens)
        ASSERT_TRUE(DeleteObject(p));
    HBRUSH b = CreateSolidBrush(0);
    EXPECT_NE(b, nullptr);
    DeleteObject(b);
}
