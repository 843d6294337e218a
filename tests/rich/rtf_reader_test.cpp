// The RTF reader on small fixtures, one feature each.
#include "platform/rich/rtf/reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace pl::rich {
namespace {

// Parses small RTF strings with ReadRtf and compares the resulting text, formats, tables, objects,
// fields and errors with literal expected values. Most tests go through Read, which records a
// failure if a fatal error was reported and hands back the document alone. Text fixtures then pass
// through Text, character formats through FormatOf, and paragraph formats through GetParaFormat at
// position 0. The malformed inputs call ReadRtf directly, because there the error, its offset and
// the presence of a document are what is being compared. No state is shared between tests:
// fixtures are parsed afresh, so a row can be added without regard to the others.
Document Read(std::string_view rtf) {
    ReadResult r = ReadRtf(rtf);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure here does not
    // stop the test. The empty Document below stands in when the optional holds nothing, which
    // keeps the caller's checks running instead of dereferencing it. Warnings are not looked at.
    EXPECT_TRUE(r.error.empty()) << r.error;
    return r.document ? std::move(*r.document) : Document{};
}

// The newlines option makes a paragraph break read as "\n". A final \par closes the last paragraph
// without adding a break, so "a\par b\par" gives "a\nb", while a second \par in a row leaves an
// empty paragraph and gives "a\n".
std::string Text(const Document& d) { return d.GetText({.newlines = true}); }

struct TextCase {
    const char* name;
    const char* rtf;
    const char* text; // paragraph breaks as "\n"
};

const TextCase kTextCases[] = {
    {"plain", R"({\rtf1 Hello})", "Hello"},
    {"paragraphs", R"({\rtf1 a\par b\par})", "a\nb"},
    {"empty last paragraph kept", R"({\rtf1 a\par\par})", "a\n"},
    {"line ends in the file are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"backslash newline breaks a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
    {"escaped specials", R"({\rtf1 \{x\}\\y})", "{x}\\y"},
    {"word delimiter space is eaten", R"({\rtf1\b  two})", " two"},
    {"windows-1252 hex", R"({\rtf1\ansi caf\'e9 \'93q\'94})", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
    {"ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "\xD0\x9F\xD1\x80\xD0\xB8"},
    {"fcharset picks the code page", R"({\rtf1{\fonttbl{\f0\fcharset204 Arial Cyr;}}\f0 \'cf})", "\xD0\x9F"},
    {"double-byte code page", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0})", "\xE3\x81\x82"},
    {"Mac Japanese page and charset", R"({\rtf1\mac\ansicpg10001{\fonttbl{\f0\fcharset78 Osaka;}}\f0 \'82\'a0})",
     "\xE3\x81\x82"},
    {"Mac Cyrillic charset", R"({\rtf1\mac{\fonttbl{\f0\fcharset89 Charcoal CY;}}\f0 \'80})", "\xD0\x90"},
    // UTF-8 as the code page: characters of two to four bytes, as \'hh or as they are.
    {"UTF-8 page", R"({\rtf1\ansi\ansicpg65001 \'e4\'b8\'ad\'e5\'9c\'8b})", "\xE4\xB8\xAD\xE5\x9C\x8B"},
    {"UTF-8 page, bytes as they are", "{\\rtf1\\ansicpg65001 \xC3\xA9t\xC3\xA9}", "\xC3\xA9t\xC3\xA9"},
    {"UTF-8 page, past U+FFFF", R"({\rtf1\ansicpg65001 \'f0\'9f\'99\'82!})", "\xF0\x9F\x99\x82!"},
    {"UTF-8 page, split between hex and text", "{\\rtf1\\ansicpg65001 \\'e4\xB8\xAD}", "\xE4\xB8\xAD"},
    {"UTF-8 page, cut short", R"({\rtf1\ansicpg65001 \'e4\'b8 a})", "\xEF\xBF\xBD a"},
    // A byte that starts nothing, a lone continuation byte, a three-byte form of '/': one each.
    {"UTF-8 page, overlong form", R"({\rtf1\ansicpg65001 \'c0\'af\'e0\'80\'af.})", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD."},
    // A font's own code page comes before its charset's.
    {"font code page", R"({\rtf1{\fonttbl{\f0\fcharset128\cpg65001 Arial;}}\f0 \'e4\'b8\'ad})", "\xE4\xB8\xAD"},
    {"double-byte lead cut off by a group", R"({\rtf1\ansicpg932 a{\'82}b})", "a\xEF\xBF\xBD" "b"},
    {"double-byte lead cut off by a word", "{\\rtf1\\ansicpg932 a\x82\\b b}", "a\xEF\xBF\xBD" "b"},
    {"composing code page", R"({\rtf1{\fonttbl{\f0\fcharset163 V;}}\f0 e\'e0})", "e\xC3\xA0"},
    {"mac roman", R"({\rtf1\mac \'8e})", "\xC3\xA9"},
    {"charset past 255 keeps the document's page",
     R"({\rtf1\mac{\fonttbl{\f4\fcharset256 Times;}}\f4 \'80})", "\xC3\x84"},
    // A style reference with \* before it among a run's words is no destination.
    {"starred character style", R"({\rtf1 a{\loch\f0\i0\*\cs7\cf0 b}c})", "abc"},
    {"unicode with fallback", R"({\rtf1 a\u8212?b})", "a\xE2\x80\x94" "b"},
    {"negative unicode", R"({\rtf1\u-10916?})", "\xED\x95\x9C"},
    {"uc2 skips two fallback bytes", R"({\rtf1\uc2 \u20013\'d6\'d0x})", "\xE4\xB8\xAD" "x"},
    {"uc0 skips nothing", R"({\rtf1\uc0 \u233 e})", "\xC3\xA9" "e"},
    {"fallback ends with the group", R"({\rtf1 {\uc3\u233 ab}c})", "\xC3\xA9" "c"},
    {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
    {"special characters", R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
    {"control symbols", R"({\rtf1 a\~b\-c\_d})", "a\xC2\xA0" "b\xC2\xAD" "c\xE2\x80\x91" "d"},
    {"tab line page", R"({\rtf1 a\tab b\line c\page d})", "a\tb\vc\fd"},
    {"tables are not text", R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}x})", "x"},
    {"kept header groups are not text",
     R"({\rtf1{\stylesheet{\s1 Heading;}}{\info{\title T}}{\*\generator G;}x})", "x"},
    {"unknown ignorable destination", R"({\rtf1 a{\*\unknown junk}b})", "ab"},
    {"unknown word is not text", R"({\rtf1 a\madeupword12 b})", "ab"},
    {"binary data is skipped", "{\\rtf1{\\*\\x\\bin3 }}}}ok}", "ok"},
    {"header and footnote not shown", R"({\rtf1{\header H}a{\footnote note}b})", "ab"},
    {"field shows its result",
     R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} after})", "link after"},
    {"list text shown", R"({\rtf1{\listtext 1.\tab}Item\par})", "1.\tItem"},
    {"pntext shown", R"({\rtf1{\pntext\'b7\tab}Item})", "\xC2\xB7\tItem"},
    {"upr shows the unicode part", R"({\rtf1{\upr{ansi}{\*\ud{\u20013?}}}})", "\xE4\xB8\xAD"},
    {"table cells in order",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl A\cell B\cell\row\pard after})",
     "A\aB\a\nafter"},
    {"picture is one character", R"({\rtf1 a{\pict\pngblip\picw1\pich1 89504e47}b})",
     "a\xEF\xBF\xBC" "b"},
    {"object is one character",
     R"({\rtf1 a{\object\objemb{\*\objclass Paint}\objw10\objh10{\*\objdata 0102}{\result{\pict\wmetafile8 00}}}b})",
     "a\xEF\xBF\xBC" "b"},
    {"shppict shows its picture once",
     R"({\rtf1 {\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}x})",
     "\xEF\xBF\xBC" "x"},
    {"nul bytes and control bytes carry nothing", "{\\rtf1 a\x01" "b}", "ab"},
};

