// LoadBitmap, LoadIcon and LoadImage: resources decoded to pixels, then made into GDI objects
// through the standard calls. Built once the drawing layer's gdi.h is there.

#if __has_include("platform/win/gdi.h")

#include "platform/win/gdi.h"
#include "platform/win/res/dib.h"
#include "platform/win/res/icon_group.h"
#include "platform/win/res/image_bits.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace {

// SM_CXICON: the size LoadIcon loads.
constexpr int kIconSize = 32;

HBITMAP bitmapFrom(const pl::res::DecodedImage& image) {
    const std::vector<DWORD> bits = pl::res::ColourBits32(image);
    return CreateBitmap(image.width, image.height, 1, 32, bits.data());
}

HICON iconFrom(const pl::res::DecodedImage& image) {
    const std::vector<BYTE> mask = pl::res::MaskBits1(image);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = bitmapFrom(image);
    info.hbmMask = CreateBitmap(image.width, image.height, 1, 1, mask.data());
    HICON icon = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
    // The icon keeps copies of both bitmaps.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return icon;
}

HICON loadIcon(HINSTANCE hInstance, LPCSTR name, int cx, int cy) {
    const auto image = pl::res::LoadIconImage(hInstance, name, cx, cy);
    return image ? iconFrom(*image) : nullptr;
}

} // namespace

HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    const auto dib = pl::res::FindResourceData(hInstance, RT_BITMAP, lpBitmapName);
    if (dib.empty()) return nullptr;
    std::string why;
    const auto image = pl::res::DecodeDib(dib, &why);
    if (!image) {
        pl::res::ReportBadResource("bitmap", lpBitmapName, why);
        return nullptr;
    }
    return bitmapFrom(*image);
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    return loadIcon(hInstance, lpIconName, kIconSize, kIconSize);
}

HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    // Files are not a module's resources; nothing in the program loads pictures from files.
    if (fuLoad & LR_LOADFROMFILE) return nullptr;
    switch (type) {
    case IMAGE_BITMAP:
        return LoadBitmapA(hInst, name);
    case IMAGE_ICON:
        if (cx == 0) cx = kIconSize;
        if (cy == 0) cy = kIconSize;
        return loadIcon(hInst, name, cx, cy);
    default:
        return nullptr;
    }
}

#endif
