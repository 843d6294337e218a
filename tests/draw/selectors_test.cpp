// CPenSelector and CBrushSelector: what they select, what they restore after any number of
// colour changes, the hollow brush, and which objects they destroy.
#include <gtest/gtest.h>

#include <vector>

#include "draw/brush_selector.h"
#include "draw/pen_selector.h"
#include "platform/win/styles.h"
#include "surface_fixture.h"

namespace {

using SelectorTest = SurfaceTest;

TEST_F(SelectorTest, PenIsSolidOnePixelInTheColourAndDrawsWithIt) {
    {
        CPenSelector pen(m_hdc, RGB(10, 20, 30));
        EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_PEN), pen.m_hObject);
        LOGPEN lp{};
        // GetObject returns the number of bytes it stored, so the fields below are read only after
        // a full LOGPEN was filled in.
        ASSERT_EQ(GetObject(pen.m_hObject, sizeof lp, &lp), int(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
        EXPECT_EQ(lp.lopnWidth.x, 1);
        EXPECT_EQ(Hex(lp.lopnColor), Hex(RGB(10, 20, 30)));
        MoveToEx(m_hdc, 5, 5, nullptr);
        LineTo(m_hdc, 15, 5);
    }
    EXPECT_EQ(Hex(At(5, 5)), Hex(RGB(10, 20, 30)));
    EXPECT_EQ(Hex(At(14, 5)), Hex(RGB(10, 20, 30)));
    EXPECT_EQ(Hex(At(15, 5)), Hex(kBackground)); // the end point is not painted
    // The right and bottom edges of a RECT are exclusive: this one covers pixels 5 to 14 of row 5,
    // just what the line painted.
    EXPECT_TRUE(UntouchedOutside(RECT{5, 5, 15, 6}));
}

// Each SetColor makes a new pen, selects it and destroys the one before. The handles are collected
// so that their fate can be checked after the selector has gone.
TEST_F(SelectorTest, PenBeforeConstructionIsRestoredAfterAnyNumberOfColourChanges) {
    const HGDIOBJ before = GetCurrentObject(m_hdc, OBJ_PEN);
    for (int changes : {0, 1, 2, 7}) {
        SCOPED_TRACE(changes);
        std::vector<HGDIOBJ> made;
        {
            CPenSelector pen(m_hdc, RGB(1, 1, 1));
            made.push_back(pen.m_hObject);
            for (int i = 0; i < changes; ++i) {
                pen.SetColor(RGB(i, 2 * i, 3 * i));
                made.push_back(pen.m_hObject);
                // The saved pen must stay the one from before construction. If SetColor saved the
                // pen it replaces, the destructor would select a destroyed object.
                EXPECT_EQ(pen.m_hOldPen, before);
                EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_PEN), pen.m_hObject);
                // The pen it replaced is gone.
                EXPECT_EQ(GetObjectType(made[made.size() - 2]), 0u);
            }
        }
        EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_PEN), before);
        // This includes the last pen, which the destructor destroys once the old one is selected
        // again.
        for (HGDIOBJ h : made)
            EXPECT_EQ(GetObjectType(h), 0u);
    }
}

TEST_F(SelectorTest, GetColorReportsTheLastColourSet) {
    CPenSelector pen(m_hdc, RGB(0, 0, 0));
    // The cast gives the list a single element type, which the loop over a braced list needs.
    for (COLORREF c : {RGB(255, 255, 255), RGB(173, 185, 216), RGB(0, 0, 0), RGB(1, 2, 3),
                       COLORREF(GetSysColor(COLOR_BTNSHADOW))}) {
        pen.SetColor(c);
        EXPECT_EQ(Hex(pen.GetColor()), Hex(c));
    }
}

// The inner selector saves the outer one's pen, so it has to go first. Changing the outer colour
// while the inner one lives would destroy the pen that the inner one is to restore.
TEST_F(SelectorTest, NestedSelectorsUnwindInReverseOrder) {
    const HGDIOBJ before = GetCurrentObject(m_hdc, OBJ_PEN);
    {
        CPenSelector outer(m_hdc, RGB(9, 9, 9));
        {
            CPenSelector inner(m_hdc, RGB(8, 8, 8));
            EXPECT_EQ(inner.m_hOldPen, outer.m_hObject);
            inner.SetColor(RGB(7, 7, 7));
            EXPECT_EQ(inner.m_hOldPen, outer.m_hObject);
        }
        EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_PEN), outer.m_hObject);
    }
    EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_PEN), before);
}

