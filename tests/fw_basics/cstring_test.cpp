// CString: pieces, searching, changing, formatting, buffers, comparisons and resources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fw/afx_state.h"
#include "platform/fw/cstring.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace {

// Exercises CString through small cases that build their own strings and check both the returned
// value and the text left behind. The resource cases at the end need more: their fixture lays out
// string-table blocks in memory, registers them as a module and makes that module the current
// resource handle, which is where LoadString then looks. Its teardown puts the previous handle
// back, so the other tests do not depend on it.
TEST(CStringTest, ConstructionAndLength) {
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("abc").GetLength(), 3);
    EXPECT_EQ(CString("abcdef", 4), "abcd");
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString('x', 0), "");
    // Lengths count bytes of the UTF-8 text.
    EXPECT_EQ(CString("Gr\xC3\xBC\xC3\x9F").GetLength(), 6);
    CString s("abc");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // An emptied string still converts to a readable zero-terminated pointer, not to null, so C
    // functions can take it.
    EXPECT_STREQ(static_cast<LPCSTR>(s), "");
}

TEST(CStringTest, CharacterAccess) {
    CString s("hello");
    EXPECT_EQ(s.GetAt(0), 'h');
    EXPECT_EQ(s[4], 'o');
    // Index 5 is one past the last character of "hello". Reads beyond either end give the zero
    // character instead of failing.
    EXPECT_EQ(s.GetAt(5), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    s.SetAt(0, 'j');
    s.SetAt(99, 'x'); // out of range: ignored
    EXPECT_EQ(s, "jello");
}

TEST(CStringTest, LeftRightMidClampToTheText) {
    const CString s("abcdef");
    const struct {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(2), "ab"},
        {s.Left(0), ""},
        {s.Left(99), "abcdef"},
        {s.Left(-1), ""},
        {s.Right(2), "ef"},
        {s.Right(99), "abcdef"},
        {s.Right(-3), ""},
        {s.Mid(2), "cdef"},
        {s.Mid(2, 2), "cd"},
        {s.Mid(5, 9), "f"},
        {s.Mid(6), ""},
        {s.Mid(99, 1), ""},
        {s.Mid(-2, 2), "ab"},
        {s.Mid(1, -1), ""},
        {s.SpanIncluding("abx"), "ab"},
        {s.SpanExcluding("dc"), "ab"},
    };
    // Starts and counts are cut to the text: Mid(5, 9) has one character left and gives "f", while
    // Mid(-2, 2) starts at 0 and still takes two. The Span functions take a set of characters, so
    // SpanExcluding("dc") stops at 'c', the first member it meets.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CStringTest, FindAndReverseFind) {
    const CString s("one two one");
    EXPECT_EQ(s.Find('o'), 0);
    // The start index is included in the search, but the result still counts from the beginning of
    // the string.
    EXPECT_EQ(s.Find('o', 1), 6);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find("one"), 0);
    EXPECT_EQ(s.Find("one", 1), 8);
    // From index 9 just "ne" is left, too short for a match.
    EXPECT_EQ(s.Find("one", 9), -1);
    // A start outside the text finds nothing; it is not clamped as it is for Mid.
    EXPECT_EQ(s.Find("one", 99), -1);
    EXPECT_EQ(s.Find("one", -1), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    // The argument is a set, and the earliest position wins: 't' at 4 comes before 'w' at 5,
    // whatever their order in the set.
    EXPECT_EQ(s.FindOneOf("wt"), 4);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CStringTest, ReplaceRemoveInsertDelete) {
    CString s("a-b-c");
    // Replace returns the number of replacements, not the new length.
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_EQ(s, "a+b+c");
    EXPECT_EQ(s.Replace("+", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    EXPECT_EQ(s.Replace("--", ""), 2);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.Replace("x", "y"), 0);
    // An empty search text matches nothing here, although Find("") reports a match at 0.
    EXPECT_EQ(s.Replace("", "y"), 0);
    // Replacements are not searched again: "aa" -> "aaa" grows once per original match.
    CString t("aaaa");
    // "aaaa" holds two matches that do not overlap, and each becomes three characters, hence six.
    EXPECT_EQ(t.Replace("aa", "aaa"), 2);
    EXPECT_EQ(t, "aaaaaa");
    EXPECT_EQ(t.Remove('a'), 6);
    EXPECT_TRUE(t.IsEmpty());
    CString u("ace");
    // Insert and Delete return the new length: "ace" becomes "abce", which is 4.
    EXPECT_EQ(u.Insert(1, 'b'), 4);
    EXPECT_EQ(u.Insert(3, "d"), 5);
    // An index past the end appends.
    EXPECT_EQ(u.Insert(99, "!"), 6);
    EXPECT_EQ(u, "abcde!");
    EXPECT_EQ(u.Delete(5), 5);
    // Takes "bc" out of "abcde" and leaves "ade".
    EXPECT_EQ(u.Delete(1, 2), 3);
    EXPECT_EQ(u, "ade");
    // The count is cut to what is left, here the single 'e'.
    EXPECT_EQ(u.Delete(2, 99), 2);
    EXPECT_EQ(u, "ad");
}

TEST(CStringTest, CaseChangesAsciiOnly) {
    CString s("Grüße, World!");
    s.MakeUpper();
    // The bytes of ü and ß lie outside ASCII and stay as they are, so no multi-byte character is
    // damaged.
    EXPECT_EQ(s, "GRüßE, WORLD!");
    s.MakeLower();
    EXPECT_EQ(s, "grüße, world!");
    CString r("abc");
    EXPECT_EQ(r.MakeReverse(), "cba");
}

TEST(CStringTest, Trimming) {
    CString s(" \t\r\n text \n");
    s.TrimRight();
    EXPECT_EQ(s, " \t\r\n text");
    s.TrimLeft();
    EXPECT_EQ(s, "text");
    CString x("xxabcxx");
    x.TrimLeft('x');
    EXPECT_EQ(x, "abcxx");
    // The argument is a set of characters, not a suffix: "abcxx" loses both x's and then the c,
    // and trimming stops at b.
    x.TrimRight("xc");
    EXPECT_EQ(x, "ab");
    CString all("   ");
    EXPECT_EQ(all.Trim(), "");
}

TEST(CStringTest, FormatAndAppendFormat) {
    CString s;
    // The field %05.1f is five characters wide and padded with zeros, so 3.14159 becomes "3.1" and
    // then "003.1".
    s.Format("%d-%05.1f-%s-%c", 42, 3.14159, "x", 'y');
    EXPECT_EQ(s, "42-003.1-x-y");
    s.AppendFormat(" %u%%", 7u);
    EXPECT_EQ(s, "42-003.1-x-y 7%");
    const CString item("Monday");
    // The cast matters in a variable argument list, where no conversion to a C string happens by
    // itself.
    s.Format("CMyTreeCtrl::Selection = \"%s\"\r\n", (LPCSTR)item);
    EXPECT_EQ(s, "CMyTreeCtrl::Selection = \"Monday\"\r\n");
    // Longer than any small fixed buffer.
    s.Format("%s", std::string(5000, 'q').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, BufferAccess) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    EXPECT_STREQ(p, "abc");
    std::strcpy(p, "hello");
    // Without a length, ReleaseBuffer measures the text up to the terminating zero that strcpy
    // wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    p = s.GetBuffer(0);
    p[1] = 'a';
    // An explicit length cuts the text there: "hallo" becomes "ha".
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ha");
    p = s.GetBufferSetLength(4);
    std::memcpy(p, "wxyz", 4);
    // memcpy wrote no terminating zero, so the length has to be given.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, "wxyz");
}

TEST(CStringTest, ComparisonsAndConcatenation) {
    const CString a("apple");
    const CString b("banana");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= "apple");
    // With a literal on the left, the operator has to be a free function; the same holds for the
    // concatenations below.
    EXPECT_TRUE("banana" > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE("apple" == a);
    // A string that is a prefix of another sorts before it.
    EXPECT_LT(a.Compare("apples"), 0);
    EXPECT_EQ(a.CompareNoCase("APPLE"), 0);
    EXPECT_GT(a.CompareNoCase("APPL"), 0);
    EXPECT_EQ(a + "-" + b, "apple-banana");
    EXPECT_EQ("<" + a + '>', "<apple>");
    EXPECT_EQ('[' + a, "[apple");
    CString c(a);
    c += b;
    c += '!';
    c += " ok";
    EXPECT_EQ(c, "applebanana! ok");
}

// A module with a string table: strings 7 and 200 (block 1 holds ids 0..15, block 13 ids
// 192..207); each entry is a 16-bit length and UTF-16 text.
class CStringResources : public testing::Test {
protected:
    // Writes all 16 slots in id order, low byte first. An unused slot still takes two zero bytes,
    // because a reader reaches a string by stepping over the counted entries before it: "Ready" in
    // slot 7 follows 14 zero bytes and begins with 5, 0. The index must be 0 to 15; it is not
    // checked.
    static std::vector<BYTE> Block(std::initializer_list<std::pair<int, std::u16string>> strings) {
        std::vector<std::u16string> slots(16);
        for (const auto& [index, text] : strings)
            slots[size_t(index)] = text;
        std::vector<BYTE> bytes;
        for (const auto& s : slots) {
            bytes.push_back(BYTE(s.size() & 0xFF));
            bytes.push_back(BYTE(s.size() >> 8));
            for (char16_t c : s) {
                bytes.push_back(BYTE(c & 0xFF));
                bytes.push_back(BYTE(c >> 8));
            }
        }
        return bytes;
    }

    // An id lives in block id / 16 + 1, slot id % 16: 200 gives block 13, slot 8. The current
    // handle is saved before it is replaced, so that TearDown can restore it.
    void SetUp() override {
        m_block1 = Block({{7, u"Ready"}});
        m_block13 = Block({{8, std::u16string(600, u'\u00E9')}});
        m_entries[0] = {
            {6, nullptr}, {1, nullptr}, 0x0409, m_block1.data(), DWORD(m_block1.size())};
        m_entries[1] = {
            {6, nullptr}, {13, nullptr}, 0x0409, m_block13.data(), DWORD(m_block13.size())};
        m_table = {"cstring_test", m_entries, 2};
        m_module = pl::res::RegisterModule(m_table);
        ASSERT_NE(m_module, nullptr);
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_module);
    }
    // The old handle goes back first, so the current resource handle does not name a module that
    // is already unregistered.
    void TearDown() override {
        AfxSetResourceHandle(m_previous);
        pl::res::UnregisterModule(m_module);
    }

    // These vectors own the bytes that m_entries points to, so they must not be resized while the
    // module is registered.
    std::vector<BYTE> m_block1, m_block13;
    pl::res::ResourceEntry m_entries[2];
    pl::res::ResourceTable m_table{};
    HINSTANCE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
};

TEST_F(CStringResources, LoadStringFindsTheStringAndLeavesMissingOnesAlone) {
    CString s("unchanged");
    // Id 8 falls in block 1, which exists, but its slot has length zero; that counts as missing.
    EXPECT_FALSE(s.LoadString(8));
    EXPECT_EQ(s, "unchanged");
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "Ready");
    // The framework's constructor form for resource ids.
    EXPECT_EQ(CString(MAKEINTRESOURCE(7)), "Ready");
}

TEST_F(CStringResources, LongStringsAreLoadedWhole) {
    CString s;
    ASSERT_TRUE(s.LoadString(200));
    EXPECT_EQ(s.GetLength(), 1200); // 600 two-byte characters
    // The first and last two bytes each form one whole é, so neither end was cut in the middle of
    // a character.
    EXPECT_EQ(s.Left(2), "\xC3\xA9");
    EXPECT_EQ(s.Right(2), "\xC3\xA9");
}

} // namespace
