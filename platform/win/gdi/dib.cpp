// Device-independent bitmaps: reading and writing DIB bits (1, 4, 8, 16, 24, 32 bpp in,
// 1, 24, 32 bpp out; top-down and bottom-up), DIB sections and StretchDIBits.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win/gdi/blit.h"

namespace pl::gdi {

namespace {

// Converts between packed scan lines and the COLORREF pixels of a surface. Parse checks a header
// and turns it into a DibFormat, and ReadPixel, WritePixel and ScanRow then work from that
// description. A DIB section keeps its image twice: in dibBits, whose address the creator
// receives, and in the surface. PullDib copies bits to surface and PushDib copies back, so the
// transfer functions pull before they use a section's surface, and SetDIBits pushes after changing
// it. StretchDIBits decodes into a temporary surface and leaves the rest to Blit.
struct DibFormat {
    int width = 0, height = 0;
    bool topDown = false;
    int bpp = 0;
    int stride = 0;
    DWORD masks[3] = {0, 0, 0};
    std::vector<COLORREF> palette;
};

// Counts the zero bits below the lowest set bit, so 0x7C00 gives 10. A zero mask gives 0; without
// the first test the loop would never end on it.
int Shift(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Measures the run of ones that starts at the lowest set bit: 0x03E0 gives 5. Bits above a gap in
// the mask are not counted.
int Width(DWORD mask) {
    mask >>= Shift(mask);
    int w = 0;
    while (mask & 1) {
        mask >>= 1;
        ++w;
    }
    return w;
}

// Brings a masked field to 0..255. Fields of eight bits or more keep their top eight; narrower
// ones are scaled with rounding, so 16 in a 5-bit field gives (16 * 255 + 15) / 31 = 132 and 31
// gives 255. The early return for a zero mask also prevents a division by zero.
BYTE Channel(DWORD v, DWORD mask) {
    if (!mask) return 0;
    int w = Width(mask);
    DWORD c = (v & mask) >> Shift(mask);
    if (w >= 8) return static_cast<BYTE>(c >> (w - 8));
    return static_cast<BYTE>((c * 255 + ((1u << w) - 1) / 2) / ((1u << w) - 1));
}

// Here colors is whatever follows the header: a colour table, or three channel masks for
// BI_BITFIELDS. Palette entries are appended, so f must be freshly constructed, and after a false
// return it may be partly filled.
bool Parse(const BITMAPINFOHEADER& h, const RGBQUAD* colors, DibFormat& f) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1)
        return false;
    if (h.biWidth > 32767 || std::abs(h.biHeight) > 32767) return false;
    f.width = h.biWidth;
    f.height = std::abs(h.biHeight);
    f.topDown = h.biHeight < 0;
    f.bpp = h.biBitCount;
    switch (f.bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    // Rows are padded to a multiple of four bytes. Five pixels at 24 bpp are 120 bits, and (120 +
    // 31) / 32 = 4 units make 16 bytes. The width limit above keeps this product well inside an
    // int.
    f.stride = ((f.width * f.bpp + 31) / 32) * 4;
    // BI_BITFIELDS at any other depth falls to the next branch and is refused there, because it is
    // not BI_RGB.
    if (h.biCompression == BI_BITFIELDS && (f.bpp == 16 || f.bpp == 32)) {
        if (!colors) return false;
        std::memcpy(f.masks, colors, sizeof f.masks);
    } else if (h.biCompression != BI_RGB) {
        return false;
    } else if (f.bpp == 16) {
        // Plain 16 bpp has five bits per channel, and the top bit belongs to none of them.
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
    } else if (f.bpp == 32) {
        f.masks[0] = 0xFF0000;
        f.masks[1] = 0x00FF00;
        f.masks[2] = 0x0000FF;
    }
    if (f.bpp <= 8) {
        // Zero means a full table, and a larger count is cut to what an index of this depth can
        // reach.
        size_t n = h.biClrUsed ? h.biClrUsed : (1u << f.bpp);
        if (n > (1u << f.bpp)) n = 1u << f.bpp;
        if (!colors) {
            // A missing colour table on 1 bpp means black and white; grey ramps otherwise.
            for (size_t i = 0; i < n; ++i) {
                BYTE v = static_cast<BYTE>(i * 255 / (n - 1));
                f.palette.push_back(RGB(v, v, v));
            }
        } else {
            for (size_t i = 0; i < n; ++i)
                f.palette.push_back(RGB(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue));
        }
    }
    return true;
}

bool Parse(const BITMAPINFO* bmi, DibFormat& f) {
    if (!bmi) return false;
    return Parse(bmi->bmiHeader, bmi->bmiColors, f);
}

// The row pointer must already be at the start of the scan line, and x is not checked against the
// width.
COLORREF ReadPixel(const DibFormat& f, const uint8_t* row, int x) {
    // A table may be shorter than the depth allows; an index beyond it reads as black.
    auto pal = [&](unsigned i) { return i < f.palette.size() ? f.palette[i] : 0u; };
    switch (f.bpp) {
    case 1:
        // The leftmost pixel sits in the highest bit: x = 10 takes byte 1 and shifts it right by
        // 5.
        return pal((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        return pal((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8:
        return pal(row[x]);
    case 16: {
        DWORD v = row[2 * x] | (row[2 * x + 1] << 8);
        return RGB(Channel(v, f.masks[0]), Channel(v, f.masks[1]), Channel(v, f.masks[2]));
    }
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    // Parse lets no other depth through, so this is 32 bpp. The masks decide which bits count, and
    // memcpy avoids asking for an aligned DWORD.
    default: {
        DWORD v;
        std::memcpy(&v, row + 4 * x, 4);
        return RGB(Channel(v, f.masks[0]), Channel(v, f.masks[1]), Channel(v, f.masks[2]));
    }
    }
}

// Output formats: 1 (index of the nearer of the table's two colours), 24 and 32 bpp.
void WritePixel(const DibFormat& f, uint8_t* row, int x, COLORREF c) {
    switch (f.bpp) {
    case 1: {
        bool one = f.palette.size() > 1 && ToMono(c) == ToMono(f.palette[1]) &&
                   (f.palette[0] != f.palette[1]);
        // An exact match with the second entry sets the bit even when both entries are equal, a
        // case the test above leaves out.
        if (f.palette.size() > 1 && (c & 0xFFFFFF) == (f.palette[1] & 0xFFFFFF)) one = true;
        // Both branches change one bit and leave the other seven pixels in the byte alone.
        if (one)
            row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        else
            row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
        break;
    }
    case 24:
        row[3 * x] = GetBValue(c);
        row[3 * x + 1] = GetGValue(c);
        row[3 * x + 2] = GetRValue(c);
        break;
    case 32:
        row[4 * x] = GetBValue(c);
        row[4 * x + 1] = GetGValue(c);
        row[4 * x + 2] = GetRValue(c);
        row[4 * x + 3] = 0;
        break;
    default:
        break;
    }
}

// Surface row 0 is the top, so in a bottom-up image ten rows high it is scan 9. The bits must
// point at the whole image; SetDIBits and GetDIBits may hold just a band of it and therefore
// compute their row addresses themselves.
const uint8_t* ScanRow(const DibFormat& f, const void* bits, int surfaceRow) {
    int scan = f.topDown ? surfaceRow : f.height - 1 - surfaceRow;
    return static_cast<const uint8_t*>(bits) + static_cast<size_t>(scan) * f.stride;
}

// The result of Parse needs no test here, because CreateDIBSection stores a header only after it
// has parsed.
DibFormat SectionFormat(const Bitmap& b) {
    DibFormat f;
    Parse(b.dibHeader, b.dibColors.empty() ? nullptr : b.dibColors.data(), f);
    return f;
}

} // namespace

// Replaces the whole surface, so surface changes that have not been pushed are lost. Bitmaps
// without DIB bits are left alone.
void PullDib(Bitmap& b) {
    if (!b.isDib()) return;
    DibFormat f = SectionFormat(b);
    for (int y = 0; y < b.surface.height; ++y) {
        const uint8_t* row = ScanRow(f, b.dibBits.get(), y);
        COLORREF* out = b.surface.row(y);
        for (int x = 0; x < b.surface.width; ++x) {
            COLORREF c = ReadPixel(f, row, x);
            out[x] = b.surface.monochrome ? ToMono(c) : c;
        }
    }
}

void PushDib(Bitmap& b) {
    if (!b.isDib()) return;
    DibFormat f = SectionFormat(b);
    for (int y = 0; y < b.surface.height; ++y) {
        auto row = const_cast<uint8_t*>(ScanRow(f, b.dibBits.get(), y));
        const COLORREF* in = b.surface.row(y);
        for (int x = 0; x < b.surface.width; ++x)
            WritePixel(f, row, x, in[x]);
    }
}

} // namespace pl::gdi

using namespace pl::gdi;

BOOL GdiFlush() {
    return TRUE;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                         HANDLE hSection, DWORD offset) {
    (void)hdc;
    (void)usage;
    (void)offset;
    // Cleared first, so every failure below leaves the caller with a null pointer.
    if (ppvBits) *ppvBits = nullptr;
    DibFormat f;
    if (hSection || !Parse(pbmi, f)) return nullptr;
    // Other depths can be read but not written by WritePixel, and PushDib has to be able to store
    // into a section.
    if (f.bpp != 1 && f.bpp != 24 && f.bpp != 32) return nullptr;
    HBITMAP h;
    Bitmap* b = NewBitmapObject(f.width, f.height, f.bpp == 1, &h);
    if (!b) return nullptr;
    size_t size = static_cast<size_t>(f.stride) * f.height;
    b->dibBits = std::make_unique<uint8_t[]>(size);
    std::memset(b->dibBits.get(), 0, size);
    b->dibHeader = pbmi->bmiHeader;
    b->dibHeader.biSizeImage = static_cast<DWORD>(size);
    b->bitsPixel = f.bpp;
    if (f.bpp == 1) {
        b->dibColors.assign(pbmi->bmiColors, pbmi->bmiColors + 2);
    } else if (pbmi->bmiHeader.biCompression == BI_BITFIELDS) {
        // These three entries are raw channel masks, not colours. Only 32 bpp gets here, since
        // Parse refuses BI_BITFIELDS at 1 and 24.
        RGBQUAD q[3];
        std::memcpy(q, pbmi->bmiColors, sizeof q);
        b->dibColors.assign(q, q + 3);
    }
    // Zeroed bits are not black in every table: at 1 bpp they mean entry 0, so the surface is
    // filled from the bits.
    PullDib(*b);
    // The bitmap keeps ownership of this memory.
    if (ppvBits) *ppvBits = b->dibBits.get();
    return h;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
              const BITMAPINFO* lpbmi, UINT ColorUse) {
    (void)hdc;
    (void)ColorUse;
    Bitmap* b = AsBitmap(hbm);
    DibFormat f;
    if (!b || b->stock || !lpBits || !Parse(lpbmi, f)) return 0;
    // The final push rewrites the whole section from the surface. Without this pull, anything the
    // caller had written straight into the bits would be overwritten.
    if (b->isDib()) PullDib(*b);
    int done = 0;
    for (UINT i = 0; i < cLines; ++i) {
        int scan = static_cast<int>(start + i);
        if (scan >= f.height) break;
        int y = f.topDown ? scan : f.height - 1 - scan;
        // Placement follows the DIB's own height. With ten bottom-up rows and a bitmap six high,
        // scans 0 to 3 land on rows 9 to 6 and are skipped without being counted.
        if (y < 0 || y >= b->surface.height) continue;
        // The buffer begins at scan start, so its rows are addressed by i and not by scan.
        const uint8_t* row =
            static_cast<const uint8_t*>(lpBits) + static_cast<size_t>(i) * f.stride;
        COLORREF* out = b->surface.row(y);
        for (int x = 0; x < f.width && x < b->surface.width; ++x) {
            COLORREF c = ReadPixel(f, row, x);
            out[x] = b->surface.monochrome ? ToMono(c) : c;
        }
        ++done;
    }
    if (b->isDib()) PushDib(*b);
    return done;
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
              UINT usage) {
    (void)hdc;
    (void)usage;
    Bitmap* b = AsBitmap(hbm);
    if (!b || !lpbmi || lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    if (b->isDib()) PullDib(*b);
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    // Without a buffer this is a query. A zero bit count asks for the bitmap's own description;
    // otherwise the requested depth is kept and only the size is filled in, such as 16 * 4 = 64
    // bytes for 5 x 4 at 24 bpp.
    if (!lpvBits) {
        if (h.biBitCount == 0) {
            h.biWidth = b->surface.width;
            h.biHeight = b->surface.height;
            h.biPlanes = 1;
            h.biBitCount = static_cast<WORD>(b->surface.monochrome ? 1 : 32);
            h.biCompression = BI_RGB;
        }
        int stride = ((b->surface.width * h.biBitCount + 31) / 32) * 4;
        h.biSizeImage = static_cast<DWORD>(stride * b->surface.height);
        return b->surface.height;
    }
    if (h.biBitCount != 1 && h.biBitCount != 24 && h.biBitCount != 32) return 0;
    if (h.biWidth <= 0) return 0;
    if (h.biBitCount == 1) {
        // The table must be in place before Parse reads it, because WritePixel picks its index
        // from the parsed palette.
        lpbmi->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        (&lpbmi->bmiColors[0])[1] = RGBQUAD{255, 255, 255, 0};
    }
    h.biCompression = BI_RGB;
    DibFormat f;
    if (!Parse(lpbmi, f)) return 0;
    int done = 0;
    for (UINT i = 0; i < cLines; ++i) {
        int scan = static_cast<int>(start + i);
        if (scan >= f.height) break;
        int y = f.topDown ? scan : f.height - 1 - scan;
        auto row = static_cast<uint8_t*>(lpvBits) + static_cast<size_t>(i) * f.stride;
        // Leaves zeros in the padding and in pixels beyond the bitmap's edge.
        std::memset(row, 0, static_cast<size_t>(f.stride));
        if (y >= 0 && y < b->surface.height) {
            const COLORREF* in = b->surface.row(y);
            for (int x = 0; x < f.width && x < b->surface.width; ++x)
                WritePixel(f, row, x, in[x]);
        }
        // Rows outside the bitmap count too, as they are delivered zeroed.
        ++done;
    }
    return done;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT iUsage) {
    if (!pbmih) return nullptr;
    HBITMAP h = CreateCompatibleBitmap(hdc, pbmih->biWidth, std::abs(pbmih->biHeight));
    // The default bitmap is handed back as it is, without loading any bits into it.
    if (!h || h == DefaultBitmap()) return h;
    if ((flInit & CBM_INIT) && pjBits && pbmi)
        SetDIBits(hdc, h, 0, static_cast<UINT>(std::abs(pbmih->biHeight)), pjBits, pbmi, iUsage);
    return h;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                  UINT iUsage, DWORD rop) {
    (void)iUsage;
    DC* dc = AsDC(hdc);
    DibFormat f;
    if (!dc || !lpBits || !Parse(lpbmi, f)) return 0;
    // The whole image is decoded, top row first, whatever part of it the source rectangle selects.
    pl::Surface image(f.width, f.height, 0);
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* row = ScanRow(f, lpBits, y);
        for (int x = 0; x < f.width; ++x)
            image.row(y)[x] = ReadPixel(f, row, x);
    }
    // For a bottom-up DIB the source rectangle is measured from the bottom row.
    int top = f.topDown ? ySrc : f.height - ySrc - SrcHeight;
    RECT d = dc->rectToSurface(xDest, yDest, xDest + DestWidth, yDest + DestHeight);
    int dw = d.right - d.left, dh = d.bottom - d.top;
    // A negative extent starts at the opposite edge and reaches Blit with its sign put back, which
    // keeps the mirroring.
    int dx0 = DestWidth < 0 ? d.right : d.left, dy0 = DestHeight < 0 ? d.bottom : d.top;
    Blit(*dc, dx0, dy0, DestWidth < 0 ? -dw : dw, DestHeight < 0 ? -dh : dh, &image, xSrc, top,
         SrcWidth, SrcHeight, (rop >> 16) & 0xFF, ColorsFor(*dc, nullptr));
    return SrcHeight < 0 ? -SrcHeight : SrcHeight;
}