// Holds nothing of its own; it ties TEST_P and the instantiation below to the TextCase parameter
// type.
class TextTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextTest, ReadsText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Text(Read(c.rtf)), c.text) << c.rtf;
}

INSTANTIATE_TEST_SUITE_P(Reader, TextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must be unique within the suite.
                             // "windows-1252 hex" becomes "windows_1252_hex", so two cases whose
                             // names differ just in punctuation would collide.
                             std::string n;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// Character formats: the format of the first character of `mark` in the text.
struct CharCase {
    const char* rtf;
    std::function<void(const CharFormat&)> check;
};

// The byte index found in the UTF-8 text is used directly as a document position. The two agree
// only while the text before the mark is ASCII, so keep other characters out of what precedes it
// in a fixture.
CharFormat FormatOf(const Document& d, std::string_view mark) {
    std::string text = d.GetText();
    size_t at = text.find(mark);
    EXPECT_NE(at, std::string::npos) << mark;
    return d.GetCharFormat({static_cast<Pos>(at), static_cast<Pos>(at + 1)});
}

TEST(Reader, CharacterFormats) {
    const CharCase cases[] = {
        {R"({\rtf1 {\b X}})", [](const CharFormat& f) { EXPECT_TRUE(f.bold); }},
        {R"({\rtf1 \b\b0 X})", [](const CharFormat& f) { EXPECT_FALSE(f.bold); }},
        {R"({\rtf1 {\b a}X})", [](const CharFormat& f) { EXPECT_FALSE(f.bold); }},
        {R"({\rtf1 \i\ul\strike X})",
         [](const CharFormat& f) {
             EXPECT_TRUE(f.italic);
             EXPECT_EQ(f.underline, Underline::Single);
             EXPECT_TRUE(f.strike);
         }},
        {R"({\rtf1 \uldb X})", [](const CharFormat& f) { EXPECT_EQ(f.underline, Underline::Double); }},
        {R"({\rtf1 \ul\ulnone X})", [](const CharFormat& f) { EXPECT_EQ(f.underline, Underline::None); }},
        {R"({\rtf1 \b\i\fs40\plain X})",
         [](const CharFormat& f) {
             EXPECT_FALSE(f.bold);
             EXPECT_FALSE(f.italic);
             // \fs40 would be 400 twips; \plain puts the size back to RTF's default of 24 half
             // points, which is 240.
             EXPECT_EQ(f.sizeTwips, 240);
         }},
        {R"({\rtf1 \fs19 X})", [](const CharFormat& f) { EXPECT_EQ(f.sizeTwips, 190); }},
        {R"({\rtf1 \fs99999999999 X})", [](const CharFormat& f) { EXPECT_EQ(f.sizeTwips, 32760); }},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Courier New;}}\f1 X})",
         [](const CharFormat& f) {
             EXPECT_EQ(f.face, "Courier New");
             // The charset comes from the font table entry along with the face, so \f1 alone sets
             // both.
             EXPECT_EQ(f.charset, 204);
         }},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f3 Symbol;}}\deff3 X})",
         [](const CharFormat& f) { EXPECT_EQ(f.face, "Symbol"); }},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\cf1\highlight2 X})",
         [](const CharFormat& f) {
             // Colours hold red in the low byte, so \red255 is 0x0000FF and \blue255 is 0xFF0000.
             // The lone semicolon opening the table is entry 0, the automatic colour, which makes
             // red number 1 and blue number 2.
             EXPECT_EQ(f.color, 0x0000FFu);
             EXPECT_EQ(f.backColor, 0xFF0000u);
         }},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1\cf0 X})",
         [](const CharFormat& f) { EXPECT_EQ(f.color, kAutoColor); }},
        {R"({\rtf1 \super X})", [](const CharFormat& f) { EXPECT_EQ(f.script, Script::Superscript); }},
        {R"({\rtf1 \sub\nosupersub X})", [](const CharFormat& f) { EXPECT_EQ(f.script, Script::Normal); }},
        {R"({\rtf1 \up6 X})", [](const CharFormat& f) { EXPECT_EQ(f.offsetTwips, 60); }},
        {R"({\rtf1 \dn4 X})", [](const CharFormat& f) { EXPECT_EQ(f.offsetTwips, -40); }},
        {R"({\rtf1 \v X})", [](const CharFormat& f) { EXPECT_TRUE(f.hidden); }},
        {R"({\rtf1 a\lang1033\lang1036 X})",
         [](const CharFormat& f) { EXPECT_EQ(f.extra, "\\lang1036"); }},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        c.check(FormatOf(Read(c.rtf), "X"));
    }
}

