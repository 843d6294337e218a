// The caption's colour gradient and how the screen's painted pieces are handed to the back-end:
// both are cut down to few pieces for speed, and must show the same pixels as before.
#include "core_fixture.h"

namespace {

// The gradient's shade at column t of a bar `span` wide: a channel moves from `from` to `to` in
// proportion, truncated toward zero.
COLORREF Shade(COLORREF from, COLORREF to, int t, int span) {
    auto mix = [&](int a, int b) { return a + (b - a) * t / span; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

struct CaptionCase {
    const char* name;
    bool active;
    int width;
};

class CaptionGradient : public CoreTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionGradient, EveryColumnHasItsOwnShade) {
    const CaptionCase& c = GetParam();
    // No system menu: no icon and no buttons cover the bar; no title covers it either.
    HWND w = top(WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, RECT{0, 0, c.width, 120});
    SetWindowTextA(w, "");
    if (!c.active) {
        HWND other = top(WS_POPUP | WS_VISIBLE, RECT{0, 200, 50, 250});
        SetActiveWindow(other);
    } else {
        SetActiveWindow(w);
    }
    idle();
    COLORREF from = GetSysColor(c.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to =
        GetSysColor(c.active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    ASSERT_NE(from, to) << "the colours give no gradient to check";
    int f = GetSystemMetrics(SM_CXFRAME);
    int ch = GetSystemMetrics(SM_CYCAPTION);
    int span = c.width - 2 * f;
    int bands = 1;
    for (int x = f; x < c.width - f; ++x) {
        COLORREF want = Shade(from, to, x - f, span);
        for (int y : {f, f + ch / 2, f + ch - 2})
            ASSERT_EQ(pixel(x, y), want) << "column " << x << ", row " << y;
        if (x > f && want != Shade(from, to, x - 1 - f, span)) ++bands;
    }
    EXPECT_GT(bands, 10) << "the gradient has shades enough to show a band missed";
    // The last caption row is the line under it, in the face colour.
    EXPECT_EQ(pixel(c.width / 2, f + ch - 1), GetSysColor(COLOR_BTNFACE));
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionGradient,
                         ::testing::Values(CaptionCase{"active_wide", true, 600},
                                           CaptionCase{"active_narrow", true, 37},
                                           CaptionCase{"inactive", false, 301}),
                         [](const auto& info) { return std::string(info.param.name); });

// A popup that paints `pieces` in black on each paint.
std::vector<RECT> g_pieces;

LRESULT CALLBACK PiecesProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    for (const RECT& r : g_pieces)
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(h, &ps);
    return 0;
}

struct PresentCase {
    const char* name;
    std::vector<RECT> pieces; // in the popup's client area, which sits at (100, 50)
    std::vector<RECT> shown;  // what the back-end is given, on the screen
};

class PresentedPieces : public CoreTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(PresentedPieces, AreTheMergedPiecesOrTheirBoundsWhenTheyAreMany) {
    const PresentCase& c = GetParam();
    g_pieces.clear();
    HWND w = top(WS_POPUP | WS_VISIBLE, RECT{100, 50, 400, 350});
    idle();
    g_pieces = c.pieces;
    SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PiecesProc));
    // Only the pieces are invalidated, so only they are painted (and nothing is erased).
    for (const RECT& r : c.pieces)
        InvalidateRect(w, &r, FALSE);
    idle();
    std::vector<RECT> got = backend.lastPresented();
    ASSERT_EQ(got.size(), c.shown.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].left, c.shown[i].left) << i;
        EXPECT_EQ(got[i].top, c.shown[i].top) << i;
        EXPECT_EQ(got[i].right, c.shown[i].right) << i;
        EXPECT_EQ(got[i].bottom, c.shown[i].bottom) << i;
    }
    for (const RECT& r : c.pieces)
        EXPECT_EQ(pixel(100 + r.left, 50 + r.top), RGB(0, 0, 0));
    g_pieces.clear();
}

// n single-pixel dots ten to a row, 20 pixels apart, moved by (dx, dy).
std::vector<RECT> Dots(int n, int dx = 0, int dy = 0) {
    std::vector<RECT> out;
    for (int i = 0; i < n; ++i) {
        int x = dx + (i % 10) * 20, y = dy + (i / 10) * 20;
        out.push_back(RECT{x, y, x + 1, y + 1});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Screen, PresentedPieces,
    ::testing::Values(
        PresentCase{"apart",
                    {RECT{0, 0, 10, 10}, RECT{50, 0, 60, 10}},
                    {RECT{100, 50, 110, 60}, RECT{150, 50, 160, 60}}},
        // Touching pieces merge into one.
        PresentCase{
            "touching", {RECT{0, 0, 10, 10}, RECT{10, 0, 20, 10}}, {RECT{100, 50, 120, 60}}},
        // Sixty-four pieces are still shown one by one; one more and their bounds are shown.
        PresentCase{"sixty_four", Dots(64), Dots(64, 100, 50)},
        PresentCase{"a_hundred", Dots(100), {RECT{100, 50, 100 + 181, 50 + 181}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
