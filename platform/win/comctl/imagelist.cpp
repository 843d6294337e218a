// Image lists: equally sized images, each with an optional mask, drawn through the drawing
// layer's block transfers (mask with SRCAND, then the image with SRCPAINT).
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi/blit.h"
#include "platform/win/gdi/icons.h"
#include "platform/win/gdi/raster.h"
#include "platform/win/handle_table.h"
#include "platform/win/styles.h"

namespace {

using pl::Surface;
using namespace pl::gdi;

// Keeps image lists in a handle table and turns bitmaps and icons into pairs of equally sized
// surfaces, a colour image and a mask, stored at the same index of two vectors. Bitmaps go through
// one strip splitter, while icons are scaled pixel by pixel. Drawing chooses from the style bits
// between mask-then-image, composition over a background colour and a plain copy. The two vectors
// must grow, shrink and be overwritten together, because one index check covers both.
struct ImageList {
    int cx = 0, cy = 0;
    UINT flags = 0;
    int grow = 4;
    COLORREF bk = CLR_NONE;
    std::vector<Surface> images;
    std::vector<Surface> masks; // white = transparent
    bool masked() const { return (flags & ILC_MASK) != 0; }
};

// A local static is built on first use, so no other static initialiser can reach the table before
// it exists.
pl::HandleTable<ImageList>& Lists() {
    static pl::HandleTable<ImageList> table(4096);
    return table;
}

ImageList* Get(HIMAGELIST h) {
    return h ? Lists().get(reinterpret_cast<uintptr_t>(h)) : nullptr;
}

// Pixels beyond the source keep the `outside` fill, so a strip lower than the list's images still
// gives full-height images, padded at the bottom. The top byte of copied pixels is dropped.
Surface Cut(const Surface& src, int x0, int y0, int w, int h, COLORREF outside) {
    Surface out(w, h, outside);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (src.contains(x0 + x, y0 + y)) out.row(y)[x] = src.row(y0 + y)[x0 + x] & 0xFFFFFF;
    return out;
}

// The result points into the bitmap object and is borrowed, not owned. For a DIB, PullDib has to
// run before the surface is read. Null means the handle is no bitmap, which callers treat as
// failure or, for a mask, as no mask.
const Surface* PixelsOf(HBITMAP hbm) {
    Bitmap* b = AsBitmap(hbm);
    if (!b) return nullptr;
    if (b->isDib()) PullDib(*b);
    return &b->surface;
}

// Splits a strip into images of the list's size; `mask` may be null (then all opaque).
int AddStrip(ImageList& list, const Surface& strip, const Surface* mask, int at) {
    // Only whole images count: a strip 50 wide in a list of 16 gives 3 images and drops the last 2
    // columns. A strip narrower than one image fails before the list is touched.
    int n = strip.width / list.cx;
    if (n <= 0) return -1;
    // A negative `at` appends. Either way the index of the first image written is returned.
    int first = at < 0 ? static_cast<int>(list.images.size()) : at;
    for (int i = 0; i < n; ++i) {
        Surface image = Cut(strip, i * list.cx, 0, list.cx, list.cy, 0);
        if (strip.monochrome) {
            image.monochrome = false;
        }
        // Without a mask an all-zero one is stored, even for lists without ILC_MASK, so that both
        // vectors keep the same length.
        Surface m =
            mask ? Cut(*mask, i * list.cx, 0, list.cx, list.cy, 0) : Surface(list.cx, list.cy, 0);
        m.monochrome = true;
        for (COLORREF& p : m.pixels)
            p = ToMono(p);
        // A replacing strip that runs past the end goes on by appending: three images at index 4
        // of a list of 5 overwrite number 4 and add two more.
        if (at >= 0 && first + i < static_cast<int>(list.images.size())) {
            list.images[static_cast<size_t>(first + i)] = std::move(image);
            list.masks[static_cast<size_t>(first + i)] = std::move(m);
        } else {
            list.images.push_back(std::move(image));
            list.masks.push_back(std::move(m));
        }
    }
    return first;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
    // Positive sizes matter later on: AddStrip divides by cx, and the icon scaling divides by cx
    // and cy.
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || cInitial < 0) return nullptr;
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = std::max(1, cGrow);
    // cInitial is only a capacity hint, capped at 1024. The new list is still empty.
    list->images.reserve(static_cast<size_t>(std::min(cInitial, 1024)));
    return reinterpret_cast<HIMAGELIST>(Lists().add(std::move(list)));
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
    if (!Get(himl)) return FALSE;
    Lists().remove(reinterpret_cast<uintptr_t>(himl));
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
    ImageList* list = Get(himl);
    const Surface* image = PixelsOf(hbmImage);
    if (!list || !image) return -1;
    // A list without ILC_MASK ignores the mask bitmap. A masked list given none stores the images
    // as fully opaque.
    const Surface* mask = list->masked() && hbmMask ? PixelsOf(hbmMask) : nullptr;
    return AddStrip(*list, *image, mask, -1);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
    ImageList* list = Get(himl);
    const Surface* image = PixelsOf(hbmImage);
    if (!list || !image || image->width <= 0 || image->height <= 0) return -1;
    if (!list->masked()) return AddStrip(*list, *image, nullptr, -1);
    // CLR_DEFAULT takes the key from the top left pixel of the bitmap. The top byte is cleared so
    // that the key compares equal to the pixels below, which are cut to 24 bits as well.
    COLORREF key = crMask == CLR_DEFAULT ? image->row(0)[0] & 0xFFFFFF : crMask & 0xFFFFFF;
    // Pixels of the mask colour become transparent, and black in the image so that OR-ing the
    // image onto the masked background leaves the background there.
    Surface colour = *image;
    colour.monochrome = false;
    // The mask has the image's dimensions, so one flat index reaches the same pixel in both.
    Surface mask(image->width, image->height, 0);
    for (size_t i = 0; i < colour.pixels.size(); ++i) {
        COLORREF c = image->pixels[i] & 0xFFFFFF;
        if (image->monochrome) c = c ? 0xFFFFFF : 0;
        colour.pixels[i] = c;
        if (c == key) {
            mask.pixels[i] = 0xFFFFFF;
            colour.pixels[i] = 0;
        }
    }
    return AddStrip(*list, colour, &mask, -1);
}