struct ParaCase {
    const char* rtf;
    // Returns void so that a check may use ASSERT, which then leaves just that lambda and lets the
    // loop go on.
    std::function<void(const ParaFormat&)> check;
};

TEST(Reader, ParagraphFormats) {
    const ParaCase cases[] = {
        {R"({\rtf1\qc X\par})", [](const ParaFormat& f) { EXPECT_EQ(f.align, Align::Center); }},
        {R"({\rtf1\qc\pard X\par})", [](const ParaFormat& f) { EXPECT_EQ(f.align, Align::Left); }},
        {R"({\rtf1\qr\qj X})", [](const ParaFormat& f) { EXPECT_EQ(f.align, Align::Justify); }},
        {R"({\rtf1\li720\ri360\fi-360 X})",
         [](const ParaFormat& f) {
             EXPECT_EQ(f.leftIndent, 720);
             EXPECT_EQ(f.rightIndent, 360);
             EXPECT_EQ(f.firstIndent, -360);
         }},
        {R"({\rtf1\sb120\sa240\sl-300\slmult0 X})",
         [](const ParaFormat& f) {
             EXPECT_EQ(f.spaceBefore, 120);
             EXPECT_EQ(f.spaceAfter, 240);
             // The sign is kept: in RTF a negative \sl means an exact line height, a positive one
             // a minimum.
             EXPECT_EQ(f.lineSpacing, -300);
             EXPECT_FALSE(f.lineMultiple);
         }},
        {R"({\rtf1\tx720\tqr\tldot\tx5000\tb6000 X})",
         [](const ParaFormat& f) {
             // Stops before the indexing below if a tab is missing. \tqr and \tldot describe the
             // next \tx and are used up by it, so 720 stays a plain left tab and 5000 gets both.
             // \tb makes a bar tab by itself.
             ASSERT_EQ(f.tabs.size(), 3u);
             EXPECT_EQ(f.tabs[0], (TabStop{720, TabKind::Left, TabLeader::None}));
             EXPECT_EQ(f.tabs[1], (TabStop{5000, TabKind::Right, TabLeader::Dots}));
             EXPECT_EQ(f.tabs[2].kind, TabKind::Bar);
         }},
        // The format in force at \par is the paragraph's, whatever came before.
        {R"({\rtf1 X{\qc\par}})", [](const ParaFormat& f) { EXPECT_EQ(f.align, Align::Center); }},
        {R"({\rtf1\keepn\widctlpar X})",
         [](const ParaFormat& f) { EXPECT_EQ(f.extra, "\\keepn\\widctlpar"); }},
        {R"({\rtf1\trowd\cellx100\intbl X\cell\row})",
         [](const ParaFormat& f) {
             EXPECT_TRUE(f.inTable);
             // \intbl without an \itap means the outermost table, level 1.
             EXPECT_EQ(f.tableLevel, 1);
         }},
    };
    for (const ParaCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        // The temporary Document lives until the whole statement ends, so the format is still
        // valid inside check even if it refers into the document.
        c.check(Read(c.rtf).GetParaFormat({0, 0}));
    }
}

