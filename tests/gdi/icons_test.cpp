// Icons, DrawIconEx, DrawState and image lists.
#include "platform/win/styles.h"
#include "tests/gdi/gdi_fixture.h"

using namespace pl::gdi::test;

namespace {

// Builds small icons and image lists with known shapes, draws them on a green surface and counts
// the colours that result. The green shows wherever a mask lets the destination through. Icons
// come from a mask and a colour bitmap, while image lists derive their mask from a key colour in a
// strip. The handle tests also check ownership: copies outlive their source, and destroyed handles
// are refused.
const COLORREF kBack = RGB(10, 200, 10);
const COLORREF kRed = RGB(255, 0, 0);

// A 4 x 4 icon: red in the top-left 2 x 2 block (opaque), transparent elsewhere.
HICON MakeIcon() {
    HBITMAP colour = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    pl::Surface* c = pl::gdi::SurfaceOfBitmap(colour);
    pl::Surface* m = pl::gdi::SurfaceOfBitmap(mask);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool opaque = x < 2 && y < 2;
            c->row(y)[x] = opaque ? kRed : 0;
            // Drawing ANDs the mask with the destination and then combines the image by XOR. White
            // in the mask with 0 in the colour bitmap keeps the destination; 0 in the mask clears
            // it so that red appears unchanged.
            m->row(y)[x] = opaque ? 0 : 0xFFFFFF;
        }
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // The icon holds copies.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

} // namespace

