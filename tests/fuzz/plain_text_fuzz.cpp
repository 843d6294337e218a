// libFuzzer target: any bytes read as a plain-text file, written back and read again must give
// the same paragraphs, and writing that again the same bytes (a save loses nothing and a second
// save changes nothing). Built and run by tools/fuzz.sh plain_text_fuzz SECONDS.
#include <cstdint>
#include <string_view>

#include "platform/rich/model/paragraph.h"
#include "platform/rich/plain/plain_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pl::rich;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadResult first = ReadPlainText(bytes);
    FUZZ_CHECK(first.document.has_value(), "a plain-text read always gives a document");
    const Document& doc = *first.document;
    FUZZ_CHECK(doc.ParagraphCount() >= 1, "no paragraph");
    const std::string written = WritePlainText(doc);
    ReadResult second = ReadPlainText(written);
    FUZZ_CHECK(second.document.has_value(), "the written text does not read");
    const Document& again = *second.document;
    FUZZ_CHECK(again.ParagraphCount() == doc.ParagraphCount(), "%zu paragraphs, then %zu",
               doc.ParagraphCount(), again.ParagraphCount());
    for (size_t i = 0; i < doc.ParagraphCount(); ++i) {
        std::u16string expect = doc.Para(i).text;
        for (char16_t& c : expect)
            if (c == kCellMark) c = u'\t'; // a cell's end is written as a tab
        FUZZ_CHECK(again.Para(i).text == expect, "paragraph %zu changed", i);
    }
    FUZZ_CHECK(again.info.utf8 == doc.info.utf8 || !doc.info.utf8,
               "a UTF-8 file came back in another encoding");
    FUZZ_CHECK(WritePlainText(again) == written, "a second save wrote other bytes");
    return 0;
}
