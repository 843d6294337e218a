// Update regions, paint order and clipping on the shared screen surface.
#include "core_fixture.h"

namespace {

void SetColour(HWND w, COLORREF c) {
    // The extra high bit keeps black distinct from "no colour": RGB(0, 0, 0) is stored as
    // 0x01000000, which RecorderProc sees as non-zero and masks back to 0. Nothing is invalidated
    // here, so a window already painted shows the new colour only at its next paint.
    SetWindowLongPtrA(w, GWL_USERDATA, static_cast<LONG_PTR>(c | 0x01000000));
}

} // namespace

TEST_F(CoreTest, BeginPaintClipsToTheUpdateRegion) {
    HWND w = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100});
    idle();
    RECT clip{};
    // A lambda used as a window procedure cannot capture, so it reaches the local rectangle
    // through this static pointer. It has to be set before the procedure is installed.
    static RECT* out;
    out = &clip;
    SetWindowLongPtrA(
        w, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            GetClipBox(dc, out);
            // The fill covers the whole client area, so only the clip can keep pixels outside the
            // update region unchanged.
            RECT all{0, 0, 200, 100};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(h, &ps);
            return 0;
        }));
    RECT r{10, 5, 110, 25};
    InvalidateRect(w, &r, FALSE);
    idle();
    EXPECT_EQ(clip.left, 10);
    EXPECT_EQ(clip.top, 5);
    // Right and bottom are exclusive: column 109 is the last one painted and column 110 is already
    // outside.
    EXPECT_EQ(clip.right, 110);
    EXPECT_EQ(clip.bottom, 25);
    EXPECT_EQ(pixel(10, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(109, 24), RGB(0, 0, 0));
    EXPECT_NE(pixel(110, 24), RGB(0, 0, 0)); // outside the update region nothing changed
    EXPECT_NE(pixel(9, 5), RGB(0, 0, 0));
}

