// BitBlt, StretchBlt and TransparentBlt over one nearest-neighbour transfer with ternary
// raster operations and the platform's colour/monochrome conversions.
#include "platform/win/gdi/blit.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win/gdi/raster.h"

namespace pl::gdi {

// The source DC supplies only the background that colour pixels are compared with when they turn
// monochrome; text and background for the opposite direction come from the destination DC. A null
// src, as with codes that use no source, leaves white as the background.
BlitColors ColorsFor(const DC& dst, const DC* src) {
    BlitColors c;
    c.srcBk = src ? src->st.bk : 0xFFFFFF;
    c.monoBlack = dst.st.text;
    c.monoWhite = dst.st.bk;
    return c;
}

// Negative sizes are first turned into positive ones plus flip flags. A plain same-size copy then
// goes row by row, and everything else takes a snapshot of the source and maps each destination
// pixel back into it. Destination pixels whose source position lies outside src keep their value
// in both paths.
void Blit(DC& dst, int dx, int dy, int dw, int dh, const Surface* src, int sx, int sy, int sw,
          int sh, unsigned rop, const BlitColors& colors) {
    rop &= 0xFF;
    bool usesSrc = RopUsesSource(rop);
    if (usesSrc && !src) return;
    // Without a source its size has no meaning. Copying the destination size makes the zero test
    // below depend on the destination alone, and a negative size toggles each flip twice, so no
    // mirroring remains.
    if (!usesSrc) {
        sw = dw;
        sh = dh;
    }
    // A negative size on one side mirrors, on both sides it cancels out. For example dx = 10, dw =
    // -4 becomes dx = 6, dw = 4 with flipX set, covering columns 6 to 9; a negative sw as well
    // clears flipX again.
    bool flipX = false, flipY = false;
    if (dw < 0) {
        dx += dw;
        dw = -dw;
        flipX = !flipX;
    }
    if (dh < 0) {
        dy += dh;
        dh = -dh;
        flipY = !flipY;
    }
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        flipX = !flipX;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        flipY = !flipY;
    }
    // An empty block draws nothing, and returning here keeps zero out of the divisors 2 * dw and 2
    // * dh below.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    Canvas cv(dst);
    if (!cv.ok()) return;
    bool dstMono = cv.mono();
    // A plain copy between two colour surfaces at the same size is what every buffered paint
    // ends in: copy whole rows instead of going pixel by pixel through the raster operation.
    if (rop == 0xCC && usesSrc && !flipX && !flipY && sw == dw && sh == dh && !dstMono &&
        !src->monochrome && src != &cv.surface()) {
        // The second rectangle is the whole source shifted into destination coordinates. With dx =
        // 10, sx = -2 and a source 5 wide, source column 0 lands on 12, so only columns 12 to 16
        // can be copied and no row is read out of bounds.
        RECT want = RectIntersection(RECT{dx, dy, dx + dw, dy + dh},
                                     RECT{dx - sx, dy - sy, dx - sx + src->width, dy - sy + src->height});
        if (RectEmpty(want)) return;
        for (const RECT& c : cv.clip().rects()) {
            RECT i = RectIntersection(c, want);
            if (RectEmpty(i)) continue;
            cv.touch(i);
            // The rows are copied with memcpy, which must not see overlapping memory; that is why
            // the condition above leaves out the case where src is the canvas's own surface.
            size_t bytes = static_cast<size_t>(i.right - i.left) * sizeof(COLORREF);
            for (int y = i.top; y < i.bottom; ++y)
                std::memcpy(cv.surface().row(y) + i.left, src->row(y - dy + sy) + (i.left - dx + sx), bytes);
        }
        return;
    }
    // Copy the source block first: source and destination may be the same surface.
    std::vector<COLORREF> block;
    // Records which block entries really came from the source. The colour cannot tell, since 0 is
    // also ordinary black.
    std::vector<unsigned char> present;
    if (usesSrc) {
        block.resize(static_cast<size_t>(sw) * sh);
        present.assign(block.size(), 0);
        for (int y = 0; y < sh; ++y) {
            int yy = sy + y;
            if (yy < 0 || yy >= src->height) continue;
            const COLORREF* row = src->row(yy);
            for (int x = 0; x < sw; ++x) {
                int xx = sx + x;
                if (xx < 0 || xx >= src->width) continue;
                // Conversion happens while the snapshot is taken, so the raster operation later
                // combines values already in the destination's kind. When both surfaces are of the
                // same kind the pixel passes unchanged apart from its cleared top byte.
                COLORREF s = row[xx] & 0xFFFFFF;
                if (src->monochrome && !dstMono)
                    s = s ? colors.monoWhite : colors.monoBlack;
                else if (!src->monochrome && dstMono)
                    s = s == (colors.srcBk & 0xFFFFFF) ? 0xFFFFFF : 0x000000;
                size_t k = static_cast<size_t>(y) * sw + x;
                block[k] = s & 0xFFFFFF;
                present[k] = 1;
            }
        }
    }
    BrushPaint brush;
    bool usesPat = RopUsesPattern(rop);
    if (usesPat) brush = MakeBrushPaint(dst, dst.st.brush);
    // The column mapping is the same for every row, so it is worked out once.
    std::vector<int> mapX(static_cast<size_t>(dw));
    for (int i = 0; i < dw; ++i) {
        // Samples at the centre of each destination pixel: floor((2i + 1) * sw / (2 * dw)), which
        // stays below sw. Shrinking 4 to 2 picks columns 1 and 3; stretching 2 to 4 picks 0, 0, 1,
        // 1, or 1, 1, 0, 0 when flipped.
        int m = static_cast<int>((static_cast<long long>(2 * i + 1) * sw) / (2LL * dw));
        mapX[static_cast<size_t>(i)] = flipX ? sw - 1 - m : m;
    }
    cv.forEach(RECT{dx, dy, dx + dw, dy + dh}, [&](COLORREF& px, int x, int y) {
        COLORREF s = 0, p = 0;
        if (usesSrc) {
            // Rows use the same centre rule as mapX, counted from dy because y is a surface
            // coordinate.
            int m = static_cast<int>((static_cast<long long>(2 * (y - dy) + 1) * sh) / (2LL * dh));
            int yy = flipY ? sh - 1 - m : m;
            size_t k = static_cast<size_t>(yy) * sw + mapX[static_cast<size_t>(x - dx)];
            // Leaving before the write keeps the destination pixel as it was, whatever the raster
            // operation.
            if (!present[k]) return;
            s = block[k];
        }
        if (usesPat && !brush.at(x, y, p)) return;
        px = cv.fix(Rop3(rop, p, s, px & 0xFFFFFF));
    });
}

