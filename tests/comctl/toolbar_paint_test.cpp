// The toolbar's own look, read back from the screen: images, states, separators and arrows,
// and a subclass that paints the bar itself instead.
#include "comctl_fixture.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);

// One bar holds a button in each look: plain, disabled, separator, drop-down and checked. All
// buttons use the same image, so differences between their pixels come from the state and not from
// the picture.
class ToolbarPaintTest : public ComctlTest {
protected:
    void SetUp() override {
        ComctlTest::SetUp();
        parent = parentWindow();
        // One 16 x 16 image: a red square on the light grey that becomes transparent.
        HDC screen = GetDC(nullptr);
        // A new memory DC holds a monochrome bitmap, so the colour bitmap is made from the screen
        // DC instead.
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
        HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192)), red = CreateSolidBrush(kRed);
        FillRect(mem, &all, grey);
        FillRect(mem, &square, red);
        DeleteObject(grey);
        DeleteObject(red);
        // The bitmap has to be out of the DC before the image list reads it and before it is
        // deleted.
        SelectObject(mem, old);
        DeleteDC(mem);
        images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
        // Pixels in exactly this grey go into the mask. The list keeps its own copy of the image,
        // so the bitmap can be deleted right after.
        ImageList_AddMasked(images, bmp, RGB(192, 192, 192));
        DeleteObject(bmp);
        tb = toolbar(parent, TBSTYLE_FLAT,
                     {button(1, 0), button(2, 0, TBSTYLE_BUTTON, 0), separator(),
                      button(3, 0, TBSTYLE_DROPDOWN),
                      button(4, 0, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_CHECKED)},
                     SIZE{300, 26}, TBSTYLE_EX_DRAWDDARROWS);
        SendMessageA(tb, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        idle();
    }
    // The bar goes first because it uses the image list but doesn't own it.
    void TearDown() override {
        DestroyWindow(tb);
        ImageList_Destroy(images);
        ComctlTest::TearDown();
    }
    // Offsets count from the item's corner, so the tests don't depend on where the bar puts it.
    // For item 0, whose top is 2, an offset of 7, 7 reads client pixel 7, 9.
    COLORREF at(int index, int dx, int dy) {
        RECT r = itemRect(tb, index);
        return clientPixel(tb, r.left + dx, r.top + dy);
    }
    HWND parent = nullptr, tb = nullptr;
    HIMAGELIST images = nullptr;
};

TEST_F(ToolbarPaintTest, ImagesAreCentredAndMasked) {
    // 23 x 22 with a 16 x 16 image: the image starts 3 pixels in, the square 4 further.
    EXPECT_EQ(at(0, 3 + 4, 3 + 4), kRed);
    // The square covers image pixels 4 to 11, so this is its last red pixel, and 2, 2 below is
    // still in the masked grey.
    EXPECT_EQ(at(0, 3 + 11, 3 + 11), kRed);
    EXPECT_EQ(at(0, 3 + 2, 3 + 2), GetSysColor(COLOR_BTNFACE)) << "the mask lets the face through";
    EXPECT_EQ(at(0, 0, 0), GetSysColor(COLOR_BTNFACE)) << "no edge on a flat bar at rest";
}

// The pixel lies inside the red square. Embossing may leave the shadow or the highlight there, so
// either passes, but the image's own colour doesn't.
TEST_F(ToolbarPaintTest, DisabledImageIsEmbossed) {
    COLORREF c = at(1, 3 + 6, 3 + 6);
    EXPECT_NE(c, kRed);
    EXPECT_TRUE(c == GetSysColor(COLOR_BTNSHADOW) || c == GetSysColor(COLOR_BTNHIGHLIGHT))
        << std::hex << c;
}

