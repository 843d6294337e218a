// How the writer puts a paragraph's characters into the file: plain ASCII as it is, the RTF
// specials escaped, tabs as words, other characters as \'hh or \uN. Text goes in stretches
// several characters at a time, so each kind is tried at every place around those stretches.
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::rich {
namespace {

struct CharCase {
    const char* utf8;    // the character, as typed
    const char* written; // what the file holds for it
};

const CharCase kChars[] = {
    {" ", " "},            // the lowest character written as it is
    {"~", "~"},            // and the highest
    {"\\", "\\\\"},
    {"{", "\\{"},
    {"}", "\\}"},
    {"\t", "\\tab "},
    {"\x7F", "\\u127?"},   // just above printable ASCII
    {"\xC3\xA9", "\\'e9"}, // in the document's code page
    {"\xE4\xB8\xAD", "\\u20013?"},
    {"\xEF\xBF\xBD", "\\u-3?"}, // from 0x8000 up: negative as a 16-bit number
};

TEST(RtfWriterText, EachKindOfCharacterAtEveryPlaceInALine) {
    constexpr size_t kLength = 40;
    for (const CharCase& c : kChars) {
        for (size_t at = 0; at < kLength; ++at) {
            SCOPED_TRACE(std::string("character ") + c.written + " at " + std::to_string(at));
            std::string before(at, 'a'), after(kLength - 1 - at, 'b');
            Document doc;
            doc.Insert(0, before + c.utf8 + after);
            std::string rtf = WriteRtf(doc);
            EXPECT_NE(rtf.find(before + c.written + after), std::string::npos) << rtf;
            ReadResult back = ReadRtf(rtf);
            ASSERT_TRUE(back.Ok()) << back.error;
            EXPECT_EQ(back.document->GetText(), doc.GetText());
        }
    }
}

} // namespace
} // namespace pl::rich
