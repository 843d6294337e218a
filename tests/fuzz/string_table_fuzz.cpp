// libFuzzer target: any bytes as string block 1 (identifiers 0 to 15) of a module. Each string
// read lies within the block; LoadString into buffers of every small size returns a terminated
// prefix of the whole string that never splits a character.
// Built and run by tools/fuzz.sh string_table_fuzz SECONDS.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/res/resource_table.h"
#include "platform/win/res/string_table.h"
#include "platform/win/res/utf.h"
#include "platform/win/resources.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pl::res::SetBadResourceSink(CheckResourceReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The block's strings are read in place as UTF-16: give them the alignment a module has.
    std::vector<uint16_t> aligned((size + 1) / 2);
    if (size) std::memcpy(aligned.data(), data, size);
    const BYTE* block = reinterpret_cast<const BYTE*>(aligned.data());
    size_t total = 0;
    for (unsigned i = 0; i < 16; ++i) {
        const auto s = pl::res::StringInBlock({block, size}, i);
        if (!s) break;
        FUZZ_CHECK(reinterpret_cast<const BYTE*>(s->data()) >= block &&
                       reinterpret_cast<const BYTE*>(s->data() + s->size()) <= block + size,
                   "string %u lies outside the block", i);
        total += 2 + 2 * s->size();
        FUZZ_CHECK(total <= size, "strings 0 to %u need %zu bytes of %zu", i, total, size);
    }
    FUZZ_CHECK(!pl::res::StringInBlock({block, size}, 16), "a 17th string in a block");

    const pl::res::ResourceEntry entry{{6, nullptr}, {1, nullptr}, 0, block,
                                       static_cast<DWORD>(size)};
    const pl::res::ResourceTable table{"fuzz", &entry, 1};
    const HINSTANCE module = pl::res::RegisterModule(table);
    FUZZ_CHECK(module != nullptr, "the module does not register");
    for (UINT id = 0; id < 16; ++id) {
        const auto whole = pl::res::LoadStringUtf8(module, id);
        for (int cap = 1; cap <= 8; ++cap) {
            char buffer[9];
            std::memset(buffer, 'x', sizeof buffer);
            const int n = LoadStringA(module, id, buffer, cap);
            FUZZ_CHECK(n >= 0 && n < cap, "LoadStringA returned %d into %d", n, cap);
            FUZZ_CHECK(buffer[n] == 0, "not terminated");
            FUZZ_CHECK(buffer[cap] == 'x', "written past the buffer");
            if (!whole) {
                FUZZ_CHECK(n == 0, "text for a missing string");
                continue;
            }
            FUZZ_CHECK(whole->compare(0, size_t(n), buffer, size_t(n)) == 0, "not a prefix");
            std::u16string units;
            FUZZ_CHECK(pl::res::Utf8ToUtf16(std::string(buffer, size_t(n)), units),
                       "a character was cut");
            char16_t wide[9];
            const int w = LoadStringW(module, id, wide, cap);
            FUZZ_CHECK(w >= 0 && w < cap && wide[w] == 0, "LoadStringW returned %d into %d", w,
                       cap);
        }
    }
    FUZZ_CHECK(pl::res::UnregisterModule(module), "the module does not go");
    return 0;
}
