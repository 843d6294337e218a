// libFuzzer target: any bytes through the reader, the writer and the reader again. Built and run
// by tools/fuzz.sh rtf_reader_fuzz SECONDS.
#include "platform/rich/plain/plain_text.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pl::rich;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadResult r = ReadDocument(bytes);
    if (!r.document) return 0;
    Document& doc = *r.document;
    std::string rtf = WriteRtf(doc);
    ReadResult again = ReadRtf(rtf);
    // What the writer wrote must read back without a fatal error, to the same text.
    if (!again.document || !again.error.empty()) std::abort();
    if (again.document->GetText() != doc.GetText()) std::abort();
    (void)WritePlainText(doc);
    // A few edits over what was read.
    Pos n = doc.Length();
    doc.Replace({n / 3, n / 2}, "x\ry");
    doc.SetCharFormat({0, doc.Length()}, CharFormat{}, cf::kBold);
    doc.Undo();
    doc.Undo();
    (void)WriteRtf(doc, {0, doc.Length() / 2});
    return 0;
}
