// Kept free of other platform code: the resource compiler checks DLGINIT data with it.

#include "platform/win/res/dlginit.h"

#include "platform/win/res/byte_reader.h"

namespace pl::res {

// All or nothing: a fault in a later record also drops the ones already read. Data that starts
// with the zero control gives an empty list, not nullopt.
std::optional<std::vector<DlgInitRecord>> ParseDlgInit(std::span<const BYTE> data,
                                                       std::string* error) {
    ByteReader r(data);
    std::vector<DlgInitRecord> records;
    for (;;) {
        const size_t at = r.pos();
        const WORD control = r.u16();
        // Tested before the comparison with zero, so that a failed read cannot pass for the
        // terminator.
        if (!r.ok()) {
            if (error) *error = "the initialisation data has no terminating zero";
            return std::nullopt;
        }
        // Whatever follows the terminator is ignored.
        if (control == 0) break;
        DlgInitRecord rec;
        rec.controlId = control;
        rec.message = r.u16();
        const DWORD length = r.u32();
        const auto bytes = r.bytes(length);
        // The length comes from the data itself, so the read is checked before anything is copied
        // into the record.
        if (!r.ok()) {
            if (error)
                *error = "the record at offset " + std::to_string(at) + " declares " +
                         std::to_string(length) + " data bytes, more than are left";
            return std::nullopt;
        }
        rec.data.assign(bytes.begin(), bytes.end());
        records.push_back(std::move(rec));
    }
    return records;
}

} // namespace pl::res
