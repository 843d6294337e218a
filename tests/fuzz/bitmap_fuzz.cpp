// libFuzzer target: any bytes as a bitmap resource (a DIB: header, colours, bits). One that
// decodes has its pixels within the bytes given, and LoadBitmap makes a bitmap of its size that
// reads back the same top-left pixel; deleting it leaves no GDI object behind.
// Built and run by tools/fuzz.sh bitmap_fuzz SECONDS.
#include <cstdint>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/handle_limits.h"
#include "platform/win/res/dib.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pl::res::SetBadResourceSink(CheckResourceReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto image = pl::res::DecodeDib({data, size}, &why);
    if (!image) {
        FUZZ_CHECK(!why.empty(), "a refused bitmap without a reason");
    } else {
        FUZZ_CHECK(image->width > 0 && image->height > 0, "an empty image decoded");
        FUZZ_CHECK(image->pixels.size() == size_t(image->width) * size_t(image->height),
                   "%zu pixels for %d x %d", image->pixels.size(), image->width, image->height);
        const size_t stride = (size_t(image->width) * image->bitsPerPixel + 31) / 32 * 4;
        FUZZ_CHECK(40 + stride * size_t(image->height) <= size, "%d x %d at %d bits from %zu bytes",
                   image->width, image->height, image->bitsPerPixel, size);
        FUZZ_CHECK(image->palette.size() <= 256, "a palette of %zu", image->palette.size());
    }
    GetStockObject(WHITE_BRUSH); // the stock objects exist before the count is taken
    const size_t gdiBefore = pl::LiveGdiObjectCount();
    const pl::res::ResourceEntry entry{{2, nullptr}, {1, nullptr}, 0, data,
                                       static_cast<DWORD>(size)};
    const pl::res::ResourceTable table{"fuzz", &entry, 1};
    const HINSTANCE module = pl::res::RegisterModule(table);
    const HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCE(1));
    FUZZ_CHECK((bitmap != nullptr) == (image.has_value() && size > 0),
               "LoadBitmap and the decoder disagree");
    if (bitmap) {
        BITMAP bm{};
        FUZZ_CHECK(GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm, "no BITMAP for the bitmap");
        FUZZ_CHECK(bm.bmWidth == image->width && bm.bmHeight == image->height,
                   "%ld x %ld made of %d x %d", long(bm.bmWidth), long(bm.bmHeight), image->width,
                   image->height);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        FUZZ_CHECK(GetPixel(dc, 0, 0) == image->at(0, 0), "the top-left pixel changed");
        SelectObject(dc, old);
        DeleteDC(dc);
        FUZZ_CHECK(DeleteObject(bitmap), "the bitmap cannot be deleted");
    }
    pl::res::UnregisterModule(module);
    FUZZ_CHECK(pl::LiveGdiObjectCount() == gdiBefore, "GDI objects left behind");
    return 0;
}
