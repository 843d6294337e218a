// Layout against fixed metrics: at 96 DPI a 12-point font is 16 pixels, ascent 12, descent 4,
// and every character 8 pixels wide.
#include "platform/rich/layout/layout.h"
#include "platform/rich/rtf/reader.h"

#include <gtest/gtest.h>

namespace pl::rich {
namespace {

Document Rtf(std::string_view rtf) {
    ReadResult r = ReadRtf(rtf);
    EXPECT_TRUE(r.Ok()) << r.error;
    return std::move(*r.document);
}

TEST(Layout, WrapsAtSpaces) {
    Document d = Rtf(R"({\rtf1 aaaa bbbb cccc})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 80});
    ASSERT_EQ(l.LineCount(), 2);
    EXPECT_EQ(l.GetLine(0).length, 10); // "aaaa bbbb " : the space may hang past the edge
    EXPECT_EQ(l.GetLine(1).start, 10);
    EXPECT_EQ(l.GetLine(1).top, 16);
    EXPECT_EQ(l.CaretPoint(10), (Point{0, 16}));
    EXPECT_EQ(l.CaretPoint(12), (Point{16, 16}));
    EXPECT_EQ(l.LineFromChar(9), 0);
    EXPECT_EQ(l.LineFromChar(14), 1);
    EXPECT_EQ(l.Height(), 32);
}

TEST(Layout, BreaksALongWordAnywhere) {
    Document d = Rtf(R"({\rtf1 abcdefghij})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 24});
    EXPECT_EQ(l.LineCount(), 4); // 3 + 3 + 3 + 1
}

TEST(Layout, MixedSizesShareOneBaseline) {
    Document d = Rtf(R"({\rtf1 a{\fs48 B}c})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 500});
    Line line = l.GetLine(0);
    EXPECT_EQ(line.baseline, 25); // the 32-pixel font's ascent
    EXPECT_EQ(line.height, 32);
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[1].x, 8);
    EXPECT_EQ(line.runs[1].width, 16);
    EXPECT_EQ(line.runs[2].x, 24);
}

TEST(Layout, TabsAlignmentAndIndents) {
    struct Case {
        const char* rtf;
        int32_t firstX; // x of the line's first painted run
        int32_t lastX;  // x of its last painted run
    } cases[] = {
        {R"({\rtf1 a\tab b})", 0, 48},           // default stops every 720 twips
        {R"({\rtf1\tx1440 a\tab b})", 0, 96},    // a set stop
        {R"({\rtf1 abcdefg\tab b})", 0, 96},     // past the first default stop
        {R"({\rtf1\qc ab})", 92, 92},
        {R"({\rtf1\qr ab})", 184, 184},
        {R"({\rtf1\li720 ab})", 48, 48},
        {R"({\rtf1\li720\fi-360 ab})", 24, 24},
        {R"({\rtf1\li720\ri720\qr ab})", 136, 136},
    };
    FixedMeasurer m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        Document d = Rtf(c.rtf);
        Layout l(d, m, {.width = 200});
        Line line = l.GetLine(0);
        ASSERT_FALSE(line.runs.empty());
        EXPECT_EQ(line.runs.front().x, c.firstX);
        EXPECT_EQ(line.runs.back().x, c.lastX);
    }
}

TEST(Layout, ObjectsAreBoxesOfTheirSize) {
    Document d = Rtf(R"({\rtf1 a{\pict\pngblip\picwgoal1440\pichgoal720 00}b})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 500});
    Line line = l.GetLine(0);
    ASSERT_EQ(line.runs.size(), 3u);
    ASSERT_TRUE(line.runs[1].object);
    EXPECT_EQ(line.runs[1].width, 96);
    EXPECT_EQ(line.runs[1].height, 48);
    EXPECT_EQ(line.baseline, 48);
    EXPECT_EQ(line.runs[2].x, 104);
}

TEST(Layout, LineSpacingAndParagraphSpacing) {
    Document d = Rtf(R"({\rtf1\sb240\sa120 a\par\pard\sl-480 b\par\pard\sl480\slmult1 c})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 500});
    EXPECT_EQ(l.GetLine(0).top, 16);           // 240 twips before
    EXPECT_EQ(l.GetLine(1).top, 16 + 16 + 8);  // then 120 after
    EXPECT_EQ(l.GetLine(1).height, 32);        // exactly 480 twips
    EXPECT_EQ(l.GetLine(2).height, 32);        // double
    EXPECT_EQ(l.GetLine(2).baseline, 12 + 16); // extra leading above the text
}

// The largest spacing a file can ask for: ten such paragraphs are taller than 32 bits count,
// and a line spaced at that many 240ths of its own height multiplies past them too.
TEST(Layout, TheLargestSpacingsAddUpWithoutOverflow) {
    std::string rtf = R"({\rtf1 )";
    for (int i = 0; i < 10; ++i) rtf += R"(\pard\sb2147483647\sa2147483647 p\par )";
    rtf += R"(\pard\sl2147483647\slmult1 tall\par\pard\sl-2147483647 exact})";
    Document d = Rtf(rtf);
    FixedMeasurer m;
    Layout l(d, m, {.width = 500});
    l.LayoutAll();
    const int64_t space = TwipsToPixels(2147483647, 96), spaced = 2 * space + 16;
    EXPECT_EQ(l.CaretPoint(d.ParagraphStart(9)).y, 9 * spaced + space);
    const int64_t tallTop = 10 * spaced;
    EXPECT_EQ(l.LineAt(d.ParagraphStart(10)).top, tallTop);
    EXPECT_EQ(l.LineAt(d.ParagraphStart(10)).height, 16 * int64_t{2147483647} / 240);
    EXPECT_EQ(l.LineAt(d.ParagraphStart(11)).height, space);
    EXPECT_EQ(l.Height(), tallTop + 16 * int64_t{2147483647} / 240 + space);
    // Hit testing far past 32 bits finds the paragraph there.
    EXPECT_EQ(d.ParagraphAt(l.PosFromPoint({0, 9 * spaced + space + 4})), 9u);
    EXPECT_EQ(d.ParagraphAt(l.PosFromPoint({0, l.Height() - 1})), 11u);
}

TEST(Layout, PointsAndPositionsAgree) {
    Document d = Rtf(R"({\rtf1 one two three four five six\par {\fs48 big} small\tab t\par\par end})");
    FixedMeasurer m;
    Layout l(d, m, {.width = 90});
    for (Pos p = 0; p <= d.Length(); ++p) {
        Point pt = l.CaretPoint(p);
        Pos back = l.PosFromPoint(pt);
        // A wrap point shows at the start of the next line, the same place as itself.
        EXPECT_EQ(l.CaretPoint(back), pt) << p;
    }
    EXPECT_EQ(l.PosFromPoint({1000, 0}), 7); // right of a wrapped line: before its last space
    EXPECT_EQ(l.PosFromPoint({-5, 100000}), d.ParagraphStart(3));
}

TEST(Layout, RelayoutAfterAnEditTouchesOnlyChangedParagraphs) {
    Document d;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "paragraph " + std::to_string(i) + "\n";
    d.Insert(0, text, {.undo = false});
    FixedMeasurer m;
    Layout l(d, m, {.width = 400});
    l.LayoutAll();
    const int lines = l.LineCount();
    l.laidOut = 0;
    d.Insert(d.ParagraphStart(100) + 3, "x", {.typing = true});
    l.LayoutAll();
    EXPECT_EQ(l.laidOut, 1u);
    d.Insert(d.ParagraphStart(50), "new\n");
    l.laidOut = 0;
    EXPECT_EQ(l.LineCount(), lines + 1);
    EXPECT_EQ(l.laidOut, 2u);
}

// After an edit the lines of the paragraphs below it are not laid out again, yet every line
// and every run must name the document's positions as a layout made afresh would.
TEST(Layout, LinesBelowAnEditKeepTheirPositionsWithoutBeingLaidOutAgain) {
    struct Edit {
        const char* name;
        Range r;
        const char* with;
    } edits[] = {
        {"typing at the start", {0, 0}, "Typed here: "},
        {"a deletion in the first paragraph", {2, 9}, ""},
        {"new paragraphs near the start", {3, 3}, "one\ntwo\n"},
        {"paragraphs joined", {10, 40}, ""},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        Document d;
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "paragraph number " + std::to_string(i) + " of forty\n";
        d.Insert(0, text, {.undo = false});
        FixedMeasurer m;
        Layout l(d, m, {.width = 120}); // each paragraph wraps onto two or three lines
        l.LayoutAll();
        l.laidOut = 0;
        d.Replace(e.r, e.with);
        const int count = l.LineCount();
        EXPECT_LE(l.laidOut, 4u);
        Layout fresh(d, m, {.width = 120});
        ASSERT_EQ(count, fresh.LineCount());
        for (int i = 0; i < count; ++i) {
            Line a = l.GetLine(i), b = fresh.GetLine(i);
            ASSERT_EQ(a.start, b.start) << "line " << i;
            ASSERT_EQ(a.length, b.length) << "line " << i;
            ASSERT_EQ(a.runs.size(), b.runs.size()) << "line " << i;
            for (size_t k = 0; k < a.runs.size(); ++k) EXPECT_EQ(a.runs[k].start, b.runs[k].start);
        }
        for (Pos p : {Pos{0}, Pos{30}, d.ParagraphStart(20) + 5, d.Length()}) {
            EXPECT_EQ(l.CaretPoint(p), fresh.CaretPoint(p));
            EXPECT_EQ(l.LineFromChar(p), fresh.LineFromChar(p));
            EXPECT_EQ(l.PosFromPoint(fresh.CaretPoint(p)), p);
        }
    }
}

TEST(Layout, LaysOutLazilyFromThePartOnScreen) {
    Document d;
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    d.Insert(0, text, {.undo = false});
    FixedMeasurer m;
    Layout l(d, m, {.width = 400});
    l.EnsureVisible(16 * 1000, 16 * 1000 + 160);
    EXPECT_LE(l.laidOut, 12u);
    EXPECT_EQ(l.PosFromPoint({0, 16 * 1000 + 1}), d.ParagraphStart(1000));
}

TEST(Layout, LinesByPositionNeedOnlyTheirParagraphAndWalkLikeTheNumberedLines) {
    Document d;
    std::string text;
    // Paragraphs of one, two and three lines at a width of 10 characters, and empty ones.
    for (int i = 0; i < 400; ++i)
        text += std::string(i % 4 == 3 ? 0 : 1 + 10 * (i % 4), 'x') + "\n";
    d.Insert(0, text, {.undo = false});
    FixedMeasurer m;
    Layout l(d, m, {.width = 80});
    // The caret's line at the start, and one in the middle, lay out nothing else.
    l.laidOut = 0;
    EXPECT_EQ(l.LineAt(0).start, 0);
    const Pos middle = d.ParagraphStart(201) + 5; // in the first line of 11 characters
    EXPECT_EQ(l.LineAt(middle).start, d.ParagraphStart(201));
    EXPECT_EQ(l.laidOut, 2u);
    // Once everything is laid out, the walk forward and back gives the numbered lines in order.
    Line walk = l.LineAt(0);
    for (int i = 0; i < l.LineCount(); ++i) {
        const Line numbered = l.GetLine(i);
        ASSERT_EQ(walk.start, numbered.start) << "line " << i;
        EXPECT_EQ(walk.top, numbered.top);
        EXPECT_EQ(walk.length, numbered.length);
        EXPECT_EQ(l.LineAt(numbered.start + numbered.length / 2).start, numbered.start);
        if (i + 1 < l.LineCount()) {
            ASSERT_TRUE(l.NextLine(walk));
        }
    }
    EXPECT_FALSE(l.NextLine(walk));
    for (int i = l.LineCount() - 1; i > 0; --i) {
        ASSERT_TRUE(l.PrevLine(walk));
        EXPECT_EQ(walk.start, l.GetLine(i - 1).start) << "line " << i - 1;
    }
    EXPECT_FALSE(l.PrevLine(walk));
}

} // namespace
} // namespace pl::rich