TEST(Reader, TableRowKeepsItsDefinition) {
    Document d = Read(R"({\rtf1\trowd\trgaph108\clbrdrt\brdrs\cellx1000\cellx2000\intbl A\cell B\cell\row})");
    // Cells do not split paragraphs: the whole row is one, ended by \row, and the empty paragraph
    // after it is the second.
    ASSERT_EQ(d.ParagraphCount(), 2u);
    const Paragraph& row = d.Para(0);
    EXPECT_EQ(row.end, ParaEnd::Row);
    ASSERT_TRUE(row.row);
    // The row's words are kept in source order, without \intbl, which belongs to the paragraph
    // format. The \cellx values are also parsed into cellRight.
    EXPECT_EQ(row.row->rtf, "\\trowd\\trgaph108\\clbrdrt\\brdrs\\cellx1000\\cellx2000");
    EXPECT_EQ(row.row->cellRight, (std::vector<int32_t>{1000, 2000}));
}

TEST(Reader, PngPictureKeepsBytesAndReadsItsSize) {
    // A PNG header of a 40 x 20 image: the size comes from IHDR.
    const char* rtf =
        R"({\rtf1{\pict\pngblip\picw40\pich20 89504e470d0a1a0a0000000d49484452000000280000001408020000}})";
    Document d = Read(rtf);
    ObjectPtr o = d.ObjectAtPos(0);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, ObjectKind::Picture);
    EXPECT_EQ(o->format, PictureFormat::Png);
    EXPECT_EQ(o->pixelWidth, 40);
    EXPECT_EQ(o->pixelHeight, 20);
    // With no \picwgoal the width follows from the pixels at 15 twips each, as at 96 dpi: 40 * 15
    // = 600.
    EXPECT_EQ(o->widthTwips, 600);
    // 8 signature bytes, 4 of chunk length, 4 of "IHDR", 4 of width (0x28), 4 of height (0x14) and
    // 4 more.
    EXPECT_EQ(o->data.size(), 28u);
    EXPECT_TRUE(o->CanDrawImage());
}

