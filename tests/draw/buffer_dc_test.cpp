// CBufferDC: which rectangle is buffered, how large the bitmap is, what is excluded, and that
// exactly the buffered rectangle reaches the target, in one transfer, at the same coordinates.
#include <gtest/gtest.h>

#include "draw/brush_selector.h"
#include "draw/buffer_dc.h"
#include "draw/pen_selector.h"
#include "surface_fixture.h"

namespace {

testing::AssertionResult SameRect(const RECT& a, const RECT& b) {
    if (EqualRect(&a, &b)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ") != ("
           << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

SIZE BitmapSize(const CBitmap& bitmap) {
    BITMAP bm{};
    if (bitmap.GetBitmap(&bm) == 0) return SIZE{-1, -1};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// Plain brush fills keep these tests about the buffer, not about the text engine that
// FillSolidRect goes through.
void Fill(CDC& dc, int l, int t, int r, int b, COLORREF colour) {
    CBrush brush(colour);
    const RECT rect{l, t, r, b};
    dc.FillRect(&rect, &brush);
}

using BufferDCTest = SurfaceTest;

TEST_F(BufferDCTest, EmptyRectangleBuffersTheClipBoxWithStripsExcluded) {
    IntersectClipRect(m_hdc, 10, 5, 110, 25);
    const RECT empty{0, 0, 0, 0};
    {
        CBufferDC buffer(m_hdc, &empty);
        EXPECT_EQ(buffer.m_hTargetDC, m_hdc);
        EXPECT_TRUE(SameRect(buffer.m_rect, RECT{10, 5, 110, 25}));
        const SIZE size = BitmapSize(buffer.m_bitmap);
        EXPECT_EQ(size.cx, 110);
        EXPECT_EQ(size.cy, 25);
        // The strips above and to the left are cut away; the rest of the bitmap is drawable.
        RECT clip;
        GetClipBox(buffer.m_hDC, &clip);
        EXPECT_TRUE(SameRect(clip, RECT{10, 5, 110, 25}));
        EXPECT_FALSE(buffer.PtVisible(50, 4)); // strip (0, 0, 110, 5)
        EXPECT_FALSE(buffer.PtVisible(9, 20)); // strip (0, 5, 10, 25)
        EXPECT_FALSE(buffer.PtVisible(0, 0));
        EXPECT_TRUE(buffer.PtVisible(10, 5));
        EXPECT_TRUE(buffer.PtVisible(109, 24));

        Fill(buffer, 0, 0, kWidth, kHeight, RGB(200, 0, 0));
        // Distinct corners show the copy's source and destination points.
        buffer.SetPixel(10, 5, RGB(0, 200, 0));
        buffer.SetPixel(109, 24, RGB(0, 0, 200));
        // Nothing reaches the target before the buffer goes.
        EXPECT_TRUE(UntouchedOutside(RECT{0, 0, 0, 0}));
    }
    EXPECT_EQ(Hex(At(10, 5)), Hex(RGB(0, 200, 0)));
    EXPECT_EQ(Hex(At(109, 24)), Hex(RGB(0, 0, 200)));
    EXPECT_EQ(Hex(At(60, 15)), Hex(RGB(200, 0, 0)));
    EXPECT_TRUE(UntouchedOutside(RECT{10, 5, 110, 25}));
}

TEST_F(BufferDCTest, ClipBoxAtTheOriginExcludesNothing) {
    IntersectClipRect(m_hdc, 0, 0, 50, 40);
    {
        CBufferDC buffer(m_hdc, nullptr);
        EXPECT_TRUE(SameRect(buffer.m_rect, RECT{0, 0, 50, 40}));
        const SIZE size = BitmapSize(buffer.m_bitmap);
        EXPECT_EQ(size.cx, 50);
        EXPECT_EQ(size.cy, 40);
        RECT clip;
        GetClipBox(buffer.m_hDC, &clip);
        EXPECT_TRUE(SameRect(clip, RECT{0, 0, 50, 40}));
        Fill(buffer, 0, 0, 50, 40, RGB(7, 8, 9));
    }
    EXPECT_EQ(Hex(At(0, 0)), Hex(RGB(7, 8, 9)));
    EXPECT_EQ(Hex(At(49, 39)), Hex(RGB(7, 8, 9)));
    EXPECT_TRUE(UntouchedOutside(RECT{0, 0, 50, 40}));
}

TEST_F(BufferDCTest, WhichRectangleIsBuffered) {
    const struct {
        RECT argument;
        RECT buffered;
    } cases[] = {
        // Not empty: used unchanged, even beyond the target's clip box.
        {{0, 0, 150, 60}, {0, 0, 150, 60}},
        {{20, 10, 40, 30}, {20, 10, 40, 30}},
        // Empty ones (right <= left or bottom <= top) give the clip box.
        {{50, 10, 40, 30}, {10, 5, 110, 25}},
        {{50, 30, 60, 30}, {10, 5, 110, 25}},
        {{0, 0, 0, 0}, {10, 5, 110, 25}},
    };
    IntersectClipRect(m_hdc, 10, 5, 110, 25);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.argument.left << ", " << c.argument.top << ", "
                                        << c.argument.right << ", " << c.argument.bottom);
        CBufferDC buffer(m_hdc, &c.argument);
        EXPECT_TRUE(SameRect(buffer.m_rect, c.buffered));
        const SIZE size = BitmapSize(buffer.m_bitmap);
        EXPECT_EQ(size.cx, c.buffered.right);
        EXPECT_EQ(size.cy, c.buffered.bottom);
    }
}

TEST_F(BufferDCTest, RectangleBeyondTheClipBoxStillReachesOnlyTheClipOfTheTarget) {
    IntersectClipRect(m_hdc, 10, 5, 110, 25);
    const RECT wide{0, 0, 150, 60};
    {
        CBufferDC buffer(m_hdc, &wide);
        Fill(buffer, 0, 0, 150, 60, RGB(50, 60, 70));
    }
    EXPECT_EQ(Hex(At(10, 5)), Hex(RGB(50, 60, 70)));
    EXPECT_TRUE(UntouchedOutside(RECT{10, 5, 110, 25}));
}

TEST_F(BufferDCTest, DrawingOutsideTheBufferedRectangleChangesNothingThere) {
    const RECT rect{10, 5, 110, 25};
    const POINT outside[] = {{5, 2}, {50, 4}, {9, 15}, {0, 24}, {110, 10}, {60, 25}, {150, 50}};
    {
        CBufferDC buffer(m_hdc, &rect);
        Fill(buffer, 10, 5, 110, 25, RGB(90, 90, 90));
        CBrush brush(RGB(250, 0, 250));
        const RECT above{0, 0, kWidth, 5};
        const RECT left{0, 0, 10, kHeight};
        buffer.FillRect(&above, &brush);
        buffer.FillRect(&left, &brush);
        for (const POINT& pt : outside)
            buffer.SetPixel(pt.x, pt.y, RGB(250, 0, 250));
        // A line across the whole width, with the context's default black pen.
        buffer.MoveTo(0, 15);
        buffer.LineTo(kWidth, 15);
    }
    for (const POINT& pt : outside)
        EXPECT_EQ(Hex(At(pt.x, pt.y)), Hex(kBackground));
    EXPECT_TRUE(UntouchedOutside(rect));
    // Inside, the line crossed the buffered fill from edge to edge.
    EXPECT_EQ(Hex(At(10, 15)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(At(109, 15)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(At(60, 16)), Hex(RGB(90, 90, 90)));
}

TEST_F(BufferDCTest, ReleasesItsContextAndBitmap) {
    HDC hMemory = nullptr;
    HGDIOBJ hBitmap = nullptr;
    HGDIOBJ hBefore = nullptr;
    {
        const RECT rect{0, 0, 20, 20};
        CBufferDC buffer(m_hdc, &rect);
        hMemory = buffer.m_hDC;
        hBitmap = buffer.m_bitmap.m_hObject;
        hBefore = buffer.m_hOldBitmap;
        ASSERT_NE(hMemory, nullptr);
        ASSERT_NE(hBitmap, nullptr);
        EXPECT_NE(hBefore, nullptr);
        EXPECT_NE(hBefore, hBitmap);
        EXPECT_EQ(GetCurrentObject(hMemory, OBJ_BITMAP), hBitmap);
    }
    EXPECT_EQ(GetObjectType(hBitmap), 0u);
    EXPECT_EQ(GetObjectType(hMemory), 0u);
}

TEST_F(BufferDCTest, PainterStyleScopeDrawsAFlatFaceInOneTransfer) {
    // The way the flat painters use it: selectors on the buffer's handle, destroyed first.
    IntersectClipRect(m_hdc, 30, 20, 80, 40);
    const RECT empty{0, 0, 0, 0};
    {
        CBufferDC buffer(m_hdc, &empty);
        CPenSelector pen(buffer.m_hDC, RGB(10, 36, 106));
        CBrushSelector brush(buffer.m_hDC, RGB(212, 208, 200));
        buffer.Rectangle(&buffer.m_rect);
        EXPECT_TRUE(UntouchedOutside(RECT{0, 0, 0, 0}));
    }
    EXPECT_EQ(Hex(At(30, 20)), Hex(RGB(10, 36, 106)));
    EXPECT_EQ(Hex(At(79, 39)), Hex(RGB(10, 36, 106)));
    EXPECT_EQ(Hex(At(31, 21)), Hex(RGB(212, 208, 200)));
    EXPECT_EQ(Hex(At(78, 38)), Hex(RGB(212, 208, 200)));
    EXPECT_TRUE(UntouchedOutside(RECT{30, 20, 80, 40}));
}

} // namespace