TEST_F(SelectorTest, BrushBeforeConstructionIsRestoredAfterAnyNumberOfColourChanges) {
    const HGDIOBJ before = GetCurrentObject(m_hdc, OBJ_BRUSH);
    // Starting from a solid brush, the list covers each kind of change: solid to solid, solid to
    // hollow, hollow to solid and hollow to hollow.
    const COLORREF colours[] = {RGB(5, 5, 5),       BRUSH_HOLLOW_COLOR, RGB(6, 6, 6),
                                BRUSH_HOLLOW_COLOR, BRUSH_HOLLOW_COLOR, RGB(7, 7, 7)};
    // Stopping after every count from 0 to 6 lets the destructor run with a solid brush selected
    // in some rounds and the stock one in others.
    for (size_t changes = 0; changes <= std::size(colours); ++changes) {
        SCOPED_TRACE(changes);
        {
            CBrushSelector brush(m_hdc, RGB(4, 4, 4));
            for (size_t i = 0; i < changes; ++i) {
                brush.SetColor(colours[i]);
                EXPECT_EQ(brush.m_hOldBrush, before);
                EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_BRUSH), brush.m_hObject);
            }
        }
        EXPECT_EQ(GetCurrentObject(m_hdc, OBJ_BRUSH), before);
    }
}

TEST_F(SelectorTest, HollowBrushOutlinesWithoutFilling) {
    // The outline comes from the pen, so its selector is made outside the brush's scope.
    CPenSelector pen(m_hdc, RGB(200, 0, 0));
    {
        CBrushSelector brush(m_hdc, BRUSH_HOLLOW_COLOR);
        EXPECT_EQ(brush.m_hObject, GetStockObject(NULL_BRUSH));
        Rectangle(m_hdc, 10, 10, 20, 20);
    }
    EXPECT_EQ(Hex(At(10, 10)), Hex(RGB(200, 0, 0)));
    // Rectangle leaves out its right and bottom edges, so the corner of the outline is at (19,
    // 19), and (11, 11) is the first pixel inside it.
    EXPECT_EQ(Hex(At(19, 19)), Hex(RGB(200, 0, 0)));
    EXPECT_EQ(Hex(At(15, 15)), Hex(kBackground));
    EXPECT_EQ(Hex(At(11, 11)), Hex(kBackground));
    EXPECT_TRUE(UntouchedOutside(RECT{10, 10, 20, 20}));
    // The stock brush survives its selector.
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD(OBJ_BRUSH));
}

TEST_F(SelectorTest, SetColorSwitchesBetweenSolidAndHollow) {
    CPenSelector pen(m_hdc, RGB(200, 0, 0));
    CBrushSelector brush(m_hdc, RGB(0, 150, 0));
    // Kept because m_hObject names another brush after the next SetColor.
    const HGDIOBJ solid = brush.m_hObject;
    Rectangle(m_hdc, 0, 0, 10, 10);
    EXPECT_EQ(Hex(At(5, 5)), Hex(RGB(0, 150, 0)));

    brush.SetColor(BRUSH_HOLLOW_COLOR);
    EXPECT_EQ(brush.m_hObject, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetObjectType(solid), 0u); // the created brush was destroyed
    // Each rectangle has its own place, at x = 0, 20 and 40, so a hollow one shows the untouched
    // background and not an earlier fill.
    Rectangle(m_hdc, 20, 0, 30, 10);
    EXPECT_EQ(Hex(At(25, 5)), Hex(kBackground));
    EXPECT_EQ(Hex(At(20, 5)), Hex(RGB(200, 0, 0)));

    // Coming back from hollow needs a newly created brush, while the stock brush just replaced has
    // to stay valid.
    brush.SetColor(RGB(0, 0, 150));
    EXPECT_NE(brush.m_hObject, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD(OBJ_BRUSH));
    Rectangle(m_hdc, 40, 0, 50, 10);
    EXPECT_EQ(Hex(At(45, 5)), Hex(RGB(0, 0, 150)));
}

TEST_F(SelectorTest, CreatedBrushIsDestroyedWithItsSelector) {
    HGDIOBJ made = nullptr;
    {
        CBrushSelector brush(m_hdc, RGB(3, 3, 3));
        made = brush.m_hObject;
        EXPECT_EQ(GetObjectType(made), DWORD(OBJ_BRUSH));
    }
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(made), 0u);
}

} // namespace
