// Icon objects: creation from a mask and a colour bitmap, copies, and DrawIcon/DrawIconEx
// (mask with SRCAND, then the image with SRCINVERT).
#include "platform/win/gdi/icons.h"

#include "platform/win/gdi/blit.h"
#include "platform/win/gdi/raster.h"

namespace pl::gdi {

// Builds icons from two surfaces of equal size, an AND mask and an image, and draws them by
// combining both with the destination. CreateIconIndirect turns bitmaps into that pair and hands
// it to NewIcon, which registers the object; drawing, querying and copying then find it again by
// handle. A mask pixel of 0 means the icon is opaque there, a white one lets the background
// through. IconShape reduces the mask to flags of the kind PaintShape and PaintShapeColor fill
// with a brush or a single colour.
HICON NewIcon(const Surface& color, const Surface& mask) {
    if (mask.width <= 0 || mask.height <= 0 || color.width != mask.width ||
        color.height != mask.height)
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->color = color;
    icon->color.monochrome = false;
    icon->mask = mask;
    icon->mask.monochrome = true;
    for (COLORREF& p : icon->mask.pixels)
        p = ToMono(p);
    return static_cast<HICON>(Register(std::move(icon)));
}

// Relies on NewIcon having reduced the mask to two colours, so a plain test against 0 separates
// opaque from transparent.
std::vector<uint8_t> IconShape(const Icon& icon) {
    std::vector<uint8_t> shape(icon.mask.pixels.size());
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = icon.mask.pixels[i] == 0 ? 1 : 0;
    return shape;
}

// Only the origin goes through the DC's mapping; w and h count surface pixels and are not scaled.
// w is also the row stride of shape, so shape must hold w * h entries: with w = 16, the pixel 3
// right and 2 down of the origin reads entry 35.
void PaintShape(DC& dc, int x, int y, int w, int h, const std::vector<uint8_t>& shape,
                HBRUSH brush) {
    BrushPaint paint = MakeBrushPaint(dc, brush);
    if (paint.none) return;
    POINT o = dc.toSurface(x, y);
    Canvas cv(dc);
    if (!cv.ok()) return;
    cv.forEach(RECT{o.x, o.y, o.x + w, o.y + h}, [&](COLORREF& px, int sx, int sy) {
        if (!shape[static_cast<size_t>(sy - o.y) * w + (sx - o.x)]) return;
        COLORREF c;
        // The brush may leave a pixel unpainted, in which case at() returns false and the old
        // pixel stays.
        if (paint.at(sx, sy, c)) px = cv.fix(c);
    });
}

void PaintShapeColor(DC& dc, int x, int y, int w, int h, const std::vector<uint8_t>& shape,
                     COLORREF c) {
    POINT o = dc.toSurface(x, y);
    Canvas cv(dc);
    if (!cv.ok()) return;
    // The colour is the same for the whole shape, so it is fitted to the canvas once, outside the
    // loop.
    COLORREF color = cv.fix(c);
    cv.forEach(RECT{o.x, o.y, o.x + w, o.y + h}, [&](COLORREF& px, int sx, int sy) {
        if (shape[static_cast<size_t>(sy - o.y) * w + (sx - o.x)]) px = color;
    });
}

} // namespace pl::gdi

using namespace pl::gdi;

namespace {

pl::Surface CopyOf(const Bitmap& b) {
    // A DIB goes through PullDib before its surface is copied; the cast is needed because that
    // call takes a non-const bitmap.
    if (b.isDib()) PullDib(const_cast<Bitmap&>(b));
    return b.surface;
}

HBITMAP BitmapFrom(const pl::Surface& s, bool mono) {
    HBITMAP h;
    Bitmap* b = NewBitmapObject(s.width, s.height, mono, &h);
    if (!b) return nullptr;
    // Replaces the new bitmap's whole pixel array, so s must hold exactly width * height pixels.
    b->surface.pixels = s.pixels;
    if (mono)
        for (COLORREF& p : b->surface.pixels)
            p = ToMono(p);
    return h;
}

} // namespace

