// Read -> write -> read gives the same model; kept groups and objects come back byte for byte.
#include "dump.h"

#include "platform/rich/plain/plain_text.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <gtest/gtest.h>

namespace pl::rich {
namespace {

const char* const kRoundTrips[] = {
    R"({\rtf1 plain\par})",
    R"({\rtf1{\fonttbl{\f0\froman Times;}{\f1\fswiss\fcharset204 Arial Cyr;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\f0\fs20 a {\b b {\i c}} \ul d\ulnone \f1 \'cf\f0  {\cf1\highlight2 e} {\super 2} {\dn4 x}{\strike s}{\v h}\par})",
    R"({\rtf1\pard\qc\li720\ri360\fi-360\sb120\sa240\sl-300\slmult0\tx720\tqr\tldot\tx5000\keepn centred\par\pard\qj just\par})",
    R"({\rtf1 caf\'e9 \u8212? \u20013? \u-10179?\u-8704? tab\tab line\line page\page \~\-\_ \{\}\\})",
    R"({\rtf1\trowd\trgaph108\cellx1000\cellx2000\pard\intbl A\cell B\cell\row\trowd\cellx1500\pard\intbl C\cell\row\pard after\par})",
    R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {\ul link}}} and {\field{\*\fldinst PAGE}{\fldrslt }} x\par})",
    R"({\rtf1{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0}}}{\listtext 1.\tab}\ls1 Item\par{\pntext\'b7\tab}Two\par})",
    R"({\rtf1{\stylesheet{\s1 Heading;}}{\info{\title T}}\paperw12240\margl1440\sectd\sbknone\pard\s1 x{\*\bkmkstart m}y{\*\bkmkend m}\par\sect\sectd\cols2 z\par})",
    R"({\rtf1 a{\pict\pngblip\picw1\pich1\picwgoal15\pichgoal15 89504e470d0a1a0a}b{\*\shppict{\pict\jpegblip ffd8}}{\nonshppict{\pict\wmetafile8 0100}}c\par})",
    R"({\rtf1{\object\objemb\objw2000\objh1000{\*\objclass Excel.Sheet.8}{\*\objdata 0105000002000000}{\result{\pict\wmetafile8\picw100\pich100 0100}}}\par})",
    R"({\rtf1{\header \pard header\par}{\footer \pard footer\par}body{\footnote \pard note}\chftn more\par})",
    R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'cf\'f0\'e8\par})",
    R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;}}\f0 \'82\'a0\par})",
    R"({\rtf1\mac caf\'8e\par})",
    R"({\rtf1 a\par\par})",
};

TEST(RoundTrip, ReadWriteReadKeepsTheModel) {
    for (const char* rtf : kRoundTrips) {
        SCOPED_TRACE(rtf);
        ReadResult a = ReadRtf(rtf);
        ASSERT_TRUE(a.Ok()) << a.error;
        std::string written = WriteRtf(*a.document);
        ReadResult b = ReadRtf(written);
        ASSERT_TRUE(b.Ok()) << b.error << "\n" << written;
        EXPECT_EQ(test::Dump(*b.document), test::Dump(*a.document)) << written;
        // And once more: writing is stable.
        EXPECT_EQ(WriteRtf(*b.document), written);
    }
}

// Inputs the round-trip fuzz target found, minimised, one per kind of difference.
struct FuzzCase {
    const char* name;
    std::string rtf;
};

