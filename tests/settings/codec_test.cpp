// The text forms of setting values: base64 both ways, hex as hand-written files may have it, and
// the UTF-8 test that decides how a string is written.
#include <gtest/gtest.h>

#include "platform/win/res/settings_store.h"

using pl::res::DecodeBase64;
using pl::res::DecodeHex;
using pl::res::EncodeBase64;
using pl::res::IsValidUtf8;

TEST(SettingsCodec, Base64OfKnownValues) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // One, two and three bytes give two, one and no padding signs. The last two rows reach the +
    // and / digits: 00 FF FE splits into the six-bit values 0, 15, 63 and 62, written A, P, / and
    // +.
    const Case cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{'f', 'o', 'o', 'b'}, "Zm9vYg=="},
        {{0x00, 0xFF, 0xFE}, "AP/+"},
        {{0xFB, 0xEF}, "++8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        // Starts out filled, so a decoder that appended instead of replacing would fail, even on
        // the empty text.
        std::vector<uint8_t> back{1, 2, 3};
        EXPECT_TRUE(DecodeBase64(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes) << c.text;
    }
}

TEST(SettingsCodec, Base64RoundTripsEveryByteAtEveryLength) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<uint8_t>(255 - i));
    // 37 is one more than a multiple of 3, so the lengths 0, 37, 74 up to 222 keep cycling through
    // the three padding cases.
    for (size_t n = 0; n <= all.size(); n += 37) {
        std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<long>(n)), back;
        ASSERT_TRUE(DecodeBase64(EncodeBase64(bytes), back)) << n;
        EXPECT_EQ(back, bytes) << n;
    }
}

TEST(SettingsCodec, Base64RejectsWhatIsNotBase64) {
    // Covers wrong lengths, misplaced or surplus padding, data after padding, and foreign
    // characters. "Zm 9" has a valid length but contains a blank, which is refused here though hex
    // accepts blanks between bytes.
    for (const char* text :
         {"Z", "Zg=", "Zg===", "Z===", "=Zg=", "Zg=a", "Zm9v!A==", "Zg==Zg==", "Zm 9"}) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(DecodeBase64(text, bytes)) << text;
    }
}

TEST(SettingsCodec, HexTakesEitherCaseAndBlanksBetweenBytes) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(DecodeHex("00 ff Ab 7c", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xFF, 0xAB, 0x7C}));
    // bytes still holds four values from above, so this also shows that decoding clears old
    // contents.
    ASSERT_TRUE(DecodeHex("", bytes));
    EXPECT_TRUE(bytes.empty());
    // Odd digit counts fail, and "a b" shows that a blank may not split the two digits of a byte.
    for (const char* text : {"0", "abc", "0g", "a b", "0x12"})
        EXPECT_FALSE(DecodeHex(text, bytes)) << text;
}

TEST(SettingsCodec, Utf8TestFollowsTheStrictRules) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The rejected rows sit right at the limits: C0 AF would decode to 2F, which fits in one byte,
    // ED A0 80 to D800, the first surrogate, and F4 90 80 80 to 110000, one past the last code
    // point.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9t\xC3\xA9", true}, // été
        {"\xE2\x82\xAC", true},      // euro sign
        {"\xF0\x9F\x98\x80", true},  // an emoji past the BMP
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},         // cut short
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\x80", false},             // a continuation byte alone
        {"a\xFFz", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}