TEST(GdiIcons, DrawIconExAppliesMaskThenImage) {
    HICON icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    SurfaceDC s(8, 8, kBack);
    // A monochrome bitmap normally takes the DC's text and background colours when copied to a
    // colour surface. With blue text the mask's 0 pixels would no longer clear the destination,
    // and red would come out mixed.
    SetTextColor(s.dc, RGB(0, 0, 255)); // must not tint the mask
    // Zero width and height with no default-size flag mean the icon's own 4 x 4 size.
    ASSERT_TRUE(DrawIconEx(s.dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(s.at(1, 1), kRed);
    EXPECT_EQ(s.at(2, 2), kRed);
    // Drawn at (1, 1), the opaque block covers 1 to 2 in both directions, so (3, 3) is the first
    // transparent pixel on the diagonal.
    EXPECT_EQ(s.at(3, 3), kBack);
    EXPECT_EQ(s.at(4, 1), kBack);
    EXPECT_EQ(s.count(kRed), 4);
    // Stretched to 8 x 8 the opaque block doubles.
    SurfaceDC big(8, 8, kBack);
    DrawIconEx(big.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(big.count(kRed), 16);
    // The mask alone blackens the opaque part.
    SurfaceDC maskOnly(8, 8, kBack);
    DrawIconEx(maskOnly.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    // Only the AND step runs: the 2 x 2 opaque block turns black and the white mask pixels leave
    // the green alone.
    EXPECT_EQ(maskOnly.count(RGB(0, 0, 0)), 4);
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, so destroying or drawing it again must fail.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(s.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(GdiIcons, GetIconInfoReturnsCopiesAndCopyIconIsIndependent) {
    HICON icon = MakeIcon();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(pl::gdi::SurfaceOfBitmap(info.hbmColor)->row(0)[0], kRed);
    // GetIconInfo hands over two new bitmaps that the caller must delete; the icon stays usable,
    // as the copy below shows.
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    HICON copy = CopyIcon(icon);
    // The source goes first, so the drawing below can succeed only if the copy holds its own
    // pixels.
    DestroyIcon(icon);
    SurfaceDC s(4, 4, kBack);
    EXPECT_TRUE(DrawIcon(s.dc, 0, 0, copy));
    EXPECT_EQ(s.at(0, 0), kRed);
    DestroyIcon(copy);
}

TEST(GdiIcons, DrawStateMonoFillsTheShapeWithTheBrushColour) {
    HICON icon = MakeIcon();
    SurfaceDC s(8, 8, kBack);
    Owned brush(CreateSolidBrush(RGB(1, 2, 3)));
    // For DST_ICON the icon handle travels in the first data parameter. DSS_MONO uses only the
    // shape and paints it with the brush.
    ASSERT_TRUE(DrawStateA(s.dc, static_cast<HBRUSH>(brush.obj), nullptr,
                           reinterpret_cast<LPARAM>(icon), 0, 2, 2, 4, 4, DST_ICON | DSS_MONO));
    EXPECT_EQ(s.count(RGB(1, 2, 3)), 4);
    EXPECT_EQ(s.at(2, 2), RGB(1, 2, 3));
    EXPECT_EQ(s.at(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(s.at(4, 4), kBack);
    // Normal state draws the icon itself.
    SurfaceDC n(8, 8, kBack);
    DrawStateA(n.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0,
               DST_ICON | DSS_NORMAL);
    EXPECT_EQ(n.count(kRed), 4);
    // Disabled: embossed in the shadow colour with a highlight one pixel down and right.
    SurfaceDC d(8, 8, kBack);
    DrawStateA(d.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0,
               DST_ICON | DSS_DISABLED);
    // (0, 0) belongs only to the unshifted shape, and (2, 2) only to the copy moved by one pixel,
    // so neither check depends on which colour wins where they overlap.
    EXPECT_EQ(d.at(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(d.at(2, 2), GetSysColor(COLOR_3DHILIGHT));
    DestroyIcon(icon);
}

TEST(GdiImageList, AddMaskedDrawsTransparently) {
    const COLORREF grey = RGB(192, 192, 192), blue = RGB(0, 0, 255);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
    ASSERT_NE(list, nullptr);
    // A strip of two images on the light grey background; a blue dot in each.
    HBITMAP strip = CreateBitmap(8, 4, 1, 32, nullptr);
    pl::Surface* px = pl::gdi::SurfaceOfBitmap(strip);
    for (COLORREF& c : px->pixels)
        c = grey;
    px->row(1)[1] = blue;
    // Column 6 of the strip is column 2 of the second image. Drawn at (3, 3), its dot therefore
    // lands at (3 + 2, 3 + 2) = (5, 5).
    px->row(2)[6] = blue;
    // An 8-pixel strip is cut into 8 / 4 = 2 images. The return value is the index of the first
    // one added.
    EXPECT_EQ(ImageList_AddMasked(list, strip, grey), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 4);
    // The list has no background colour yet, so ILD_NORMAL must also draw transparently: one blue
    // pixel and 63 untouched ones.
    for (UINT style : {UINT(ILD_TRANSPARENT), UINT(ILD_NORMAL)}) {
        SurfaceDC s(8, 8, kBack);
        ASSERT_TRUE(ImageList_Draw(list, 1, s.dc, 3, 3, style));
        EXPECT_EQ(s.at(5, 5), blue) << style;
        EXPECT_EQ(s.count(blue), 1) << style;
        EXPECT_EQ(s.count(grey), 0) << style;
        EXPECT_EQ(s.count(kBack), 63) << style;
    }
    // An image as an icon keeps the shape.
    HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    SurfaceDC s(4, 4, kBack);
    DrawIconEx(s.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(s.at(1, 1), blue);
    EXPECT_EQ(s.count(kBack), 15);
    DestroyIcon(icon);
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    // Removing image 0 moves the other down to index 0, so index 1 is now out of range.
    EXPECT_FALSE(ImageList_Draw(list, 1, s.dc, 0, 0, ILD_NORMAL));
    // An index of -1 removes all images but keeps the list itself alive.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    DeleteObject(strip);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

TEST(GdiImageList, BackgroundColourFillsMaskedPixels) {
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 1, 1);
    HBITMAP bm = CreateBitmap(2, 1, 1, 32, nullptr);
    pl::Surface* px = pl::gdi::SurfaceOfBitmap(bm);
    px->row(0)[0] = RGB(255, 0, 255);
    px->row(0)[1] = RGB(1, 1, 1);
    ImageList_AddMasked(list, bm, RGB(255, 0, 255));
    // The setter returns the previous colour; CLR_NONE means that masked pixels were transparent
    // until now.
    EXPECT_EQ(ImageList_SetBkColor(list, RGB(7, 7, 7)), CLR_NONE);
    SurfaceDC s(2, 1, kBack);
    ImageList_Draw(list, 0, s.dc, 0, 0, ILD_NORMAL);
    // The first pixel matches the key colour and is masked, so it now gets the list's background
    // instead of the green. The second is drawn as it is.
    EXPECT_EQ(s.at(0, 0), RGB(7, 7, 7));
    EXPECT_EQ(s.at(1, 0), RGB(1, 1, 1));
    DeleteObject(bm);
    ImageList_Destroy(list);
}