const FuzzCase kFuzzCases[] = {
    // Control characters and symbol-word characters in a font name come back in the name.
    {"tab in a font name", "{\\rtf1{\\fonttbl{\\f0 a\tb;}}\\f0 x}"},
    {"vertical tab in a font name", "{\\rtf\\fonttbl\x0b;"},
    {"bell in a font name", "{\\rtf\\fonttbl{\\f\x07"},
    {"soft hyphen in a font name", "{\\rtf\\fonttbl{\\f\xc2\xad;}}"},
    {"no-break space in a font name", "{\\rtf1{\\fonttbl{\\f0 A\\'a0B;}}\\f0 x}"},
    // A kept group cut off by the end after an unfinished control: the brace added to close
    // it stays a brace.
    {"lone backslash at the end", "{\\rtf{\\*\\g\\"},
    {"lone backslash at the end of a known group", "{\\rtf{\\pn\\"},
    {"unfinished hex byte at the end", "{\\rtf{\\*\\g\\'a"},
    {"hex mark at the end", "{\\rtf{\\*\\g\\'"},
    {"escaped backslash at the end stays", "{\\rtf{\\*\\g a\\\\"},
    // A code page that composes (1258 for charset 163) still reads its plain letters.
    {"composing code page", "{\\rtf{\\fonttbl{\\fcharset163;}}e"},
    {"composing code page, default font", "{\\rtf\\deff4{\\fonttbl{\\f4\\fcharset163}}i"},
    // \* only marks the word right after it: a group in between is text, not a kept group.
    {"star before a group", "{\\rtf{\\*{0}\\p"},
    {"star before nested groups", "{\\rtf{\\*{{r}}\\a"},
    {"star before a row in groups", "{\\rtf\\r{\\*{{{{}}\\row}}\\l"},
    // A group that showed something (a paragraph break, part of a font name) before the
    // destination it ends in keeps only from that destination on.
    {"paragraph break before a field", "{\\rtf{\\par\\field}i"},
    {"field showing only a paragraph break", "{\\rtf1{\\field{\\*\\fldinst X}{\\fldrslt \\par}}y}"},
    {"font name before a kept group", "{\\rtf\\fonttbl{*\\*\\p};"},
    {"control byte before a kept group in a font", "{\\rtf\\fonttbl{\\f1{\x01\\*\\p"},
    // A face the font table lacks is read in the document's code page, and written so.
    {"lead byte before a kept group", "{\\rtf\\ansicpg950a{\xa6\\*\\h"},
    {"double-byte text without a font table", "{\\rtf1\\ansicpg950 \\'a6\\'b0}"},
    // Text read before the font table, in a face the table then names in another charset.
    {"face named later in a symbol charset", "{\\rtf1s\\fonttbl{\\f\\fcharset2{\\a}Times New Roman"},
    {"face named later in charset 6", "{\\rtf{t\\fonttbl\\fcharset6Times New Roman;"},
    // Row words stay in force for the rows after: a row repeating or adding to them says so
    // once.
    {"rows without trowd", "{\\rtf\\tr\\row\\row"},
    {"a row starting afresh after one without trowd", "{\\rtf\\tr\\row\\trowd\\row"},
    {"a row starting afresh with more cells", "{\\rtf\\trowd\\cellx\\row\\trowd\\cellx4\\row"},
    {"a row adding to the one before", "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\cellx200\\intbl b\\cell c\\cell\\row}"},
    {"the same row definition twice", "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\intbl b\\cell\\row\\pard x\\par\\intbl c\\cell\\row}"},
};

TEST(RoundTrip, FuzzFoundCasesKeepTheModel) {
    for (const FuzzCase& c : kFuzzCases) {
        SCOPED_TRACE(c.name);
        ReadResult a = ReadRtf(c.rtf);
        ASSERT_TRUE(a.document);
        std::string written = WriteRtf(*a.document);
        ReadResult b = ReadRtf(written);
        ASSERT_TRUE(b.Ok()) << b.error << "\n" << written;
        EXPECT_EQ(test::Dump(*b.document), test::Dump(*a.document)) << written;
        EXPECT_EQ(WriteRtf(*b.document), written);
    }
}

TEST(RoundTrip, FontNameCharactersAreKept) {
    ReadResult r = ReadRtf("{\\rtf1{\\fonttbl{\\f0 a\tb\\'ad;}}\\f0 x}");
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.document->info.fonts.size(), 1u);
    EXPECT_EQ(r.document->info.fonts[0].name, "a\tb\xc2\xad");
    ReadResult back = ReadRtf(WriteRtf(*r.document));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.document->GetCharFormat({0, 1}).face, "a\tb\xc2\xad");
}

TEST(RoundTrip, CutOffGroupKeepsWhatCameBeforeTheUnfinishedControl) {
    ReadResult r = ReadRtf("{\\rtf1 x{\\*\\g ab\\");
    ASSERT_TRUE(r.document);
    std::string out = WriteRtf(*r.document);
    EXPECT_NE(out.find("{\\*\\g ab}"), std::string::npos) << out;
}