TEST(Reader, PictureSizes) {
    // A goal size wins over \picw and \pich. Without one, a metafile's size is in hundredths of a
    // millimetre, so 2540 is an inch, 1440 twips, while a bitmap's is in pixels, so 10 gives 150.
    // The scale words are percentages applied to the goal: 1000 at 50 is 500, and 500 at 200 is
    // 1000.
    struct Case {
        const char* rtf;
        int32_t w, h;
        PictureFormat format;
    } cases[] = {
        {R"({\rtf1{\pict\wmetafile8\picw2540\pich1270\picwgoal1440\pichgoal720 0100}})", 1440, 720,
         PictureFormat::Wmf},
        {R"({\rtf1{\pict\wmetafile8\picw2540\pich1270 0100}})", 1440, 720, PictureFormat::Wmf},
        {R"({\rtf1{\pict\emfblip\picwgoal1000\pichgoal500\picscalex50\picscaley200 00}})", 500,
         1000, PictureFormat::Emf},
        {R"({\rtf1{\pict\dibitmap0\picw10\pich5 00}})", 150, 75, PictureFormat::Dib},
        {R"({\rtf1{\pict\jpegblip\picwgoal300\pichgoal200 ffd8ffc0000b080010002003012200}})", 300,
         200, PictureFormat::Jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        // The Document is gone after this statement, so the checks below depend on ObjectPtr
        // keeping the object alive.
        ObjectPtr o = Read(c.rtf).ObjectAtPos(0);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->format, c.format);
        EXPECT_EQ(o->widthTwips, c.w);
        EXPECT_EQ(o->heightTwips, c.h);
    }
    // Index 4 is the JPEG row; a row added before it shifts this. The frame header stores height
    // first, so 0010 0020 reads as 16 high and 32 wide.
    ObjectPtr jpeg = Read(cases[4].rtf).ObjectAtPos(0);
    EXPECT_EQ(jpeg->pixelWidth, 32);
    EXPECT_EQ(jpeg->pixelHeight, 16);
}

TEST(Reader, BinaryPictureData) {
    // The space ends \bin4, and the next four bytes are raw data. Were they parsed, the braces and
    // the backslash would change the group structure.
    std::string rtf = "{\\rtf1{\\pict\\pngblip\\bin4 {}\\x}}";
    ObjectPtr o = Read(rtf).ObjectAtPos(0);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->data, "{}\\x");
}

TEST(Reader, ObjectKeepsItsDataClassAndResult) {
    const std::string group =
        R"({\object\objlink\objw2000\objh1000{\*\objclass Excel.Sheet.8}{\*\objdata 01050000}{\result{\pict\pngblip\picwgoal300\pichgoal150 00}}})";
    Document d = Read("{\\rtf1 " + group + "}");
    ObjectPtr o = d.ObjectAtPos(0);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, ObjectKind::Object);
    EXPECT_TRUE(o->linked);
    EXPECT_EQ(o->className, "Excel.Sheet.8");
    // The explicit length is needed because the data ends in zero bytes, which would cut a plain C
    // string short.
    EXPECT_EQ(o->data, std::string("\x01\x05\x00\x00", 4));
    // The object's own \objw counts here, not the 300 of the picture in its result.
    EXPECT_EQ(o->widthTwips, 2000);
    ASSERT_TRUE(o->result);
    EXPECT_EQ(o->result->widthTwips, 300);
    EXPECT_EQ(o->rtf, group);
    // The result picture hangs off the object and is not counted as an object of the document.
    EXPECT_EQ(d.Objects().size(), 1u);
}

TEST(Reader, FieldKeepsItsInstruction) {
    Document d = Read(R"({\rtf1{\field\flddirty{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})");
    CharFormat f = d.GetCharFormat({0, 1});
    // Field numbers in a format start at 1, so 1 refers to info.fields[0].
    ASSERT_EQ(f.field, 1u);
    EXPECT_EQ(d.info.fields[0], R"(\flddirty{\*\fldinst HYPERLINK "x"})");
}

