/*
 * Turns a group icon resource into the pixels of one image. The directory is parsed into entries,
 * the entry that suits the wanted size is chosen, and its ordinal leads to a second resource that
 * holds the actual bitmap. Parsing and choosing work on plain data and need no module; only the
 * loader looks resources up and reports damage.
 */
#include "platform/win/res/icon_group.h"

#include "platform/win/res/byte_reader.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace pl::res {

std::optional<std::vector<IconGroupEntry>> ParseIconGroup(std::span<const BYTE> data,
                                                          std::string* error) {
    ByteReader r(data);
    const WORD reserved = r.u16();
    const WORD type = r.u16();
    const WORD count = r.u16();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!r.ok() || reserved != 0 || type != 1) return fail("not an icon directory");
    // Each entry takes 14 bytes: a count the directory cannot hold is refused before reading.
    if (size_t(count) * 14 > r.remaining())
        return fail(std::to_string(count) + " images declared, the directory ends sooner");
    std::vector<IconGroupEntry> entries;
    entries.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        IconGroupEntry e;
        e.width = r.u8();
        e.height = r.u8();
        e.colorCount = r.u8();
        // An unused byte, read only to keep the following fields at their offsets.
        r.u8();
        e.planes = r.u16();
        e.bitCount = r.u16();
        e.bytes = r.u32();
        e.id = r.u16();
        // The size fields are single bytes and cannot hold 256, so 0 stands for it. Converting
        // here lets the chooser compare real sizes.
        if (e.width == 0) e.width = 256;
        if (e.height == 0) e.height = 256;
        entries.push_back(e);
    }
    if (!r.ok()) return fail(std::to_string(count) + " images declared, the directory ends sooner");
    return entries;
}

// An image fits when it covers both cx and cy, and one that fits beats one that does not. Among
// 16, 48 and 64 pixel squares, a wish for 32 gives 48 and a wish for 128 gives 64.
int ChooseIconImage(const std::vector<IconGroupEntry>& entries, int cx, int cy) {
    int best = -1;
    auto better = [&](const IconGroupEntry& a, const IconGroupEntry& b) {
        const bool aFits = a.width >= cx && a.height >= cy;
        const bool bFits = b.width >= cx && b.height >= cy;
        if (aFits != bFits) return aFits;
        const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
        // Both images fit or neither does at this point: the smaller area wins in the first case,
        // the larger in the second.
        if (areaA != areaB) return aFits ? areaA < areaB : areaA > areaB;
        return a.bitCount > b.bitCount;
    };
    // The first entry is taken without a comparison. Later ones must be strictly better, so of
    // equal entries the earliest stays.
    for (size_t i = 0; i < entries.size(); ++i)
        if (best < 0 || better(entries[i], entries[best])) best = static_cast<int>(i);
    return best;
}

// A group that is not found gives nullopt without a report. Once the group exists, each failure is
// also reported.
std::optional<DecodedImage> LoadIconImage(HINSTANCE module, LPCSTR name, int cx, int cy) {
    const auto group = FindResourceData(module, RT_GROUP_ICON, name);
    if (group.empty()) return std::nullopt;
    std::string why;
    const auto entries = ParseIconGroup(group, &why);
    if (!entries) {
        ReportBadResource("icon group", name, why);
        return std::nullopt;
    }
    const int index = ChooseIconImage(*entries, cx, cy);
    if (index < 0) {
        ReportBadResource("icon group", name, "it holds no images");
        return std::nullopt;
    }
    // The directory stores an ordinal, so the image is looked up by number in the same module.
    const WORD id = (*entries)[index].id;
    const auto image = FindResourceData(module, RT_ICON, MAKEINTRESOURCE(id));
    if (image.empty()) {
        ReportBadResource("icon group", name, "its image " + std::to_string(id) + " is missing");
        return std::nullopt;
    }
    auto decoded = DecodeIconImage(image, &why);
    if (!decoded) ReportBadResource("icon image", MAKEINTRESOURCE(id), why);
    return decoded;
}

} // namespace pl::res