TEST_F(CoreTest, OverlappingSiblingsAndChildrenClipEachOther) {
    // WS_CLIPCHILDREN keeps the parent's fill off its children, and WS_CLIPSIBLINGS below keeps
    // the lower child off the upper one. Without these styles the later single repaints would
    // paint over them.
    HWND parent = top(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 300, 200});
    SetColour(parent, RGB(0, 0, 255));
    HWND lower = child(parent, 1, RECT{20, 20, 120, 120}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND upper = child(parent, 2, RECT{70, 70, 170, 170}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    // The checks in the overlap rest on this order, so it is set outright and not left to the
    // order of creation.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetColour(lower, RGB(255, 0, 0));
    SetColour(upper, RGB(0, 255, 0));
    InvalidateRect(parent, nullptr, TRUE);
    InvalidateRect(lower, nullptr, TRUE);
    InvalidateRect(upper, nullptr, TRUE);
    idle();
    // The parent has no border and sits at the origin, so screen points equal its client points.
    // The children share the square from 70 to 120, which holds (100, 100).
    EXPECT_EQ(pixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(pixel(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(pixel(100, 100), RGB(0, 255, 0)); // the upper sibling wins where they overlap
    EXPECT_EQ(pixel(160, 160), RGB(0, 255, 0));

    // Repainting only the lower one must not paint over the upper one.
    InvalidateRect(lower, nullptr, TRUE);
    idle();
    EXPECT_EQ(pixel(100, 100), RGB(0, 255, 0));
    // Repainting the parent leaves its clipped children alone.
    InvalidateRect(parent, nullptr, TRUE);
    idle();
    EXPECT_EQ(pixel(30, 30), RGB(255, 0, 0));
}

TEST_F(CoreTest, MovingAWindowRepaintsWhatItUncovered) {
    HWND below = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    SetColour(below, RGB(0, 0, 255));
    HWND above = top(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150});
    SetColour(above, RGB(255, 0, 0));
    InvalidateRect(below, nullptr, TRUE);
    InvalidateRect(above, nullptr, TRUE);
    idle();
    EXPECT_EQ(pixel(60, 60), RGB(255, 0, 0));
    // Only the position changes: the zero size is ignored because of SWP_NOSIZE. The window goes
    // from columns 50 to 150 to columns 200 to 300, so the two places do not overlap.
    SetWindowPos(above, nullptr, 200, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    idle();
    // The test invalidates nothing after the move; the uncovered area has to be repainted because
    // the window left it. Hiding the window below relies on the same.
    EXPECT_EQ(pixel(60, 60), RGB(0, 0, 255));
    EXPECT_EQ(pixel(210, 60), RGB(255, 0, 0));
    ShowWindow(above, SW_HIDE);
    idle();
    EXPECT_EQ(pixel(210, 60), RGB(0, 0, 255));
}

TEST_F(CoreTest, FrameChangePaintsTheNonClientAreaAndLockingHoldsPaint) {
    HWND w = top(WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{0, 0, 100, 100});
    idle();
    EXPECT_EQ(pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    Log().clear();
    // With position, size and order all held, SWP_FRAMECHANGED is the only reason left for the
    // frame to be painted again.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    idle();
    EXPECT_EQ(LogOf(WM_NCPAINT).size(), 1u);

    LockWindowUpdate(w);
    Log().clear();
    InvalidateRect(w, nullptr, TRUE);
    idle();
    EXPECT_TRUE(LogOf(WM_PAINT).empty());
    // The area invalidated under the lock is kept, so unlocking releases exactly one paint without
    // another InvalidateRect.
    LockWindowUpdate(nullptr);
    idle();
    EXPECT_EQ(LogOf(WM_PAINT).size(), 1u);
}

// A window partly covered by another has a visible region of several rectangles; text drawn in
// its uncovered part must still show.
TEST_F(CoreTest, TextShowsWhereAPartlyCoveredWindowIsUncovered) {
    HWND below = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    SetWindowLongPtrA(
        below, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT all{0, 0, 300, 200};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            // Column 150 is right of the covering window, which takes columns 0 to 100 and rows 0
            // to 50, so the text lies wholly in the uncovered part.
            TextOutA(dc, 150, 10, "MMMM", 4);
            EndPaint(h, &ps);
            return 0;
        }));
    HWND above = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 50});
    SetColour(above, RGB(255, 0, 0));
    InvalidateRect(below, nullptr, TRUE);
    idle();
    // The background is filled white and the cover is red, so black pixels in this box come from
    // the text. Counting them avoids depending on the exact shape of the glyphs.
    int dark = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 150; x < 200; ++x)
            if (pixel(x, y) == RGB(0, 0, 0)) ++dark;
    EXPECT_GT(dark, 20);
    // The white fill spans the covered corner too; red here shows that it was clipped away.
    EXPECT_EQ(pixel(10, 10), RGB(255, 0, 0));
}

// A window partly covered by another has a visible region of several rectangles; text drawn in
// its uncovered part must still show.
TEST_F(CoreTest, NonClientTextShowsWhereAPartlyCoveredWindowIsUncovered) {
    HWND below = top(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{0, 0, 300, 200});
    SetWindowLongPtrA(
        below, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m != WM_NCPAINT) return DefWindowProcA(h, m, wp, lp);
            // A window DC has its origin at the window's corner, not the client area's, so text at
            // row 4 falls in the caption.
            HDC dc = GetWindowDC(h);
            RECT all{0, 0, 300, 200};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, 150, 4, "MMMM", 4);
            ReleaseDC(h, dc);
            return 0;
        }));
    HWND above = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 50});
    SetColour(above, RGB(255, 0, 0));
    // RDW_FRAME takes effect only together with RDW_INVALIDATE; the pair makes WM_NCPAINT reach
    // the procedure installed above.
    RedrawWindow(below, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    idle();
    int dark = 0;
    for (int y = 4; y < 18; ++y)
        for (int x = 150; x < 200; ++x)
            if (pixel(x, y) == RGB(0, 0, 0)) ++dark;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(pixel(10, 10), RGB(255, 0, 0));
}
