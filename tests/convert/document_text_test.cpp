// The text the txt conversion writes for a document: line and cell marks, objects, the last
// paragraph, and characters beyond ASCII (an object between the halves of a surrogate pair
// leaves the pair whole).
#include "platform/fw/convert.h"
#include "platform/rich/rtf/reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    const char* rtf;
    const char* text;
};

// A picture the reader keeps as an object character.
#define PICT "{\\pict\\pngblip\\picwgoal100\\pichgoal100 89504e470d0a1a0a}"

const TextCase kCases[] = {
    {"MarksBecomeLineEndsAndTabs", "{\\rtf1 a\\line b\\cell c\\page d\\par}", "a\nb\tc\fd\n"},
    {"EmptyMiddleParagraphIsAnEmptyLine", "{\\rtf1 a\\par\\par b\\par}", "a\n\nb\n"},
    {"LastParagraphWithoutParGivesItsLine", "{\\rtf1 a\\par b}", "a\nb\n"},
    {"ObjectsLeaveNoText", "{\\rtf1 x" PICT "y\\par}", "xy\n"},
    {"AParagraphOfObjectsAloneLeavesNoLine", "{\\rtf1 a\\par " PICT PICT "\\par b\\par}", "a\nb\n"},
    {"OnlyObjectsInTheLastParagraph", "{\\rtf1 a\\par " PICT "}", "a\n"},
    {"NonAsciiBetweenAscii", "{\\rtf1 caf\\'e9 \\u8364? \\u20013?x\\par}", "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xADx\n"},
    {"SurrogatePairAroundAnObjectJoins", "{\\rtf1 \\u-10179?" PICT "\\u-8704?\\par}", "\xF0\x9F\x98\x80\n"},
    {"LoneSurrogateBeforeAsciiIsReplaced", "{\\rtf1 \\u-10179?a\\par}", "\xEF\xBF\xBD" "a\n"},
    {"ObjectBetweenNonAsciiCharacters", "{\\rtf1 \\'e9" PICT "\\'fc\\par}", "\xC3\xA9\xC3\xBC\n"},
    // Long stretches go sixteen characters at a time: marks, a character beyond ASCII and an
    // object inside them, and a tail shorter than sixteen.
    {"LongTextWithMarksInside", "{\\rtf1 0123456789\\line abcd\\cell efghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOP\\par}",
     "0123456789\nabcd\tefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOP\n"},
    {"NonAsciiAndAnObjectInALongStretch",
     "{\\rtf1 abcdefghijklmnopqrst\\'e9uvwxyzABCDEFGHIJKLMNOPQ" PICT "RSTUVWXYZ0123456789abcdef\\par}",
     "abcdefghijklmnopqrst\xC3\xA9uvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdef\n"},
};

class DocumentTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DocumentTextTest, GivesTheText) {
    const TextCase& c = GetParam();
    pl::rich::ReadResult r = pl::rich::ReadRtf(c.rtf);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(AfxDocumentText(*r.document), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