// On success the caller gets both the handle and a pointer to the object, which the handle table
// now owns; on failure both are null.
Bitmap* NewBitmapObject(int width, int height, bool mono, HBITMAP* handle) {
    *handle = nullptr;
    // Besides the limit on each side, the total may not pass 2^26 pixels: 8192 x 8192 is just
    // accepted, 32767 x 32767 is not. The product is widened first so it cannot overflow.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 ||
        static_cast<long long>(width) * height > (1LL << 26))
        return nullptr;
    auto b = std::make_unique<Bitmap>();
    Bitmap* raw = b.get();
    b->surface.resize(width, height, 0);
    // A monochrome surface still stores one COLORREF per pixel; the flag changes how Blit reads
    // the values, and bitsPixel is set apart from it.
    b->surface.monochrome = mono;
    b->bitsPixel = mono ? 1 : 32;
    *handle = static_cast<HBITMAP>(Register(std::move(b)));
    return *handle ? raw : nullptr;
}

HBITMAP NewBitmap(int width, int height, bool mono) {
    HBITMAP h;
    NewBitmapObject(width, height, mono, &h);
    return h;
}

} // namespace pl::gdi

using namespace pl::gdi;

// Both rectangles are converted to surface coordinates, and mirroring is worked out separately
// because rectToSurface returns ordered corners. Blit reports no result, so a transfer that is
// clipped away still returns TRUE.
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop) {
    DC* dst = AsDC(hdcDest);
    if (!dst) return FALSE;
    unsigned code = (rop >> 16) & 0xFF;
    DC* src = AsDC(hdcSrc);
    if (RopUsesSource(code) && !src) return FALSE;
    RECT d = dst->rectToSurface(xDest, yDest, xDest + wDest, yDest + hDest);
    int dw = d.right - d.left, dh = d.bottom - d.top;
    // A negative width and a mapping whose x axis runs backwards each mirror the image, and
    // together they cancel. Comparing the mapped positions of 0 and 1 gives the axis direction.
    int dxs = (wDest < 0) != (dst->toDevice(1, 0).x < dst->toDevice(0, 0).x) ? -1 : 1;
    int dys = (hDest < 0) != (dst->toDevice(0, 1).y < dst->toDevice(0, 0).y) ? -1 : 1;
    const pl::Surface* ss = nullptr;
    int sx = 0, sy = 0, sw = dw, sh = dh, sxs = 1, sys = 1;
    if (src && RopUsesSource(code)) {
        ss = src->surface();
        if (!ss) return FALSE;
        if (Bitmap* b = src->bitmap(); b && b->isDib()) PullDib(*b);
        RECT s = src->rectToSurface(xSrc, ySrc, xSrc + wSrc, ySrc + hSrc);
        sx = s.left;
        sy = s.top;
        sw = s.right - s.left;
        sh = s.bottom - s.top;
        sxs = (wSrc < 0) != (src->toDevice(1, 0).x < src->toDevice(0, 0).x) ? -1 : 1;
        sys = (hSrc < 0) != (src->toDevice(0, 1).y < src->toDevice(0, 0).y) ? -1 : 1;
    }
    // Mirroring is expressed as negative sizes from the far edge.
    int dx0 = dxs < 0 ? d.right : d.left, dy0 = dys < 0 ? d.bottom : d.top;
    // With s.left = 10, s.right = 14 and sxs = -1, Blit receives sx = 14 and sw = -4, which it
    // turns back into columns 10 to 13, mirrored.
    int sx0 = sxs < 0 ? sx + sw : sx, sy0 = sys < 0 ? sy + sh : sy;
    Blit(*dst, dx0, dy0, dw * dxs, dh * dys, ss, sx0, sy0, sw * sxs, sh * sys, code,
         ColorsFor(*dst, src));
    return TRUE;
}

