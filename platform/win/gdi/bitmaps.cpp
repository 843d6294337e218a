// Device-dependent bitmaps: compatible bitmaps, bitmaps from bits (1 bpp rows padded to 16 bits,
// bit 1 = white; 24 and 32 bpp as B, G, R[, X] bytes) and their bits and dimensions.
#include <cstring>

#include "platform/win/gdi/blit.h"

using namespace pl::gdi;

namespace {

// Bytes in one row, rounded up to whole 16-bit words. Three pixels at 24 bpp are 72 bits: (72 +
// 15) / 16 = 5 words, or 10 bytes with one of padding.
int DdbStride(int width, int bpp) {
    return ((width * bpp + 15) / 16) * 2;
}

// Picks the row layout for a depth. Depths without a case of their own, such as 4 or 8, use the
// 32-bit layout.
int FormatBits(UINT bpp) {
    switch (bpp) {
    case 1:
        return 1;
    case 16:
        return 16;
    case 24:
        return 24;
    default:
        return 32;
    }
}

void ReadDdbRow(pl::Surface& s, int y, const uint8_t* row, int bpp) {
    COLORREF* out = s.row(y);
    for (int x = 0; x < s.width; ++x) {
        switch (bpp) {
        case 1:
            // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 with mask
            // 0x80 >> 2 = 0x20.
            out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0x000000;
            break;
        case 16: {
            unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
            unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Each 5-bit channel repeats its top bits in the low ones so the full range is
            // reached: 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132. A plain shift would
            // turn white into 248.
            out[x] = RGB((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            break;
        }
        case 24:
            out[x] = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
        default:
            out[x] = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            break;
        }
    }
}

void WriteDdbRow(const pl::Surface& s, int y, uint8_t* row, int bpp) {
    const COLORREF* in = s.row(y);
    int stride = DdbStride(s.width, bpp);
    // The 1 bpp case just ORs bits in, so the row must start at zero. This also clears the
    // padding, and the buffer can be reused from row to row.
    std::memset(row, 0, static_cast<size_t>(stride));
    for (int x = 0; x < s.width; ++x) {
        COLORREF c = in[x];
        switch (bpp) {
        case 1:
            if (c & 0xFFFFFF) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            break;
        case 16: {
            unsigned v =
                ((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3);
            row[2 * x] = static_cast<uint8_t>(v);
            row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
            break;
        }
        case 24:
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
            break;
        default:
            row[4 * x] = GetBValue(c);
            row[4 * x + 1] = GetGValue(c);
            row[4 * x + 2] = GetRValue(c);
            row[4 * x + 3] = 0;
            break;
        }
    }
}

} // namespace

// A null hdc is accepted and gives a colour bitmap; a handle that is not null but names no context
// fails. A zero width or height returns the default bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    DC* dc = AsDC(hdc);
    if (hdc && !dc) return nullptr;
    if (cx == 0 || cy == 0) return DefaultBitmap();
    // A memory DC holding its default bitmap is monochrome; everything else is 32-bit colour.
    bool mono = dc && dc->mono();
    return NewBitmap(cx, cy, mono);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    if (nWidth == 0 || nHeight == 0) return DefaultBitmap();
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || nBitCount == 0 || nBitCount > 32)
        return nullptr;
    int bpp = FormatBits(nBitCount);
    HBITMAP h;
    Bitmap* b = NewBitmapObject(nWidth, nHeight, bpp == 1, &h);
    if (!b) return nullptr;
    // The bits are read just when their depth has its own layout. At 8 bpp FormatBits gives 32,
    // the test fails and lpBits is ignored, as reading it as 4 bytes per pixel would overrun the
    // buffer.
    if (lpBits && static_cast<int>(nBitCount) == bpp) {
        auto bits = static_cast<const uint8_t*>(lpBits);
        int stride = DdbStride(nWidth, bpp);
        for (int y = 0; y < nHeight; ++y)
            ReadDdbRow(b->surface, y, bits + static_cast<size_t>(y) * stride, bpp);
    }
    b->bitsPixel = bpp == 1 ? 1 : static_cast<int>(nBitCount);
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* pbm) {
    if (!pbm) return nullptr;
    return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits) {
    Bitmap* b = AsBitmap(hbit);
    if (!b || cb < 0) return 0;
    // A DIB section also has pixels outside the surface, so they are brought into it before the
    // rows are read.
    if (b->isDib()) PullDib(*b);
    int bpp = b->surface.monochrome ? 1 : FormatBits(static_cast<UINT>(b->bitsPixel));
    int stride = DdbStride(b->surface.width, bpp);
    LONG total = static_cast<LONG>(stride) * b->surface.height;
    if (!lpvBits) return total;
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    auto out = static_cast<uint8_t*>(lpvBits);
    LONG written = 0;
    for (int y = 0; y < b->surface.height && written < cb; ++y) {
        WriteDdbRow(b->surface, y, row.data(), bpp);
        // The last row may be cut short to fit: with a stride of 10 and cb = 25 the copies are 10,
        // 10 and 5 bytes.
        LONG n = cb - written < stride ? cb - written : stride;
        std::memcpy(out + written, row.data(), static_cast<size_t>(n));
        written += n;
    }
    return written;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits) {
    Bitmap* b = AsBitmap(hbm);
    if (!b || !pvBits || b->stock) return 0;
    int bpp = b->surface.monochrome ? 1 : FormatBits(static_cast<UINT>(b->bitsPixel));
    int stride = DdbStride(b->surface.width, bpp);
    auto in = static_cast<const uint8_t*>(pvBits);
    // Works in whole rows, unlike GetBitmapBits: 25 bytes at a stride of 10 set two rows and
    // return 20. Dropping the remainder keeps ReadDdbRow from reading past the input.
    int rows = static_cast<int>(cb / static_cast<DWORD>(stride));
    if (rows > b->surface.height) rows = b->surface.height;
    for (int y = 0; y < rows; ++y)
        ReadDdbRow(b->surface, y, in + static_cast<size_t>(y) * stride, bpp);
    if (b->isDib()) PushDib(*b);
    return static_cast<LONG>(rows) * stride;
}

BOOL GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize) {
    Bitmap* b = AsBitmap(hbit);
    if (!b || !lpsize) return FALSE;
    *lpsize = b->dimension;
    return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE lpsz) {
    Bitmap* b = AsBitmap(hbm);
    if (!b) return FALSE;
    // The old size is handed out before it is overwritten. It is a stored note for the caller;
    // changing it leaves the surface as it is.
    if (lpsz) *lpsz = b->dimension;
    b->dimension = SIZE{w, h};
    return TRUE;
}
