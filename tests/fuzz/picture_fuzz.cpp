// libFuzzer target: any bytes as a document's picture. The first byte picks the decoder (WMF
// with a mapping mode, EMF, PNG/JPEG, DIB or device-dependent bitmap) and the rest are the
// picture's bytes. A metafile's checked copy stays within the limit, and one that loads
// renders at a small and a large size into bitmaps of those sizes; a bitmap that decodes has a
// size (a device bitmap the one it was given) and its rows within the bytes.
// Built and run by tools/fuzz.sh picture_fuzz SECONDS.
#include <cstdint>
#include <string_view>

#include "platform/win/gdi.h"
#include "platform/win/gdi/bitmap_picture.h"
#include "platform/win/gdi/image_decode.h"
#include "platform/win/gdi/metafile.h"
#include "platform/win/gdi/metafile_records.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckRendered(const pl::gdi::Metafile& picture, int w, int h) {
    HBITMAP bitmap = picture.Render(w, h);
    FUZZ_CHECK(bitmap != nullptr, "no %d x %d bitmap of a loaded picture", w, h);
    BITMAP bm{};
    FUZZ_CHECK(GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmWidth == w &&
                   bm.bmHeight == h,
               "a %d x %d render is %ld x %ld", w, h, long(bm.bmWidth), long(bm.bmHeight));
    DeleteObject(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (pick % 3) {
    case 0: {
        const pl::gdi::MetafileHints hints{pick / 3 % 9, 5080, 2540};
        if (auto checked = pl::gdi::CheckWmf(bytes, hints)) {
            // Bitmaps may grow as they are made plain, but never past the limit.
            FUZZ_CHECK(checked->file.size() <= pl::gdi::kMaxMetafileBytes + 64,
                       "%zu checked bytes of %zu", checked->file.size(), bytes.size());
        }
        auto picture = pl::gdi::Metafile::Load(pl::gdi::MetafileType::Wmf, bytes, hints);
        if (picture) {
            CheckRendered(*picture, 24, 12);
            CheckRendered(*picture, 300, 700);
        }
        break;
    }
    case 1: {
        if (auto checked = pl::gdi::CheckEmf(bytes))
            FUZZ_CHECK(checked->size() <= bytes.size(), "%zu checked bytes of %zu",
                       checked->size(), bytes.size());
        auto picture = pl::gdi::Metafile::Load(pl::gdi::MetafileType::Emf, bytes);
        if (picture) {
            CheckRendered(*picture, 24, 12);
            CheckRendered(*picture, 300, 700);
        }
        break;
    }
    default: {
        // PNG or JPEG, a DIB, or a device-dependent bitmap whose size, depth and row length are
        // the first four bytes.
        HBITMAP bitmap = nullptr;
        int width = 0, height = 0;
        if (pick / 3 % 3 == 0) {
            bitmap = pl::gdi::DecodeImage(data + 1, size - 1);
        } else if (pick / 3 % 3 == 1) {
            bitmap = pl::gdi::DecodeDibPicture(bytes);
        } else if (bytes.size() >= 4) {
            width = uint8_t(bytes[0]);
            height = uint8_t(bytes[1]);
            const int bits = uint8_t(bytes[2]), widthBytes = uint8_t(bytes[3]);
            bitmap = pl::gdi::DecodeDeviceBitmap(bytes.substr(4), width, height, bits, widthBytes);
            FUZZ_CHECK(!bitmap || size_t(widthBytes) * height <= bytes.size() - 4,
                       "%d rows of %d bytes from %zu", height, widthBytes, bytes.size() - 4);
        }
        if (bitmap) {
            BITMAP bm{};
            FUZZ_CHECK(GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmWidth > 0 &&
                           bm.bmHeight > 0 && (width == 0 || (bm.bmWidth == width &&
                                                              bm.bmHeight == height)),
                       "a decoded image of %ld x %ld", long(bm.bmWidth), long(bm.bmHeight));
            DeleteObject(bitmap);
        }
        break;
    }
    }
    return 0;
}
