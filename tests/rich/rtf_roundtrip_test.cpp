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
    // A picture cut off after an unfinished hex byte: the digit after the mark was data, and
    // the kept bytes still hold it.
    {"unfinished hex byte at the end of a picture", "{\\rtf{\\pict'f\\'f"},
    {"hex mark at the end of a picture", "{\\rtf{\\pict a\\'"},
    // A page that reads the ASCII letters as others (EBCDIC) is read as Windows-1252.
    {"EBCDIC page", "{\\rtf\\ansicpg937\\fonttbl{\\f/"},
    {"EBCDIC page, kept group in a font entry", "{\\rtf\\ansicpg937\\fonttbl{\\f{\\*\\l"},
    // A control byte that the page reads as another control character, in a font name.
    {"control byte read otherwise", "{\\rtf\\ansicpg856{\\fonttbl{\\f0 a\\'1ab;}}\\f0 x}"},
    {"UTF-8 page", "{\\rtf1\\ansicpg65001 \\'e4\\'b8\\'ad\\'f0\\'9f\\'99\\'82 \\'e4}"},
    {"font code page", "{\\rtf1{\\fonttbl{\\f0\\fcharset128\\cpg65001 A\\'c3\\'a9;}}\\f0 \\'e4\\'b8\\'ad}"},
    // A \u in a font entry's own group, kept for a destination word after it, names the
    // character once.
    {"unicode in a kept group of a font entry", "{\\rtf\\fonttbl{\\f{\\u?\\header"},
    // An associated font the table lacks names nothing, also once the writer's table has it.
    {"associated font the table lacks", "{\\rtf{\\fs21\\loch\\af0\\hich\\af0\\dbch\\f1 4\\'d6}}"},
    // An associated font whose entry has no name names nothing.
    {"associated font without a name", "{\\rtf{\\fonttbl{\\f23\\fcharset1}}h\\af23} }"},
    // Row words in a field's result that shows nothing: the field is not kept whole, or they
    // would come back in the row the writer puts before it.
    {"row words in an empty field result", "{\\rtf{\\field{\\fldrslt{\\ts}}}\n\\row"},
    // Nested rows that share one definition: the second one's words are those in force.
    {"nested rows sharing a definition", "{\\rtf\\itap2\\cl\\row\\row"},
    // A section word in a group around a cell: the section is the row's, not the cell's.
    {"section word in a cell's group", "{\\rtf{\\headery\\cell"},
    // A picture group in a field, where a field result cut off after text became one.
    {"picture word in a field result", "{\\rtf\\field{\\fldrslt\\\\\\shppict"},
    {"starred character style", "{\\rtf1 a{\\loch\\*\\cs7\\cf0 b}c}"},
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
    {"a row word that only begins like trowd", "{\\rtf\\trowdc\\row\\cl\\row"},
    {"a row adding to the one before", "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\cellx200\\intbl b\\cell c\\cell\\row}"},
    {"the same row definition twice", "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\intbl b\\cell\\row\\pard x\\par\\intbl c\\cell\\row}"},
    // The font and colour tables count only in the document's text; inside another
    // destination they are that destination's bytes.
    {"font table inside an object", "{\\rtf1{\\object{\\fonttbl{\\f0 A;}}}x}"},
    {"font table inside a shape picture", "{\\rtf{\\shppict{\\fonttbl{\\f"},
    {"colour table inside an object", "{\\rtf{\\object{\\colortbl;"},
    {"colour table inside a picture", "{\\rtf1 a{\\pict{\\colortbl;\\red1;}\\pngblip 00}b}"},
    // A group that turns out to be kept after some of it went elsewhere (a kept group, a font
    // entry's word, part of a table) keeps only from that point: nothing comes back twice.
    {"colour table cut off by a kept group", "{\\rtf{\\colortbl;\\pn"},
    {"kept group before a star word in its group", "{\\rtf{{\\*\\p}\\*\\p"},
    {"font entry word before a star word", "{\\rtf\\fonttbl{\\f{\\l\\*\\l"},
    {"field word before a star word", "{\\rtf1{\\field\\x{\\y\\*\\z}{\\fldrslt r}}}"},
    {"row word before a star word", "{\\rtf1\\trowd\\cellx100 a\\cell{\\trgaph5\\*\\q}\\row}"},
    {"nested field with an empty result", "{\\rtf1{\\field{\\*\\fldinst A}{\\fldrslt {\\field{\\*\\fldinst B}{\\fldrslt }}}}x}"},
    {"empty field around a kept word", "{\\rtf1 a{\\field{\\*\\fldinst D}{\\fldrslt \\chdate}}b}"},
    // A field read past a break: it is closed where a section starts, and a paragraph's words
    // written inside it are written again after it.
    {"fldrslt outside a group, then a section break", "{\\rtf\\field\\fldrslt{s\\sxn\\sect\\"},
    {"paragraph words in a field over a break", "{\\rtf{\\field{\\fldrslt\\s-\\par T}} "},
    // A nested row keeps its own row words; the outer row gets its own back at its end.
    {"nested row with row words", "{\\rtf\\itap3\\tr\\row"},
    {"nested row inside a row", "{\\rtf1\\trowd\\cellx500\\intbl a\\cell\\itap2\\trowd\\cellx100 b\\nestcell\\nestrow\\itap1 c\\cell\\row}"},
    {"line spacing multiple without a size", "{\\rtf1\\slmult1 x\\par}"},
    // In the group that started a field, a destination word starts nothing; \fldrslt there
    // starts the result, and the field ends with the group.
    {"destination word in a field's own group", "{\\rtf{\\field\\l\\ud"},
    {"list text word in a field's own group", std::string("{\\rtf{\\field\\") + '\0' + "\\listtext"},
    {"fldrslt in a field's own group", "{\\rtf1 a{\\field\\x\\fldrslt}b}"},
    {"field in a colour table", "{\\rtf{\\colortbl\x01\\field\\fldrslt"},
    // Border words describe what the side word before them named; \pard starts the
    // paragraph's, \plain the characters', and a group's side word ends with the group.
    {"paragraph border word before a row's", "{\\rtf\\brdr\\clbrdr\\row"},
    {"border space before a row's border", "{\\rtf\\brsp\\clbrdr\\row"},
    {"paragraph border word before trowd", "{\\rtf\\brdr\\trowd\\row"},
    {"paragraph border word before chbrdr", "{\\rtf\\brdr\\chbrdr"},
    {"chbrdr in a group before a border word", "{\\rtf{\\chbrdr}\\brdr"},
    {"character border over a break", "{\\rtf1{\\chbrdr a}\\par{\\brdrs b}}"},
    {"border word after a row's end", "{\\rtf\\clbrdr\\row\\brdr\\row"},
    {"border word after a change of table level", "{\\rtf\\clbrdr\\itap2\\brdr\\row"},
    // Font numbers past the reader's bound clamp: a number the writer gives is one it reads.
    {"font numbers past the bound", "{\\rtf\\fonttbl{\\f}{;\\f7777777"},
    {"font numbers past the bound, unnamed", "{\\rtf\\fonttbl{;;\\f3100000"},
    // A group kept inside a font entry starts no entry of its own.
    {"font number in a group kept in an entry", "{\\rtf\\fonttbl{\\f\\fchars}\\fprq;"},
    {"font family in a kept entry, then another", "{\\rtf\\fonttbl{\\fmodern\\fchars}\\froman;"},
    {"font charset in a group inside an entry", "{\\rtf1{\\fonttbl{\\f0\\fcharset0{\\fcharset204\\*\\x}A;}}\\f0 \\'cf}"},
    // A code page reading an ASCII byte as another character (864: 0x25 is U+066A); the
    // document's code page counts only where it is named before the text.
    {"percent sign read before ansicpg864", "{\\rtf%\\ansicpg864"},
    {"percent sign in 864", "{\\rtf1\\ansicpg864 %\\u37?}"},
    {"ansi inside a field's result", "{\\rtf\\ansicpg950{\\field\\fldrslt{\\ansi}\\'bb"},
    {"ansi after a lead byte in a field", "{\\rtf\\ansicpg950{\\field\\fldrslt\\'bb\\ansi"},
    // Text after the font table is read in the default font's code page.
    {"lead byte after a font table naming charset 0", "{\\rtf\\ansicpg950{\\fonttbl\\fcharset;}m{\x9e\\*\\s"},
    // A table's own group never turns into a kept group (it would read as the table again).
    {"star word in a font table", "{\\rtf{\\fonttbl{\\f}\\*\\h"},
    {"kept destination in a font table", "{\\rtf{\\fonttbl{\\f0 A;}\\pn{\\f1 B;}}\\f1 x}"},
    // A double-byte lead without its trail shows as a replacement character, so the group
    // it stands in is not kept whole (read again elsewhere, it would be read in another page).
    {"lead byte before a star word", "{\\rtf{\\fonttbl{\\f5\\fcharset136}}\\f5{\xa6\\*\\S"},
    {"lead byte before a star word, document page", "{\\rtf\\ansicpg950{\\fonttbl{\\fcharset;}}\\f5{\xba\\*\\h"},
    // \* is cut off from its word by a byte.
    {"star before a hex byte", "{\\rtf{\\*\\'81\\f"},
    {"semicolon in a font name", "{\\rtf1{\\fonttbl{\\f0 a\\u59?b;}}\\f0 x}"},
    // List text of one kind right after the other's is written in a group of its own kind.
    {"pntext after listtext", "{\\rtf\\listtext\\}\\pntext\\"},
    {"listtext inside pntext", "{\\rtf\\pntext{\\listtext~}t"},
    // A field or object in a table's own group goes: kept from its word on, it would read as
    // one of the text.
    {"field in a font table after a name byte", std::string("{\\rtf{\\fonttbl") + '\0' + "\\field\\fldrslt1f"},
    {"object in a colour table after an entry", "{\\rtf{\\colortbl;\\object\\objemb x}y}"},
    // A backslash cut off by the end escapes nothing, in text as in a kept group.
    {"lone backslash at the end of an object's class", "{\\rtf{\\object{\\objclass\\"},
    // An object's result names nothing of the text: its bytes come back with the object.
    {"row word in an object's result", "{\\rtf{\\object{\\result{\\tph}}}\\row"},
    {"default font in an object's result", "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}{\\object{\\result\\deff1}}x}"},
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

