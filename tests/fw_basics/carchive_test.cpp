// CArchive over memory and disk files: numbers, strings with their three length forms, lines,
// counts, and what a short or mismatched stream does.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/fw/carchive.h"
#include "tests/support/scratch_dir.h"

namespace {

// Takes ints so that hex constants and character literals can stand in one list. The cast keeps
// only the low eight bits, so an entry above 255 would wrap silently.
std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(BYTE(v));
    return out;
}

// Twelve bytes in all: 1, 2, 4 and 4 for the integers and 1 for the bool, with no padding or type
// tags between them. LONG(-2) is 0xFFFFFFFE, so its low byte FE comes first.
TEST(CArchiveTest, NumbersAreLittleEndianInTheirOwnSize) {
    CMemFile file;
    {
        // The inner scope ends the archive before the file's bytes are compared, so the check does
        // not depend on when the archive hands them over.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_FALSE(ar.IsLoading());
        ar << BYTE(0x12) << WORD(0x3456) << DWORD(0x789ABCDE) << LONG(-2) << true;
        EXPECT_FALSE(ar.IsFailed());
    }
    EXPECT_EQ(file.GetData(),
              Bytes({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF, 0x01}));
}

TEST(CArchiveTest, ValuesRoundTrip) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << int(-123456) << short(-7) << LONGLONG(-1234567890123LL) << ULONGLONG(~0ULL) << 2.5
           << 0.25f << char('z');
        ar << CString("hello") << CString() << "literal";
    }
    // Storing left the position after the last byte; loading from there would find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    int i = 0;
    short sh = 0;
    LONGLONG ll = 0;
    ULONGLONG ull = 0;
    double d = 0;
    float f = 0;
    char c = 0;
    CString a, b, lit;
    // The stream carries no types, so the reads must follow the order and the widths of the writes
    // exactly.
    ar >> i >> sh >> ll >> ull >> d >> f >> c >> a >> b >> lit;
    EXPECT_FALSE(ar.IsFailed());
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(sh, -7);
    EXPECT_EQ(ll, -1234567890123LL);
    EXPECT_EQ(ull, ~0ULL);
    // 2.5 and 0.25 are exact in binary, so plain equality holds here.
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(a, "hello");
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(lit, "literal");
}

// The lengths sit on both sides of each change of form: up to 254 one byte, up to 0xFFFD an FF and
// a word, beyond that FF FF FF and a double word. For example 70000 is 0x11170, stored as 70 11 01
// 00.
TEST(CArchiveTest, StringLengthPrefixes) {
    const struct {
        int length;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(size_t(c.length), 'k'));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << text;
        }
        const auto& data = file.GetData();
        // Must be an ASSERT: the next line steps prefix.size() bytes into the data, which is only
        // valid if they are there.
        ASSERT_EQ(data.size(), c.prefix.size() + size_t(c.length));
        EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + long(c.prefix.size())), c.prefix);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_FALSE(ar.IsFailed());
        EXPECT_EQ(back, text);
    }
}

// The WORD takes 01 02 and gives 0x0201, leaving one byte for a DWORD that needs four. The 0xDEAD
// start value shows that a failed read stores zero instead of leaving the variable alone.
TEST(CArchiveTest, ShortStreamsFailAndGiveZeros) {
    const auto data = Bytes({0x01, 0x02, 0x03});
    CMemFile file(data.data(), UINT(data.size()));
    CArchive ar(&file, CArchive::load);
    WORD w = 0;
    DWORD dw = 0xDEAD;
    ar >> w;
    EXPECT_EQ(w, 0x0201);
    EXPECT_FALSE(ar.IsFailed());
    ar >> dw;
    EXPECT_TRUE(ar.IsFailed());
    EXPECT_EQ(dw, 0u);
}