// When neither DC is scaled, sizes pass through unchanged and only the two corners need
// converting. Otherwise StretchBlt gets the same logical size for both sides and lets each DC
// apply its own mapping.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    DC* dst = AsDC(hdc);
    if (!dst) return FALSE;
    DC* src = AsDC(hdcSrc);
    if (!dst->scaled() && (!src || !src->scaled())) {
        unsigned code = (rop >> 16) & 0xFF;
        if (RopUsesSource(code) && !src) return FALSE;
        POINT d = dst->toSurface(x, y);
        const pl::Surface* ss = nullptr;
        POINT s{0, 0};
        if (src && RopUsesSource(code)) {
            ss = src->surface();
            if (!ss) return FALSE;
            if (Bitmap* b = src->bitmap(); b && b->isDib()) PullDib(*b);
            s = src->toSurface(x1, y1);
        }
        if (cx < 0 || cy < 0) return FALSE;
        Blit(*dst, d.x, d.y, cx, cy, ss, s.x, s.y, cx, cy, code, ColorsFor(*dst, src));
        return TRUE;
    }
    return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

// Works in two passes: AND with the mask blackens the pixels to be replaced and keeps the others,
// then OR adds the image, which is black wherever the destination must show through.
BOOL TransparentBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                    int ySrc, int wSrc, int hSrc, UINT crTransparent) {
    DC* dst = AsDC(hdcDest);
    DC* src = AsDC(hdcSrc);
    if (!dst || !src || wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0) return FALSE;
    const pl::Surface* ss = src->surface();
    if (!ss) return FALSE;
    // A copy of the source whose key-coloured pixels are kept out by a mask.
    RECT s = src->rectToSurface(xSrc, ySrc, xSrc + wSrc, ySrc + hSrc);
    int sw = s.right - s.left, sh = s.bottom - s.top;
    pl::Surface image(sw, sh, 0), mask(sw, sh, 0xFFFFFF);
    mask.monochrome = true;
    COLORREF key = crTransparent & 0xFFFFFF;
    for (int yy = 0; yy < sh; ++yy)
        for (int xx = 0; xx < sw; ++xx) {
            int px = s.left + xx, py = s.top + yy;
            // Positions outside the source keep the initial white mask and black image, so they
            // count as transparent.
            if (!ss->contains(px, py)) continue;
            COLORREF c = ss->row(py)[px] & 0xFFFFFF;
            // Monochrome pixels take the destination's colours before the key test, so the key is
            // compared with the colour that would be drawn.
            if (ss->monochrome && !dst->mono()) c = c ? dst->st.bk : dst->st.text;
            if (c == key) continue;
            image.row(yy)[xx] = c;
            mask.row(yy)[xx] = 0;
        }
    RECT d = dst->rectToSurface(xDest, yDest, xDest + wDest, yDest + hDest);
    // The default colours turn the mask's black and white into 0x000000 and 0xFFFFFF. The DC's own
    // text and background colours would spoil the AND.
    BlitColors mono;
    Blit(*dst, d.left, d.top, d.right - d.left, d.bottom - d.top, &mask, 0, 0, sw, sh, SRCAND >> 16,
         mono);
    // Must follow the AND pass, which would otherwise erase the image. Equal rectangles in both
    // passes make Blit sample the same positions, so mask and image stay aligned when stretched.
    Blit(*dst, d.left, d.top, d.right - d.left, d.bottom - d.top, &image, 0, 0, sw, sh,
         SRCPAINT >> 16, mono);
    return TRUE;
}
