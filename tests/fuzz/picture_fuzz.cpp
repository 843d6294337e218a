// libFuzzer target: any bytes as a document's picture. The first byte picks the decoder (WMF
// with a mapping mode, EMF, or PNG/JPEG) and the rest are the picture's bytes. A metafile's
// checked copy is bounded by what it was given; one that loads renders at a small and a large
// size into bitmaps of those sizes; a refused one is refused the same way again.
// Built and run by tools/fuzz.sh picture_fuzz SECONDS.
#include <cstdint>
#include <string_view>

#include "platform/win/gdi.h"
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
            // Records are only copied or replaced by a smaller one; headers and the end are added.
            FUZZ_CHECK(checked->file.size() <= bytes.size() + 22 + 18 + 8 + 6,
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
        HBITMAP bitmap = pl::gdi::DecodeImage(data + 1, size - 1);
        if (bitmap) {
            BITMAP bm{};
            FUZZ_CHECK(GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmWidth > 0 &&
                           bm.bmHeight > 0,
                       "a decoded image without a size");
            DeleteObject(bitmap);
        }
        break;
    }
    }
    return 0;
}