TEST(CArchiveTest, CorruptStringLengthFailsWithoutAHugeRead) {
    // Claims 0x7FFFFFFF bytes and holds three.
    const auto data = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'});
    CMemFile file(data.data(), UINT(data.size()));
    CArchive ar(&file, CArchive::load);
    // Starts non-empty, so the last check proves that the failed read clears the string.
    CString s("x");
    ar >> s;
    EXPECT_TRUE(ar.IsFailed());
    EXPECT_TRUE(s.IsEmpty());
}

// A refused store leaves the file empty, and a refused load still zeroes its target.
TEST(CArchiveTest, WrongDirectionFails) {
    CMemFile file;
    CArchive loading(&file, CArchive::load);
    loading << 5;
    EXPECT_TRUE(loading.IsFailed());
    EXPECT_TRUE(file.GetData().empty());
    CArchive storing(&file, CArchive::store);
    int v = 9;
    storing >> v;
    EXPECT_TRUE(storing.IsFailed());
    EXPECT_EQ(v, 0);
}

TEST(CArchiveTest, LinesAndCounts) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteString("first\r\nsecond\nlone\rcr\n\nlast");
        // The count follows "last" directly, with no line end between them.
        ar.WriteCount(5);
        ar.WriteCount(0x12345);
    }
    // Lines end at "\n" or "\r\n"; a lone CR stays in the line.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString line;
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "second");
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "lone\rcr");
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "");
    // Room for four characters and the terminator, so the read stops on the full buffer. A larger
    // one would run on into the bytes of the count.
    char buf[5];
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(ar.ReadCount(), 5u);
    EXPECT_EQ(ar.ReadCount(), 0x12345u);
    // An empty line also gives empty text, so only the return value tells the end of the data.
    EXPECT_FALSE(ar.ReadString(line));
    EXPECT_EQ(ar.ReadString(buf, sizeof buf), nullptr);
}

TEST(CArchiveTest, DiskFileRoundTrip) {
    const pellorin::test::ScratchDir scratch("pellorin-carchive");
    ASSERT_FALSE(scratch.path().empty());
    const auto path = scratch / "archive.bin";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        // Declared after the file, so it is destroyed first, while the file still exists.
        CArchive ar(&file, CArchive::store);
        ar << CString("on disk") << DWORD(77);
        EXPECT_FALSE(ar.IsFailed());
        EXPECT_EQ(file.GetFileName(), CString(path.filename().c_str()));
    }
    {
        CFile file(path.c_str(), CFile::modeRead);
        ASSERT_TRUE(file.IsOpen());
        // One length byte, seven characters and the DWORD.
        EXPECT_EQ(file.GetLength(), 1u + 7u + 4u);
        CArchive ar(&file, CArchive::load);
        CString s;
        DWORD n = 0;
        ar >> s >> n;
        EXPECT_FALSE(ar.IsFailed());
        EXPECT_EQ(s, "on disk");
        EXPECT_EQ(n, 77u);
    }
    std::filesystem::remove(path);
    CFile missing;
    EXPECT_FALSE(missing.Open(path.c_str(), CFile::modeRead));
    EXPECT_FALSE(missing.IsOpen());
}

TEST(CMemFileTest, SeekPastTheEndAndWriteFillsWithZeros) {
    CMemFile file;
    ASSERT_TRUE(file.Write("ab", 2));
    // Position 2 plus 2; the gap is filled once the next write lands at 4.
    EXPECT_EQ(file.Seek(2, CFile::current), 4u);
    ASSERT_TRUE(file.Write("c", 1));
    EXPECT_EQ(file.GetData(), Bytes({'a', 'b', 0, 0, 'c'}));
    // A seek to before the start is refused with all bits set.
    EXPECT_EQ(file.Seek(-10, CFile::begin), ULONGLONG(-1));
    EXPECT_EQ(file.Seek(-1, CFile::end), 4u);
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(file.Read(&c, 1), 0u);
    ASSERT_TRUE(file.SetLength(1));
    // The position was 5 and is pulled back to the new end.
    EXPECT_EQ(file.GetPosition(), 1u);
    EXPECT_EQ(file.Detach(), Bytes({'a'}));
    EXPECT_EQ(file.GetLength(), 0u);
}

} // namespace
