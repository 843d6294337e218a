// libFuzzer target: what the reader makes of any bytes, written and read again, is the same model
// (text, runs and their formats, paragraph formats, objects, kept groups), and writing that again
// gives the same bytes. Built and run by tools/fuzz.sh rtf_roundtrip_fuzz SECONDS.
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"
#include "tests/rich/dump.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints the first line where the two dumps differ, so a finding says what it is about.
[[noreturn]] void Differ(const char* what, const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    size_t start = a.rfind('\n', i == 0 ? 0 : i - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::fprintf(stderr, "%s differs:\n  first:  %.*s\n  second: %.*s\n", what,
                 int(a.find('\n', i) - start), a.c_str() + start, int(b.find('\n', i) - start),
                 b.c_str() + start);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pl::rich;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadResult first = ReadRtf(bytes);
    if (!first.document) return 0;
    std::string written = WriteRtf(*first.document);
    ReadResult second = ReadRtf(written);
    if (!second.document || !second.error.empty()) std::abort();
    std::string a = pl::rich::test::Dump(*first.document);
    std::string b = pl::rich::test::Dump(*second.document);
    if (a != b) Differ("model", a, b);
    std::string again = WriteRtf(*second.document);
    if (again != written) Differ("written rtf", written + "\n", again + "\n");
    return 0;
}