TEST(RoundTrip, RowWordsAreWrittenOncePerChange) {
    ReadResult r = ReadRtf(
        "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\intbl b\\cell\\row\\cellx300\\intbl c\\cell d\\cell\\row}");
    ASSERT_TRUE(r.Ok());
    std::string out = WriteRtf(*r.document);
    auto count = [&](std::string_view w) {
        size_t n = 0;
        for (size_t at = out.find(w); at != std::string::npos; at = out.find(w, at + 1)) ++n;
        return n;
    };
    // The second row repeats the first: no words of its own. The third starts afresh.
    EXPECT_EQ(count("\\trowd"), 2u) << out;
    EXPECT_EQ(count("\\cellx100"), 2u) << out;
    EXPECT_EQ(count("\\cellx300"), 1u) << out;
    EXPECT_LT(out.find("b\\cell"), out.find("\\trowd", out.find("\\trowd") + 1)) << out;
}

TEST(RoundTrip, ObjectsAndUnknownGroupsKeepTheirBytes) {
    const std::string object =
        R"({\object\objemb\objw2000\objh1000{\*\objclass Word.Document.8}{\*\objname X}{\*\objdata 0105000002000000ff}{\result{\pict\wmetafile8\picw100\pich100 0100}}})";
    const std::string unknown = R"({\*\madeupdestination {\nested \bin3 {}}data})";
    const std::string pict = R"({\*\shppict{\pict{\*\picprop{\sp{\sn a}{\sv 1}}}\pngblip 89504e47}})";
    const std::string header = R"({\*\themedata 504b0304})";
    std::string rtf = "{\\rtf1" + header + " text " + object + " more " + unknown + pict + "\\par}";
    ReadResult r = ReadRtf(rtf);
    ASSERT_TRUE(r.Ok()) << r.error;
    std::string out = WriteRtf(*r.document);
    for (const std::string& kept : {object, unknown, pict, header})
        EXPECT_NE(out.find(kept), std::string::npos) << kept << "\nnot in\n" << out;
}

TEST(RoundTrip, SelectionWritesJustThatPart) {
    ReadResult r = ReadRtf(R"({\rtf1 one {\b two}\par three\par})");
    std::string part = WriteRtf(*r.document, {4, 10});
    ReadResult back = ReadRtf(part);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.document->GetText({.newlines = true}), "two\nth");
    EXPECT_TRUE(back.document->GetCharFormat({0, 1}).bold);
}

TEST(RoundTrip, NonAnsiCharactersAsUnicodeWithFallback) {
    Document d;
    d.Insert(0, "\xC3\xA9\xE4\xB8\xAD"); // é then 中
    std::string out = WriteRtf(d);
    EXPECT_NE(out.find("\\'e9"), std::string::npos);
    EXPECT_NE(out.find("\\u20013?"), std::string::npos);
    EXPECT_NE(out.find("\\uc1"), std::string::npos);
}

TEST(PlainText, ReadAndWriteBack) {
    struct Case {
        std::string bytes;
        std::string text; // as read, breaks as "\n"
        bool utf8;
    } cases[] = {
        {"one\r\ntwo\r\n", "one\ntwo\n", true},
        {"\xEF\xBB\xBFutf8 \xC3\xA9\n", "utf8 \xC3\xA9\n", true},
        {"caf\xE9 \x93q\x94", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D", false},
        {"mac\rends", "mac\nends", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ReadResult r = ReadDocument(c.bytes);
        ASSERT_TRUE(r.Ok());
        EXPECT_TRUE(r.document->info.plainText);
        EXPECT_EQ(r.document->info.utf8, c.utf8);
        EXPECT_EQ(r.document->GetText({.newlines = true}), c.text);
        EXPECT_EQ(WritePlainText(*r.document), c.bytes); // unchanged when not edited
    }
    // A Windows-1252 file that gains a character the page lacks is written as UTF-8.
    ReadResult r = ReadDocument("caf\xE9");
    r.document->Insert(4, "\xE4\xB8\xAD");
    EXPECT_EQ(WritePlainText(*r.document), "caf\xC3\xA9\xE4\xB8\xAD");
}

} // namespace
} // namespace pl::rich