TEST_F(ToolbarPaintTest, HotAndPressedButtonsGetThinEdges) {
    // TB_SETHOTITEM takes an index and TB_PRESSBUTTON below a command, so 0 and 1 mean the same
    // button. Hot is raised, light at the top left and dark at the bottom right; pressed swaps the
    // two.
    SendMessageA(tb, TB_SETHOTITEM, 0, 0);
    idle();
    RECT r = itemRect(tb, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(at(0, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(0, w - 1, h - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(0, 1, 1), GetSysColor(COLOR_BTNFACE)) << "one pixel";

    SendMessageA(tb, TB_PRESSBUTTON, 1, TRUE);
    idle();
    EXPECT_EQ(at(0, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(0, w - 1, h - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The square started at 7, 7 and now starts at 8, 8, so its old corner is no longer red.
    EXPECT_EQ(at(0, 3 + 5, 3 + 5), kRed) << "the image moves one pixel right and down";
    EXPECT_NE(at(0, 3 + 4, 3 + 4), kRed);
}

TEST_F(ToolbarPaintTest, CheckedButtonIsSunkenOnADitheredFace) {
    EXPECT_EQ(at(4, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    // Both pixels lie above the image, in the row between edge and picture. Neighbours in a dither
    // differ, but which one is light depends on the pattern's origin, so either may be.
    COLORREF a = at(4, 2, 2), b = at(4, 3, 2);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == GetSysColor(COLOR_BTNHIGHLIGHT) || b == GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ToolbarPaintTest, SeparatorIsAnEtchedLineAndTheArrowATriangle) {
    RECT s = itemRect(tb, 2);
    // The separator runs from 46 to 54, so m is 50, with the dark line at 49 and the light one at
    // 50.
    int m = (s.left + s.right) / 2;
    EXPECT_EQ(clientPixel(tb, m - 1, s.top + 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(clientPixel(tb, m, s.top + 5), GetSysColor(COLOR_BTNHIGHLIGHT));

    RECT d = itemRect(tb, 3);
    // The arrow is centred in the last 13 pixels. With the button from 54 to 91, cx is (78 + 91) /
    // 2 = 84 and cy is 13. The triangle is five pixels wide at cy - 1 and narrows to one at cy +
    // 1; the two face pixels check that it is no wider.
    int cx = (d.right - 13 + d.right) / 2, cy = (d.top + d.bottom) / 2;
    EXPECT_EQ(clientPixel(tb, cx, cy + 1), GetSysColor(COLOR_BTNTEXT)) << "the tip";
    EXPECT_EQ(clientPixel(tb, cx - 2, cy - 1), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(clientPixel(tb, cx + 2, cy - 1), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(clientPixel(tb, cx - 2, cy), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(clientPixel(tb, cx - 3, cy - 1), GetSysColor(COLOR_BTNFACE));
}

// A window procedure gets no context of its own, so the one it replaces is kept here for
// GreenPainter to forward to.
WNDPROC g_toolbarProc = nullptr;

// WM_PAINT is answered here and not passed on, so the control draws nothing. Other messages still
// reach it and it keeps working as a toolbar.
LRESULT CALLBACK GreenPainter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(dc, &ps.rcPaint, green);
        DeleteObject(green);
        // What the painter of a subclass reads from the control.
        TBBUTTON b{};
        CallWindowProcA(g_toolbarProc, hwnd, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&b));
        RECT r{};
        CallWindowProcA(g_toolbarProc, hwnd, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        // The command becomes the red value and the rectangle the place, so a single pixel shows
        // that both queries were answered during painting.
        SetPixel(dc, r.left, r.top, RGB(b.idCommand, 0, 0));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return CallWindowProcA(g_toolbarProc, hwnd, msg, wParam, lParam);
}

TEST_F(ToolbarPaintTest, SubclassReplacesThePaintingCompletely) {
    g_toolbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GreenPainter)));
    // The whole client area has to be invalid, since the painter fills only rcPaint.
    InvalidateRect(tb, nullptr, TRUE);
    idle();
    EXPECT_EQ(at(0, 7, 7), RGB(0, 128, 0)) << "no image of the control's own";
    EXPECT_EQ(at(0, 0, 0), RGB(1, 0, 0));
    // The control gets its procedure back before TearDown destroys the window.
    SetWindowLongPtrA(tb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_toolbarProc));
}

} // namespace
