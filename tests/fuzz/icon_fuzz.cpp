// libFuzzer target: an icon resource pair from any bytes: the first two bytes give the length of
// an icon group directory, which follows; the rest is the icon image every entry of the
// directory names. LoadIcon and LoadImage either fail or make an icon whose bitmaps have the
// chosen image's size; destroying it leaves no GDI object behind.
// Built and run by tools/fuzz.sh icon_fuzz SECONDS.
#include <algorithm>
#include <set>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/handle_limits.h"
#include "platform/win/res/icon_group.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void checkIcon(HICON icon, const pl::res::DecodedImage& image) {
    ICONINFO info{};
    FUZZ_CHECK(GetIconInfo(icon, &info), "no information for a loaded icon");
    BITMAP mask{}, colour{};
    FUZZ_CHECK(GetObjectA(info.hbmMask, sizeof mask, &mask) == sizeof mask, "no mask");
    FUZZ_CHECK(info.hbmColor && GetObjectA(info.hbmColor, sizeof colour, &colour) == sizeof colour,
               "no colour bitmap");
    FUZZ_CHECK(colour.bmWidth == image.width && colour.bmHeight == image.height &&
                   mask.bmWidth == image.width && mask.bmHeight == image.height,
               "an icon of %ld x %ld from an image of %d x %d", long(colour.bmWidth),
               long(colour.bmHeight), image.width, image.height);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pl::res::SetBadResourceSink(CheckResourceReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t groupSize = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const BYTE* group = data + 2;
    const BYTE* image = group + groupSize;
    const size_t imageSize = size - 2 - groupSize;

    std::string why;
    const auto entries = pl::res::ParseIconGroup({group, groupSize}, &why);
    const auto decoded = pl::res::DecodeIconImage({image, imageSize}, &why);
    if (decoded) {
        FUZZ_CHECK(decoded->mask.size() == decoded->pixels.size(), "a mask of %zu for %zu pixels",
                   decoded->mask.size(), decoded->pixels.size());
        FUZZ_CHECK(decoded->pixels.size() == size_t(decoded->width) * size_t(decoded->height),
                   "pixels");
    }
    std::vector<pl::res::ResourceEntry> table_entries;
    table_entries.push_back({{14, nullptr}, {1, nullptr}, 0, group, static_cast<DWORD>(groupSize)});
    if (entries) {
        FUZZ_CHECK(6 + 14 * entries->size() <= groupSize, "%zu entries in %zu bytes",
                   entries->size(), groupSize);
        std::set<WORD> ids;
        for (const auto& e : *entries)
            ids.insert(e.id);
        for (WORD id : ids)
            table_entries.push_back({{3, nullptr}, {id, nullptr}, 0, image,
                                     static_cast<DWORD>(imageSize)});
        const int chosen = pl::res::ChooseIconImage(*entries, 32, 32);
        FUZZ_CHECK(chosen < static_cast<int>(entries->size()) && (chosen >= 0) == !entries->empty(),
                   "image %d of %zu chosen", chosen, entries->size());
    }
    GetStockObject(WHITE_BRUSH);
    const size_t gdiBefore = pl::LiveGdiObjectCount();
    const pl::res::ResourceTable table{"fuzz", table_entries.data(), table_entries.size()};
    const HINSTANCE module = pl::res::RegisterModule(table);
    for (int cx : {32, 16, 48}) {
        const HICON icon = cx == 32 ? LoadIconA(module, MAKEINTRESOURCE(1))
                                    : static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCE(1),
                                                                    IMAGE_ICON, cx, cx, 0));
        // Every entry names the one image, so the icon comes exactly when both parts read and
        // the entry chosen names an ordinal a resource can have (0 is none).
        const bool expect = entries && !entries->empty() && decoded && imageSize > 0 &&
                            groupSize > 0 &&
                            (*entries)[size_t(pl::res::ChooseIconImage(*entries, cx, cx))].id != 0;
        FUZZ_CHECK((icon != nullptr) == expect, "LoadIcon at %d gave %p with the parts %s", cx,
                   static_cast<void*>(icon), expect ? "reading" : "not reading");
        if (!icon) continue;
        checkIcon(icon, *decoded);
        FUZZ_CHECK(DestroyIcon(icon), "the icon cannot be destroyed");
    }
    pl::res::UnregisterModule(module);
    FUZZ_CHECK(pl::LiveGdiObjectCount() == gdiBefore, "GDI objects left behind");
    return 0;
}
