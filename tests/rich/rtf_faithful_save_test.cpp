// A save without an edit changes nothing another reader sees: each fixture is read, its model
// values checked, written, the written RTF checked for the form other readers need, and read
// back to the same model.
#include "dump.h"

#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace std::string_literals;

namespace pl::rich {
namespace {

struct SaveCase {
    const char* name;
    std::string rtf;
    std::function<void(const Document&)> model; // checks the values read
    std::vector<std::string> written;           // each must stand in the written RTF, in order
    std::vector<std::string> absent = {};       // none may
};

const CharFormat& FormatAt(const Document& doc, size_t para, size_t run) {
    return doc.CharFormatOf(doc.Para(para).runs.at(run).format);
}

const SaveCase kCases[] = {
    {"associated fonts are values, written complex first and Latin last",
     R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Arial;}{\f2 MS Mincho;}})"
     R"({\rtlch\fcs1 \af1\afs28\ab \ltrch\fcs0 \f0\fs20\insrsid5 \hich\af0\dbch\af2\loch\f0 small}\par})",
     [](const Document& doc) {
         const CharFormat& f = FormatAt(doc, 0, 0);
         EXPECT_EQ(f.sizeTwips, 200);
         EXPECT_FALSE(f.bold);
         const AssociatedFonts& a = f.associated;
         EXPECT_EQ(a.direction, CharDirection::Ltr);
         EXPECT_EQ(a.range, FontRange::Low);
         EXPECT_EQ(a.complex.face, "Arial");
         EXPECT_EQ(a.complexSizeTwips, 280);
         EXPECT_EQ(a.complexBold, 1);
         EXPECT_EQ(a.high.face, "Times");
         EXPECT_EQ(a.doubleByte.face, "MS Mincho");
         EXPECT_EQ(f.extra, "\\insrsid5"); // the associated words are no longer copied words
     },
     {"\\plain\\rtlch\\fcs1\\af1\\afs28\\ab\\ltrch\\fcs0\\f0\\fs20", "\\hich\\af0\\dbch\\af2\\loch small"}},
    // The same words again in a later run of one group used to move \rtlch after \ltrch in the
    // copied words, so that the sizes written applied to right-to-left text only.
    {"a direction word named twice keeps the one in force",
     R"({\rtf1{\fonttbl{\f0 Times;}}\pard\rtlch\af0\ltrch\fs20 a\rtlch\af0\afs30\ltrch\fs20 b\par})",
     [](const Document& doc) {
         EXPECT_EQ(FormatAt(doc, 0, 1).associated.direction, CharDirection::Ltr);
         EXPECT_EQ(FormatAt(doc, 0, 1).associated.complexSizeTwips, 300);
     },
     {"\\rtlch\\fcs1\\af0\\afs30\\ltrch\\fcs0\\f0\\fs20 b"}},
    {"right-to-left text writes its Latin words first",
     R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Arial;}}\pard\ltrch\f0\fs20\rtlch\af1\afs24 shalom\par})",
     [](const Document& doc) {
         EXPECT_EQ(FormatAt(doc, 0, 0).associated.direction, CharDirection::Rtl);
     },
     {"\\ltrch\\fcs0\\f0\\fs20\\rtlch\\fcs1\\af1\\afs24 shalom"}},
    {"the size is always named",
     R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 twelve\par})", nullptr, {"\\f0\\fs24 twelve"}},
    {"superscript and subscript in groups of their own",
     R"({\rtf1 x\super 2\nosupersub  H\sub 2\nosupersub O\par})",
     [](const Document& doc) {
         EXPECT_EQ(FormatAt(doc, 0, 1).script, Script::Superscript);
         EXPECT_EQ(FormatAt(doc, 0, 3).script, Script::Subscript);
     },
     {"x{\\plain", "\\super 2}", "H{\\plain", "\\sub 2}O"}},
    {"a \\pn bullet's definition stays outside its placeholder text",
     R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Symbol;}}{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-720\li720 one\par})",
     [](const Document& doc) {
         EXPECT_EQ(FormatAt(doc, 0, 0).wrap, Wrap::PnText);
         ASSERT_EQ(doc.Para(0).anchors.size(), 1u);
     },
     {"{\\pntext", "\\tab }{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"}},
    {"each cell's paragraph keeps its own formatting",
     R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\pard\intbl\qc\li100 centred\cell)"
     R"(\pard\intbl\qr right\cell\pard\intbl plain\cell\row\pard after\par})",
     [](const Document& doc) {
         const Paragraph& row = doc.Para(0);
         ASSERT_EQ(row.cellFormats.size(), 3u);
         EXPECT_EQ(doc.ParaFormatOf(row.cellFormats[0]).align, Align::Center);
         EXPECT_EQ(doc.ParaFormatOf(row.cellFormats[0]).leftIndent, 100);
         EXPECT_EQ(doc.ParaFormatOf(row.cellFormats[1]).align, Align::Right);
         EXPECT_EQ(doc.ParaFormatOf(row.cellFormats[2]).align, Align::Left);
         EXPECT_EQ(doc.ParaFormatOf(row.format).align, Align::Left);
         // A row whose cells share one format holds none of its own.
         EXPECT_TRUE(ReadRtf("{\\rtf1\\trowd\\cellx1\\pard\\intbl\\qc a\\cell b\\cell\\row}")
                         .document->Para(0).cellFormats.empty());
     },
     {"\\pard\\intbl\\qc\\li100", "centred\\cell \\pard\\intbl\\qr", "right\\cell \\pard\\intbl",
      "plain\\cell \\row"}},
    {"nested rows are written as nested tables, every row of them",
     R"({\rtf1\trowd\cellx5000\pard\intbl\itap2 A\nestcell B\nestcell)"
     R"({\*\nesttableprops\trowd\cellx2000\cellx4000\nestrow}{\nonesttables fallback\par})"
     R"(\pard\intbl\itap2 C\nestcell D\nestcell{\*\nesttableprops\trowd\cellx2000\cellx4000\nestrow})"
     R"({\nonesttables fallback\par}\pard\intbl\itap1 outer\cell\row\pard after\par})",
     [](const Document& doc) {
         // The text readers without nested tables show instead stays out of the model.
         EXPECT_EQ(doc.GetText({.newlines = true}), "A\aB\a\nC\aD\a\nouter\a\nafter");
         ASSERT_EQ(doc.ParagraphCount(), 4u);
         for (size_t i : {0, 1}) {
             EXPECT_EQ(doc.Para(i).end, ParaEnd::Row);
             EXPECT_EQ(doc.ParaFormatOf(doc.Para(i).format).tableLevel, 2);
             ASSERT_TRUE(doc.Para(i).row);
             EXPECT_EQ(doc.Para(i).row->cellRight, (std::vector<int32_t>{2000, 4000}));
         }
         EXPECT_EQ(doc.Para(2).row->cellRight, (std::vector<int32_t>{5000}));
     },
     {"A\\nestcell B\\nestcell {\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}{\\nonesttables\\par}",
      "D\\nestcell {\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}{\\nonesttables\\par}",
      "outer\\cell \\row"},
     {"fallback"}},
    // A table of contents: one field over its paragraphs, each entry a field in its result.
    {"a field spanning paragraphs stays one field, with the fields in its result",
     R"({\rtf1{\field{\*\fldinst TOC \\o}{\fldrslt {\field{\*\fldinst PAGEREF a}{\fldrslt One}}\par)"
     R"({\field{\*\fldinst PAGEREF b}{\fldrslt Two}}\par Three}}\par after\par})",
     [](const Document& doc) {
         const CharFormat& one = FormatAt(doc, 0, 0);
         const CharFormat& three = FormatAt(doc, 2, 0);
         ASSERT_NE(one.field, 0u);
         EXPECT_EQ(doc.info.FieldParent(one.field), three.field);
         EXPECT_EQ(doc.info.fields[three.field - 1], "{\\*\\fldinst TOC \\\\o}");
         EXPECT_EQ(FormatAt(doc, 3, 0).field, 0u);
     },
     {"{\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt {\\field{\\*\\fldinst PAGEREF a}{\\fldrslt ", "One}}\\par",
      "{\\field{\\*\\fldinst PAGEREF b}{\\fldrslt ", "Two}}\\par", "Three}}", "after"}},
    {"a document whose group closes early reads on",
     R"({\rtf1 one\par}two\par})",
     [](const Document& doc) { EXPECT_EQ(doc.GetText({.newlines = true}), "one\ntwo"); },
     {"one\\par\r\n", "two"},
     {"}two"}},
};