TEST(Reader, KeptGroupsStayWhereTheyStood) {
    Document d = Read(R"({\rtf1{\*\generator G;}ab{\*\bkmkstart m}cd})");
    // A kept group ahead of the text goes to the prolog. One met within the text becomes an anchor
    // on its paragraph, with the offset of the characters before it: 2, after "ab".
    EXPECT_EQ(d.info.prolog, R"({\*\generator G;})");
    ASSERT_EQ(d.Para(0).anchors.size(), 1u);
    EXPECT_EQ(d.Para(0).anchors[0].offset, 2u);
    EXPECT_EQ(*d.Para(0).anchors[0].rtf, R"({\*\bkmkstart m})");
}

TEST(Reader, FontAndColourTables) {
    Document d = Read(
        R"({\rtf1{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f5\fswiss Arial;}}{\colortbl;\red10\green20\blue30;}x})");
    ASSERT_EQ(d.info.fonts.size(), 2u);
    EXPECT_EQ(d.info.fonts[0].name, "Times New Roman");
    EXPECT_EQ(d.info.fonts[0].family, "froman");
    EXPECT_EQ(d.info.fonts[0].pitch, 2);
    // The nested group is stored whole, and its digits stay out of the font name.
    EXPECT_EQ(d.info.fonts[0].extra, R"({\*\panose 02020603050405020304})");
    // The vector is in table order, not indexed by font number: \f5 sits at index 1.
    EXPECT_EQ(d.info.fonts[1].number, 5);
    ASSERT_EQ(d.info.colors.size(), 2u);
    EXPECT_EQ(d.info.colors[0], kAutoColor);
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, with red lowest.
    EXPECT_EQ(d.info.colors[1], 0x1E140Au);
}

// Without a group around each entry, the semicolon is what ends one font and lets the next \f
// start another.
TEST(Reader, FontTableWithoutEntryGroups) {
    Document d = Read(R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 x})");
    ASSERT_EQ(d.info.fonts.size(), 2u);
    EXPECT_EQ(d.GetCharFormat({0, 1}).face, "Courier");
}

// The document and error flags are independent: a fatal error can still come with the document
// read so far, and repaired input gives a document with no error. The offset is compared only when
// an error is expected.
struct BadCase {
    const char* name;
    std::string rtf;
    bool document;    // a best-effort document is offered
    bool error;       // a fatal error is reported
    size_t offset;    // the byte the error names
};

TEST(Reader, MalformedInput) {
    // The opening text is 8 bytes and already one level deep. The error is expected at 8 + 999,
    // the 1000th added brace, which would open level 1001.
    std::string deep = "{\\rtf1 x";
    for (int i = 0; i < 2000; ++i) deep += '{';
    const BadCase cases[] = {
        {"empty", "", false, true, 0},
        {"not rtf", "hello", false, true, 0},
        {"empty group", "{}", false, true, 1},
        {"missing closing braces", "{\\rtf1 abc{\\b def", true, false, 0},
        {"too many closing braces", "{\\rtf1 abc}}}", true, false, 0},
        {"nesting too deep", deep, true, true, 8 + 999},
        {"binary past the end", "{\\rtf1 ab\\bin500 xyz}", true, true, 9},
        {"bad hex", "{\\rtf1 a\\'zzb}", true, false, 0},
        {"lone backslash at the end", "{\\rtf1 a\\", true, false, 0},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadRtf(c.rtf);
        EXPECT_EQ(r.document.has_value(), c.document);
        EXPECT_EQ(!r.error.empty(), c.error) << r.error;
        if (c.error) {
            EXPECT_EQ(r.errorOffset, c.offset);
            EXPECT_NE(r.error.find("byte " + std::to_string(c.offset)), std::string::npos) << r.error;
        }
    }
    // Groups still open at the end are closed for the document: the text survives, and the repair
    // shows up as a warning rather than an error.
    ReadResult unclosed = ReadRtf("{\\rtf1 abc{\\b def");
    EXPECT_EQ(unclosed.document->GetText(), "abcdef");
    EXPECT_FALSE(unclosed.warnings.empty());
    // Text read before the nesting error is still in the document.
    EXPECT_EQ(ReadRtf(deep).document->GetText(), "x");
}

TEST(Reader, DocumentIsFreshAfterReading) {
    Document d = Read(R"({\rtf1 a\par b})");
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(d.CanUndo());
    // The paragraph break takes one position, between "a" and "b".
    EXPECT_EQ(d.Length(), 3);
}

} // namespace
} // namespace pl::rich
