// libFuzzer target: any bytes as a toolbar resource. One that reads has as many commands as it
// declares, all within its bytes; one that does not says why.
// Built and run by tools/fuzz.sh toolbar_fuzz SECONDS.
#include <cstdint>
#include <string>

#include "platform/win/res/toolbar_resource.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto t = pl::res::ParseToolbarResource({data, size}, &why);
    if (!t) {
        FUZZ_CHECK(!why.empty(), "a refused resource without a reason");
        return 0;
    }
    FUZZ_CHECK(size >= 8, "a header from %zu bytes", size);
    const size_t count = data[6] | (data[7] << 8);
    FUZZ_CHECK(t->commands.size() == count, "%zu commands, %zu declared", t->commands.size(), count);
    FUZZ_CHECK(8 + 2 * count <= size, "%zu commands in %zu bytes", count, size);
    for (size_t i = 0; i < count; ++i)
        FUZZ_CHECK(t->commands[i] == (data[8 + 2 * i] | (data[9 + 2 * i] << 8)), "command %zu", i);
    FUZZ_CHECK(t->buttonWidth > 0 && t->buttonHeight > 0, "buttons of no size");
    FUZZ_CHECK(t->imageCount() <= static_cast<int>(count), "more images than buttons");
    return 0;
}