TEST(RoundTrip, TablesInsideADestinationStayItsBytes) {
    const std::string object = "{\\object\\objemb{\\fonttbl{\\f0 Inner;}}{\\colortbl;\\red9;}"
                               "{\\*\\objdata 01}}";
    ReadResult r = ReadRtf("{\\rtf1{\\fonttbl{\\f0 Outer;}}x" + object + "y}");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.document->info.fonts.size(), 1u);
    EXPECT_EQ(r.document->info.fonts[0].name, "Outer");
    EXPECT_TRUE(r.document->info.colors.empty());
    std::string out = WriteRtf(*r.document);
    EXPECT_NE(out.find(object), std::string::npos) << out;
    EXPECT_EQ(out.find("Inner;}{"), out.rfind("Inner;}{")) << out; // once, in the object
}

TEST(RoundTrip, EmptyFieldIsKeptOnceWithWhatItHolds) {
    const std::string inner = "{\\field{\\*\\fldinst B}{\\fldrslt }}";
    const std::string outer = "{\\field{\\*\\fldinst A}{\\fldrslt " + inner + "\\chdate }}";
    ReadResult r = ReadRtf("{\\rtf1 x" + outer + "y\\par}");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Paragraph& p = r.document->Para(0);
    ASSERT_EQ(p.anchors.size(), 1u);
    EXPECT_EQ(*p.anchors[0].rtf, outer);
    EXPECT_EQ(p.anchors[0].offset, 1u);
}

