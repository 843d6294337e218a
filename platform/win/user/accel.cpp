// Accelerator tables behind generation-checked handles.

#include <algorithm>
#include <memory>

#include "platform/win/res/byte_reader.h"
#include "platform/win/handle_table.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"
#include "platform/win/user/accel_table.h"

namespace pl::accel {
namespace {

// Keeps accelerator tables in one process-wide handle table and gives them out as HACCEL values.
// The entries come from a resource, found and then parsed, or from a caller's array; both paths
// end in create, which moves them into a new Table. Later calls look the handle up again, and one
// that finds no table yields an empty span, zero or FALSE.
constexpr WORD kEndMarker = 0x80;

struct Table {
    std::vector<ACCEL> entries;
};

HandleTable<Table>& tables() {
    static HandleTable<Table> t;
    return t;
}

HACCEL create(std::vector<ACCEL> entries) {
    return reinterpret_cast<HACCEL>(
        tables().add(std::make_unique<Table>(Table{std::move(entries)})));
}

} // namespace

std::span<const ACCEL> Entries(HACCEL table) {
    // The span points into the stored vector, so it must not be used after DestroyAcceleratorTable
    // has removed the table.
    const Table* t = tables().get(reinterpret_cast<uintptr_t>(table));
    return t ? std::span<const ACCEL>(t->entries) : std::span<const ACCEL>();
}

bool ParseAcceleratorResource(std::span<const BYTE> data, std::vector<ACCEL>& out,
                              std::string* error) {
    out.clear();
    pl::res::ByteReader r(data);
    for (;;) {
        const WORD flags = r.u16();
        const WORD key = r.u16();
        const WORD cmd = r.u16();
        r.u16();
        // One check after all four words keeps a partial entry out of the list. On failure out
        // still holds the entries read so far.
        if (!r.ok()) {
            if (error)
                *error = out.empty() ? "the table is empty or cut short"
                                     : "no entry carries the end marker 0x80";
            return false;
        }
        // Bit 0x80 only ends the list and is masked off: flags of 0x89 are stored as 0x09 and
        // finish the parse.
        out.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), key, cmd});
        if (flags & kEndMarker) return true;
    }
}

} // namespace pl::accel

using namespace pl::accel;

HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
    const auto data = pl::res::FindResourceData(hInstance, RT_ACCELERATOR, lpTableName);
    if (data.empty()) return nullptr;
    std::vector<ACCEL> entries;
    std::string why;
    if (!ParseAcceleratorResource(data, entries, &why)) {
        pl::res::ReportBadResource("accelerator table", lpTableName, why);
        return nullptr;
    }
    return create(std::move(entries));
}

HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
    if (!paccel || cAccel <= 0) return nullptr;
    return create(std::vector<ACCEL>(paccel, paccel + cAccel));
}

int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
    const Table* t = tables().get(reinterpret_cast<uintptr_t>(hAccelSrc));
    if (!t) return 0;
    if (!lpAccelDst) return static_cast<int>(t->entries.size());
    // With 5 stored entries and room for 3, n is 3; a negative count ends in the test below.
    const int n = std::min(cAccelEntries, static_cast<int>(t->entries.size()));
    if (n <= 0) return 0;
    std::copy_n(t->entries.begin(), n, lpAccelDst);
    return n;
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
    return tables().remove(reinterpret_cast<uintptr_t>(hAccel)) ? TRUE : FALSE;
}