HICON CreateIconIndirect(PICONINFO piconinfo) {
    if (!piconinfo) return nullptr;
    Bitmap* mask = AsBitmap(piconinfo->hbmMask);
    if (!mask) return nullptr;
    Bitmap* color = piconinfo->hbmColor ? AsBitmap(piconinfo->hbmColor) : nullptr;
    if (piconinfo->hbmColor && !color) return nullptr;
    pl::Surface m = CopyOf(*mask);
    HICON h = nullptr;
    bool monoIcon = false;
    if (color) {
        pl::Surface c = CopyOf(*color);
        // A mask of another size is fitted to the image, top-left aligned.
        pl::Surface fitted(c.width, c.height, 0xFFFFFF);
        // Pixels the mask does not reach keep the white fill and so stay transparent: a 16 x 16
        // mask on a 32 x 32 image leaves all but the top-left quarter unpainted. A larger mask is
        // cropped.
        for (int y = 0; y < c.height && y < m.height; ++y)
            for (int x = 0; x < c.width && x < m.width; ++x)
                fitted.row(y)[x] = m.row(y)[x];
        if (c.monochrome)
            for (COLORREF& p : c.pixels)
                p = p ? 0xFFFFFF : 0;
        h = NewIcon(c, fitted);
    } else {
        // Monochrome icon: the AND half above the XOR half.
        int half = m.height / 2;
        // An odd height rounds down and drops the last row, and a mask one row high has no two
        // halves to split.
        if (half <= 0) return nullptr;
        pl::Surface andMask(m.width, half, 0), xorImage(m.width, half, 0);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < m.width; ++x) {
                andMask.row(y)[x] = m.row(y)[x];
                xorImage.row(y)[x] = m.row(y + half)[x] ? 0xFFFFFF : 0;
            }
        h = NewIcon(xorImage, andMask);
        monoIcon = true;
    }
    if (Icon* icon = AsIcon(h)) {
        icon->fIcon = piconinfo->fIcon;
        icon->xHotspot = piconinfo->xHotspot;
        icon->yHotspot = piconinfo->yHotspot;
        icon->monoIcon = monoIcon;
        // Icons take their centre as hotspot whatever the caller passed, (16, 16) for 32 x 32;
        // cursors keep the caller's.
        if (piconinfo->fIcon) {
            icon->xHotspot = static_cast<DWORD>(icon->width() / 2);
            icon->yHotspot = static_cast<DWORD>(icon->height() / 2);
        }
    }
    return h;
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
    Icon* icon = AsIcon(hIcon);
    if (!icon || !piconinfo) return FALSE;
    ICONINFO info{};
    info.fIcon = icon->fIcon;
    info.xHotspot = icon->xHotspot;
    info.yHotspot = icon->yHotspot;
    // Reverses the split made in CreateIconIndirect: the mask goes above the image in one bitmap
    // of double height, and hbmColor stays null.
    if (icon->monoIcon) {
        pl::Surface both(icon->width(), icon->height() * 2, 0);
        for (int y = 0; y < icon->height(); ++y)
            for (int x = 0; x < icon->width(); ++x) {
                both.row(y)[x] = icon->mask.row(y)[x];
                both.row(y + icon->height())[x] = icon->color.row(y)[x];
            }
        info.hbmMask = BitmapFrom(both, true);
        if (!info.hbmMask) return FALSE;
    } else {
        info.hbmMask = BitmapFrom(icon->mask, true);
        info.hbmColor = BitmapFrom(icon->color, false);
        if (!info.hbmMask || !info.hbmColor) {
            // The caller receives both bitmaps or neither, so the one that was made is deleted and
            // piconinfo stays untouched.
            if (info.hbmMask) DeleteObject(info.hbmMask);
            if (info.hbmColor) DeleteObject(info.hbmColor);
            return FALSE;
        }
    }
    *piconinfo = info;
    return TRUE;
}

HICON CopyIcon(HICON hIcon) {
    Icon* icon = AsIcon(hIcon);
    if (!icon) return nullptr;
    auto copy = std::make_unique<Icon>(*icon);
    // The copy is a new object with its own handle, so it must not inherit the original's
    // selection count or stock mark.
    copy->selected = 0;
    copy->stock = false;
    return static_cast<HICON>(Register(std::move(copy)));
}

BOOL DestroyIcon(HICON hIcon) {
    if (!AsIcon(hIcon)) return FALSE;
    Unregister(hIcon);
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
    (void)istepIfAniCur;
    DC* dc = AsDC(hdc);
    Icon* icon = AsIcon(hIcon);
    if (!dc || !icon) return FALSE;
    if ((diFlags & DI_NORMAL) == 0) return FALSE;
    // A zero size means the icon's own, worked out for each axis separately.
    int cx = cxWidth ? cxWidth : icon->width();
    int cy = cyWidth ? cyWidth : icon->height();
    if (hbrFlickerFreeDraw) {
        RECT r{xLeft, yTop, xLeft + cx, yTop + cy};
        FillRect(hdc, &r, hbrFlickerFreeDraw);
    }
    RECT d = dc->rectToSurface(xLeft, yTop, xLeft + cx, yTop + cy);
    // The mask's black keeps the image, its white the background: plain black and white here,
    // whatever the DC's text and background colours are.
    BlitColors plain;
    int w = icon->width(), h = icon->height();
    if (diFlags & DI_MASK)
        Blit(*dc, d.left, d.top, d.right - d.left, d.bottom - d.top, &icon->mask, 0, 0, w, h,
             SRCAND >> 16, plain);
    // The mask must come first: AND blackens the opaque pixels and XOR then puts the image there.
    // Where the mask is white, a black image pixel leaves the background and a white one inverts
    // it. Without the mask step the image is simply copied. The shift by 16 leaves the operation's
    // index, 0x66 for SRCINVERT.
    if (diFlags & DI_IMAGE)
        Blit(*dc, d.left, d.top, d.right - d.left, d.bottom - d.top, &icon->color, 0, 0, w, h,
             (diFlags & DI_MASK) ? (SRCINVERT >> 16) : (SRCCOPY >> 16), plain);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}
