// libFuzzer target: any bytes as dialog initialisation data. Records that read add up, with
// their headers and the terminator, to no more than the bytes given, each holding its own bytes.
// Built and run by tools/fuzz.sh dlginit_fuzz SECONDS.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win/res/dlginit.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto records = pl::res::ParseDlgInit({data, size}, &why);
    if (!records) {
        FUZZ_CHECK(!why.empty(), "refused data without a reason");
        return 0;
    }
    size_t at = 0;
    for (const auto& r : *records) {
        FUZZ_CHECK(r.controlId != 0, "a record for control 0");
        FUZZ_CHECK(at + 8 + r.data.size() <= size, "a record past the end");
        FUZZ_CHECK(r.data.empty() || std::memcmp(r.data.data(), data + at + 8, r.data.size()) == 0,
                   "a record's data is not its bytes");
        at += 8 + r.data.size();
    }
    FUZZ_CHECK(at + 2 <= size && data[at] == 0 && data[at + 1] == 0,
               "the records end without the terminating zero");
    return 0;
}
