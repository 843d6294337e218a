/*
 * Turns a toolbar resource into button sizes and a list of command identifiers. The loader finds
 * the raw bytes and hands them to the parser, which checks each part before using it and gives a
 * reason when it refuses. The loader reports that reason, while a resource that is not found gives
 * an empty result silently.
 */
#include "platform/win/res/toolbar_resource.h"

#include "platform/win/res/byte_reader.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace pl::res {

std::optional<ToolbarResource> ParseToolbarResource(std::span<const BYTE> data,
                                                    std::string* error) {
    ByteReader r(data);
    const WORD version = r.u16();
    ToolbarResource t;
    t.buttonWidth = r.u16();
    t.buttonHeight = r.u16();
    const WORD count = r.u16();
    // Lets each check end in one line; a caller that wants no reason may pass a null error.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!r.ok()) return fail("the header is cut short");
    if (version != 1) return fail("unknown toolbar format version " + std::to_string(version));
    if (t.buttonWidth == 0 || t.buttonHeight == 0) return fail("the buttons have no size");
    // A count the data cannot hold is refused before anything is read for it.
    if (size_t(count) * 2 <= r.remaining()) {
        t.commands.reserve(count);
        for (WORD i = 0; i < count; ++i)
            t.commands.push_back(r.u16());
    } else {
        // Marks the reader as failed so that the check below reports the mismatch.
        r.fail();
    }
    // The header took 8 bytes, so the subtraction cannot wrap. With 14 bytes and a count of 5, the
    // message says 5 declared and (14 - 8) / 2 = 3 present.
    if (!r.ok())
        return fail(std::to_string(count) + " entries declared, " +
                    std::to_string((data.size() - 8) / 2) + " present");
    return t;
}

std::optional<ToolbarResource> LoadToolbarResource(HINSTANCE module, LPCSTR name) {
    const auto data = FindResourceData(module, RT_TOOLBAR, name);
    if (data.empty()) return std::nullopt;
    std::string why;
    auto t = ParseToolbarResource(data, &why);
    if (!t) ReportBadResource("toolbar", name, why);
    return t;
}

} // namespace pl::res