TEST(RoundTrip, NestedRowKeepsItsOwnDefinition) {
    ReadResult r = ReadRtf("{\\rtf1\\trowd\\cellx500\\intbl a\\cell\\itap2\\trowd\\cellx100 "
                           "b\\nestcell\\nestrow\\itap1 c\\cell\\row}");
    ASSERT_TRUE(r.Ok()) << r.error;
    ReadResult back = ReadRtf(WriteRtf(*r.document));
    ASSERT_TRUE(back.Ok()) << back.error;
    std::vector<std::string> rows;
    for (size_t i = 0; i < back.document->ParagraphCount(); ++i)
        if (const auto& row = back.document->Para(i).row) rows.push_back(row->rtf);
    EXPECT_EQ(rows, (std::vector<std::string>{"\\trowd\\cellx100", "\\trowd\\cellx500"}));
}

TEST(RoundTrip, BorderWordsStayWithTheirSide) {
    ReadResult r = ReadRtf("{\\rtf1\\trowd\\clbrdrb\\brdrs\\cellx100\\pard\\intbl\\brdrt\\brdrdb "
                           "{\\chbrdr\\brdrdot a}\\brdrw5\\cell\\row}");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Paragraph& p = r.document->Para(0);
    ASSERT_TRUE(p.row);
    EXPECT_EQ(p.row->rtf, "\\trowd\\clbrdrb\\brdrs\\cellx100");
    // \brdrw5 follows the group that named the characters' border: it is the paragraph's.
    EXPECT_EQ(r.document->ParaFormatOf(p.format).extra, "\\brdrt\\brdrdb\\brdrw5");
    EXPECT_EQ(r.document->GetCharFormat({0, 1}).extra, "\\chbrdr\\brdrdot");
}

TEST(RoundTrip, FieldWordsOutsideItsGroupsStayWithTheField) {
    ReadResult r = ReadRtf("{\\rtf1 a{\\field\\flddirty\\*\\fldx{\\*\\fldinst PAGE}{\\fldrslt 3}}b}");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.document->GetText(TextOptions{}), "a3b");
    ASSERT_EQ(r.document->info.fields.size(), 1u);
    EXPECT_EQ(r.document->info.fields[0], "\\flddirty\\*\\fldx{\\*\\fldinst PAGE}");
}

TEST(RoundTrip, AsciiTheCodePageReadsOtherwiseIsWrittenAsUnicode) {
    ReadResult r = ReadRtf("{\\rtf1\\ansicpg864 50\\u37?}");
    ASSERT_TRUE(r.Ok()) << r.error;
    std::string out = WriteRtf(*r.document);
    EXPECT_NE(out.find("50\\u37?"), std::string::npos) << out;
    ReadResult back = ReadRtf(out);
    EXPECT_EQ(back.document->GetText(TextOptions{}), "50%");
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