TEST(FaithfulSave, EachConstructReadsWritesAndReadsBack) {
    for (const SaveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ReadResult a = ReadRtf(c.rtf);
        ASSERT_TRUE(a.document) << a.error;
        if (c.model) c.model(*a.document);
        std::string written = WriteRtf(*a.document);
        size_t at = 0;
        for (const std::string& w : c.written) {
            size_t found = written.find(w, at);
            EXPECT_NE(found, std::string::npos) << "missing " << w << " in\n" << written;
            if (found != std::string::npos) at = found + w.size();
        }
        for (const std::string& w : c.absent)
            EXPECT_EQ(written.find(w), std::string::npos) << w << " in\n" << written;
        ReadResult b = ReadRtf(written);
        ASSERT_TRUE(b.Ok()) << b.error << "\n" << written;
        EXPECT_EQ(test::Dump(*b.document), test::Dump(*a.document)) << written;
        EXPECT_EQ(WriteRtf(*b.document), written);
    }
}

TEST(FaithfulSave, CellFormatsFollowEditsAndUndo) {
    ReadResult r = ReadRtf("{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl\\qc a\\cell\\pard\\intbl\\qr b\\cell\\row x}");
    ASSERT_TRUE(r.Ok());
    Document& doc = *r.document;
    const std::vector<uint32_t> cells = doc.Para(0).cellFormats;
    ASSERT_EQ(cells.size(), 2u);
    doc.Insert(1, "z"); // typing in a cell keeps every cell's format
    EXPECT_EQ(doc.Para(0).cellFormats, cells);
    ParaFormat justify;
    justify.align = Align::Justify;
    doc.SetParaFormat({0, 1}, justify, pf::kAlign); // the row takes the format, every cell of it
    EXPECT_TRUE(doc.Para(0).cellFormats.empty());
    EXPECT_EQ(WriteRtf(doc).find("\\qc"), std::string::npos);
    doc.Undo();
    EXPECT_EQ(doc.Para(0).cellFormats, cells);
    doc.Delete({2, 3}); // a cell mark gone: the cells no longer line up with the formats
    EXPECT_TRUE(doc.Para(0).cellFormats.empty());
}

TEST(FaithfulSave, EarlyCloseIsAWarningNamingTheByte) {
    ReadResult r = ReadRtf("{\\rtf1 one\\par}two\\par}");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind("byte 14: ", 0), 0u) << r.warnings[0];
    // Blank bytes after the last brace are no content: nothing to warn about.
    EXPECT_TRUE(ReadRtf("{\\rtf1 one}\r\n\0"s).warnings.empty());
}

} // namespace
} // namespace pl::rich