// Uses the strip splitter with i as its start, so a bitmap wider than one image carries on into
// the entries after i.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
    ImageList* list = Get(himl);
    const Surface* image = PixelsOf(hbmImage);
    if (!list || !image || i < 0 || i >= static_cast<int>(list->images.size())) return FALSE;
    const Surface* mask = list->masked() && hbmMask ? PixelsOf(hbmMask) : nullptr;
    return AddStrip(*list, *image, mask, i) >= 0;
}

// An index of -1 appends and the new index is returned. An index equal to the count is rejected,
// so appending needs the explicit -1.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
    ImageList* list = Get(himl);
    Icon* icon = AsIcon(hicon);
    if (!list || !icon || i < -1 || i >= static_cast<int>(list->images.size())) return -1;
    // Fitted to the list's size by nearest neighbour, as icons of another size are.
    Surface image(list->cx, list->cy, 0), mask(list->cx, list->cy, 0xFFFFFF);
    mask.monochrome = true;
    for (int y = 0; y < list->cy; ++y)
        for (int x = 0; x < list->cx; ++x) {
            // From a 32 wide icon to a 16 wide list, column 5 reads source column 10. From 16 to
            // 32, columns 10 and 11 both read column 5. As x stays below cx, the result stays
            // below the icon's width.
            int sx = x * icon->width() / list->cx, sy = y * icon->height() / list->cy;
            mask.row(y)[x] = icon->mask.row(sy)[sx];
            COLORREF c = icon->color.row(sy)[sx];
            // Transparent pixels are stored black, because drawing ORs the image onto the
            // background.
            image.row(y)[x] = mask.row(y)[x] ? 0 : c;
        }
    if (i == -1) {
        list->images.push_back(std::move(image));
        list->masks.push_back(std::move(mask));
        return static_cast<int>(list->images.size()) - 1;
    }
    list->images[static_cast<size_t>(i)] = std::move(image);
    list->masks[static_cast<size_t>(i)] = std::move(mask);
    return i;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i) {
    ImageList* list = Get(himl);
    if (!list) return FALSE;
    // -1 empties the list. Removing a single image moves the later ones down by one, so indices
    // that callers hold beyond i change meaning.
    if (i == -1) {
        list->images.clear();
        list->masks.clear();
        return TRUE;
    }
    if (i < 0 || i >= static_cast<int>(list->images.size())) return FALSE;
    list->images.erase(list->images.begin() + i);
    list->masks.erase(list->masks.begin() + i);
    return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy,
                      COLORREF rgbBk, COLORREF rgbFg, UINT fStyle) {
    ImageList* list = Get(himl);
    DC* dc = AsDC(hdcDst);
    if (!list || !dc || i < 0 || i >= static_cast<int>(list->images.size())) return FALSE;
    const Surface& image = list->images[static_cast<size_t>(i)];
    const Surface& mask = list->masks[static_cast<size_t>(i)];
    // Zero or negative extents mean the full size and larger ones are cut to it. Nothing is
    // stretched, since source and destination share w and h.
    int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
    int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
    // Blit takes this converted point, while PaintShapeColor below is given the unconverted x and
    // y.
    POINT o = dc->toSurface(x, y);
    BlitColors plain;
    if (fStyle & ILD_MASK) {
        // The shift leaves the operation's index byte, which is what Blit takes: SRCCOPY,
        // 0x00CC0020, becomes 0xCC. A list without masks draws black here, the same as a fully
        // opaque mask.
        Blit(*dc, o.x, o.y, w, h, list->masked() ? &mask : nullptr, 0, 0, w, h,
             list->masked() ? (SRCCOPY >> 16) : (BLACKNESS >> 16), plain);
        return TRUE;
    }
    COLORREF bk = rgbBk == CLR_DEFAULT ? list->bk : rgbBk;
    // ILD_IMAGE wins over ILD_TRANSPARENT, which in turn wins over a background colour. With
    // CLR_NONE as the background, a masked image is transparent even without the flag.
    bool transparent =
        list->masked() && !(fStyle & ILD_IMAGE) && ((fStyle & ILD_TRANSPARENT) || bk == CLR_NONE);
    if (transparent) {
        // The order matters: AND-ing keeps the destination under white mask pixels and blackens it
        // under opaque ones, then OR-ing fills the black shape. Image pixels that are not black
        // under the white part would mix into the background.
        Blit(*dc, o.x, o.y, w, h, &mask, 0, 0, w, h, SRCAND >> 16, plain);
        Blit(*dc, o.x, o.y, w, h, &image, 0, 0, w, h, SRCPAINT >> 16, plain);
    } else if (list->masked() && !(fStyle & ILD_IMAGE)) {
        // Masked pixels show the background colour.
        Surface composed = image;
        for (size_t k = 0; k < composed.pixels.size(); ++k)
            if (mask.pixels[k]) composed.pixels[k] = bk & 0xFFFFFF;
        Blit(*dc, o.x, o.y, w, h, &composed, 0, 0, w, h, SRCCOPY >> 16, plain);
    } else {
        Blit(*dc, o.x, o.y, w, h, &image, 0, 0, w, h, SRCCOPY >> 16, plain);
    }
    if (fStyle & (ILD_BLEND25 | ILD_BLEND50)) {
        // Selected and focused images: a dither of the highlight over the opaque pixels.
        COLORREF fg =
            (rgbFg == CLR_DEFAULT || rgbFg == CLR_NONE) ? GetSysColor(COLOR_HIGHLIGHT) : rgbFg;
        std::vector<uint8_t> shape(static_cast<size_t>(w) * h);
        bool fifty = (fStyle & ILD_BLEND50) != 0;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                bool opaque = !list->masked() || mask.row(yy)[xx] == 0;
                // Half density is a checkerboard, the other one pixel in four. Pixel (1,1) is set
                // in the first, as 1 + 1 is even, but not in the second, which needs both
                // coordinates even. With both flags given, half density is used.
                bool dot = fifty ? ((xx + yy) & 1) == 0 : ((xx & 1) == 0 && (yy & 1) == 0);
                shape[static_cast<size_t>(yy) * w + xx] = opaque && dot;
            }
        PaintShapeColor(*dc, x, y, w, h, shape, fg);
    }
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
    // Zero extents select the full size, and the two CLR_DEFAULT values select the list's own
    // background and the system highlight colour.
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags) {
    (void)flags;
    ImageList* list = Get(himl);
    if (!list || i < 0 || i >= static_cast<int>(list->images.size())) return nullptr;
    const Surface& image = list->images[static_cast<size_t>(i)];
    if (list->masked()) return NewIcon(image, list->masks[static_cast<size_t>(i)]);
    // An icon needs a mask, so a list without masks supplies an all-zero one, which leaves every
    // pixel opaque.
    Surface opaque(list->cx, list->cy, 0);
    opaque.monochrome = true;
    return NewIcon(image, opaque);
}

int ImageList_GetImageCount(HIMAGELIST himl) {
    ImageList* list = Get(himl);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    ImageList* list = Get(himl);
    if (!list || !cx || !cy) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
    ImageList* list = Get(himl);
    if (!list || cx <= 0 || cy <= 0) return FALSE;
    // A new size empties the list, as on the platform.
    list->cx = cx;
    list->cy = cy;
    list->images.clear();
    list->masks.clear();
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
    ImageList* list = Get(himl);
    if (!list) return CLR_NONE;
    COLORREF old = list->bk;
    // CLR_NONE has all 32 bits set, so cutting it to 24 bits would turn "no background" into
    // white. It is therefore kept apart.
    list->bk = clrBk == CLR_NONE ? CLR_NONE : (clrBk & 0xFFFFFF);
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
    ImageList* list = Get(himl);
    return list ? list->bk : CLR_NONE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl) {
    ImageList* list = Get(himl);
    if (!list) return nullptr;
    // Copying the structure copies both vectors, so adding to or removing from one list does not
    // change the other.
    return reinterpret_cast<HIMAGELIST>(Lists().add(std::make_unique<ImageList>(*list)));
}
