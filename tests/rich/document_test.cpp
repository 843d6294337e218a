// Editing the document: positions, replace and delete over paragraphs, formats over ranges,
// find, and undo/redo with typing grouped into words.
#include "dump.h"

#include "platform/rich/model/document.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/text/utf16.h"

#include <gtest/gtest.h>

namespace pl::rich {
namespace {

// Clears the history after an unrecorded insert, so the undo steps a test later counts come from
// its own edits alone. Each \n in the text starts a new paragraph.
Document Make(std::string_view text) {
    Document d;
    d.Insert(0, text, {.undo = false});
    d.ClearUndo();
    return d;
}

// Paragraph breaks come out as \n here, so results compare directly with the strings given to
// Make; without the option GetText writes them as \r.
std::string Text(const Document& d) { return d.GetText({.newlines = true}); }

TEST(Document, PositionsCountUtf16AndBreaksCountOne) {
    // The literal is split before "b" because a \x escape takes in every hex digit after it, and b
    // is one.
    Document d = Make("a\xF0\x9F\x98\x80" "b\nc\xC3\xA9");
    EXPECT_EQ(d.Length(), 4 + 1 + 2); // a, surrogate pair, b, break, c, é
    EXPECT_EQ(d.ParagraphCount(), 2u);
    EXPECT_EQ(d.ParagraphStart(1), 5);
    EXPECT_EQ(d.ParagraphAt(4), 0u); // the break belongs to the first paragraph
    EXPECT_EQ(d.ParagraphAt(5), 1u);
    EXPECT_EQ(d.GetText(Range{5, 7}), "c\xC3\xA9");
    EXPECT_EQ(d.GetText(Range{0, 7}), "a\xF0\x9F\x98\x80" "b\rc\xC3\xA9");
}

TEST(Document, ReplaceAndDelete) {
    // Positions count the break too: in "ab\ncd" the range 1 to 4 covers b, the break and c,
    // leaving "ad". In the inserted "1\n2\r\n3" the \r\n pair makes one break, not two.
    struct Case {
        const char* start;
        Range r;
        const char* with;
        const char* want;
    } cases[] = {
        {"hello", {5, 5}, " world", "hello world"},
        {"hello", {0, 1}, "J", "Jello"},
        {"ab\ncd", {1, 4}, "", "ad"},         // across a break: paragraphs merge
        {"ab\ncd\nef", {0, 8}, "x", "x"},      // everything
        {"abcd", {2, 2}, "1\n2\r\n3", "ab1\n2\n3cd"},
        {"ab", {-5, 99}, "z", "z"},            // ranges clamp
        {"ab", {2, 0}, "", ""},                // reversed ranges are ordered
    };
    for (const Case& c : cases) {
        Document d = Make(c.start);
        d.Replace(c.r, c.with);
        EXPECT_EQ(Text(d), c.want) << c.start << " " << c.with;
        // The UTF-16 size of the expected text equals the length because its \n is one unit, just
        // as a break is one position.
        EXPECT_EQ(d.Length(), static_cast<Pos>(Utf8ToUtf16(c.want).size()));
    }
}

TEST(Document, InsertedTextTakesTheFormatBeforeIt) {
    Document d = Make("ab");
    CharFormat bold;
    bold.bold = true;
    d.SetCharFormat({0, 1}, bold, cf::kBold);
    // Position 1 lies between the bold a and the plain b, so X must take its format from a. Y then
    // goes in at 3, after the plain b.
    d.Insert(1, "X");
    EXPECT_TRUE(d.GetCharFormat({1, 2}).bold);
    d.Insert(3, "Y");
    EXPECT_FALSE(d.GetCharFormat({3, 4}).bold);
}

TEST(Document, CharFormatMasksTellWhatIsMixed) {
    Document d = Make("abcd");
    CharFormat f;
    f.bold = true;
    // Set in the format but left out of the mask below, to show that only masked fields are
    // applied.
    f.sizeTwips = 400;
    d.SetCharFormat({1, 3}, f, cf::kBold);
    uint32_t mask = 0;
    // A bit in the returned mask means the whole range agrees on that field. Here a and d are
    // plain while b and c are bold, so the bold bit must be clear.
    d.GetCharFormat({0, 4}, &mask);
    EXPECT_FALSE(mask & cf::kBold);
    EXPECT_TRUE(mask & cf::kSize); // the size was not applied: still the same everywhere
    CharFormat mid = d.GetCharFormat({1, 3}, &mask);
    EXPECT_TRUE(mid.bold);
    EXPECT_EQ(mask, cf::kAll);
    // The runs are a, bc and d: formatting part of a run splits it at the ends of the range.
    EXPECT_EQ(d.Para(0).runs.size(), 3u);
    d.SetCharFormat({0, 4}, f, cf::kBold);
    EXPECT_EQ(d.Para(0).runs.size(), 1u); // equal neighbours merge
}

TEST(Document, ParaFormatOverTheParagraphsARangeTouches) {
    Document d = Make("a\nb\nc");
    ParaFormat f;
    f.align = Align::Center;
    f.leftIndent = 720;
    // Position 1 is the break of "a" and 2 is b, so the first two paragraphs are touched; "c"
    // starts at 4 and keeps its alignment.
    d.SetParaFormat({1, 3}, f, pf::kAlign); // from the end of "a" into "b"
    EXPECT_EQ(d.GetParaFormat({0, 0}).align, Align::Center);
    EXPECT_EQ(d.GetParaFormat({2, 2}).align, Align::Center);
    EXPECT_EQ(d.GetParaFormat({4, 4}).align, Align::Left);
    EXPECT_EQ(d.GetParaFormat({0, 0}).leftIndent, 0);
    uint32_t mask = 0;
    d.GetParaFormat({0, 5}, &mask);
    EXPECT_FALSE(mask & pf::kAlign);
    EXPECT_TRUE(mask & pf::kLeftIndent);
}

TEST(Document, Find) {
    // The first paragraph takes 0 to 22, its break is 23 and "Catalog" starts at 24. The whole
    // text is 40 long, so a backward search from 40 starts at the end.
    Document d = Make("The cat sat on the mat.\nCatalog: the END");
    struct Case {
        const char* what;
        Pos from;
        FindOptions o;
        Range want;
    } cases[] = {
        {"the", 0, {}, {0, 3}},
        {"the", 1, {}, {15, 18}},
        {"the", 1, {.matchCase = true}, {15, 18}},
        {"The", 1, {.matchCase = true}, {-1, -1}},
        {"cat", 5, {}, {24, 27}},
        {"cat", 5, {.wholeWord = true}, {-1, -1}},
        {"cat", 0, {.wholeWord = true}, {4, 7}},
        {"the", 40, {.backward = true}, {33, 36}},
        {"the", 33, {.backward = true}, {15, 18}},
        {"mat.\ncat", 0, {}, {19, 27}}, // across a paragraph break
        {"end", 0, {.matchCase = true}, {-1, -1}},
        {"", 0, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No match is {-1, -1}, which is also the answer for an empty search text. Searching
        // backward from 33 passes over the match that starts there and gives 15 to 18.
        EXPECT_EQ(d.Find(c.what, c.from, c.o), c.want);
    }
    // The whole match must fit before the limit: "The" starts at 0 but ends at 3, beyond 2.
    EXPECT_EQ(d.Find("the", 0, {}, 2), (Range{-1, -1})); // limit
}

TEST(Document, TypingUndoesWordByWord) {
    Document d;
    // One insert for each key. A space closes the group it ends, so the steps are "hello ", "big "
    // and "world".
    for (char c : std::string("hello big world")) d.Insert(d.Length(), std::string(1, c), {.typing = true});
    EXPECT_EQ(d.GetText(), "hello big world");
    d.Undo();
    EXPECT_EQ(d.GetText(), "hello big ");
    d.Undo();
    EXPECT_EQ(d.GetText(), "hello ");
    d.Redo();
    EXPECT_EQ(d.GetText(), "hello big ");
    d.Undo();
    d.Undo();
    EXPECT_EQ(d.GetText(), "");
    EXPECT_FALSE(d.CanUndo());
    EXPECT_TRUE(d.CanRedo());
}

TEST(Document, EveryOtherOperationIsOneStep) {
    Document d = Make("one\ntwo\nthree");
    // Dumps are compared instead of text because two of the four edits change only formats.
    const std::string start = test::Dump(d);
    CharFormat bold;
    bold.bold = true;
    ParaFormat centred;
    centred.align = Align::Right;
    // Takes out everything from the e of "one" to the t of "three", giving "onX\nYhree".
    d.Replace({2, 9}, "X\nY");                  // across paragraphs
    d.SetCharFormat({0, d.Length()}, bold, cf::kBold);
    d.SetParaFormat({0, d.Length()}, centred, pf::kAlign);
    d.Delete({0, 1});
    const std::string end = test::Dump(d);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(d.Undo().start >= 0);
    EXPECT_EQ(test::Dump(d), start);
    EXPECT_FALSE(d.CanUndo());
    for (int i = 0; i < 4; ++i) d.Redo();
    EXPECT_EQ(test::Dump(d), end);
}

TEST(Document, NoUndoEditsLeaveTheHistoryAlone) {
    Document d = Make("log");
    d.Insert(3, "!", {});
    EXPECT_TRUE(d.CanUndo());
    d.Replace({d.Length() + 1, d.Length() + 1}, "\nline", {.undo = false}); // past the end clamps
    EXPECT_EQ(Text(d), "log!\nline");
    // The recorded "!" at 3 must still be undone correctly although the text has since grown after
    // it; the unrecorded line stays.
    d.Undo();
    EXPECT_EQ(Text(d), "log\nline");
    EXPECT_FALSE(d.CanUndo());
}

TEST(Document, ModifiedFlag) {
    Document d;
    EXPECT_FALSE(d.Modified());
    d.Insert(0, "x");
    EXPECT_TRUE(d.Modified());
    d.SetModified(false);
    // The flag was cleared with x in the text, so undoing moves away from that state and must set
    // it again.
    d.Undo();
    EXPECT_TRUE(d.Modified());
}

TEST(Document, ObjectsAreOneCharacterAndMoveWithTheText) {
    Document d = Make("ab");
    EmbeddedObject o;
    o.kind = ObjectKind::Object;
    o.className = "Paint.Picture";
    o.data = "\x01\x02";
    o.widthTwips = 1440;
    d.InsertObject(1, o);
    EXPECT_EQ(d.Length(), 3);
    d.Insert(0, "zz\n");
    ASSERT_EQ(d.Objects().size(), 1u);
    // The object was at 1, and "zz\n" puts three positions before it.
    EXPECT_EQ(d.Objects()[0].pos, 4);
    EXPECT_EQ(d.ObjectAtPos(4)->className, "Paint.Picture");
    EXPECT_FALSE(d.ObjectAtPos(3));
    d.Delete({4, 5});
    EXPECT_TRUE(d.Objects().empty());
    d.Undo();
    EXPECT_EQ(d.Objects().size(), 1u);
}

TEST(Document, RichReplaceAndCopy) {
    ReadResult r = ReadRtf(R"({\rtf1 {\b bold}\par {\i it}})");
    ASSERT_TRUE(r.document);
    Document d = Make("[]");
    d.ReplaceRich({1, 1}, *r.document);
    EXPECT_EQ(Text(d), "[bold\nit]");
    EXPECT_TRUE(d.GetCharFormat({1, 5}).bold);
    EXPECT_TRUE(d.GetCharFormat({6, 8}).italic);
    // The copy starts and ends inside paragraphs: l and d at 3 and 4, the break at 5 and i at 6.
    Document part = d.Copy({3, 7});
    EXPECT_EQ(Text(part), "ld\ni");
    EXPECT_TRUE(part.GetCharFormat({0, 1}).bold);
    d.Undo();
    EXPECT_EQ(Text(d), "[]");
}

TEST(Document, ChangesNameTheParagraphsReplaced) {
    Document d = Make("a\nb\nc");
    uint64_t rev = d.Revision();
    d.Insert(2, "x");
    // After the first insert the text is "a\nxb\nc", so this range reaches into the second
    // paragraph. Two paragraphs become three: "1", "2" and "3b".
    d.Replace({0, 3}, "1\n2\n3");
    std::vector<ParaChange> changes;
    ASSERT_TRUE(d.ChangesSince(rev, changes));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().first, 1u);
    EXPECT_EQ(changes.back().inserted, 3u);
}

// The paragraph starts and the UTF-8 size are kept as the text changes rather than counted on
// each question: after every kind of edit they must still agree with the text itself.
TEST(Document, KeptCountsFollowEveryEdit) {
    // Recounts from the paragraphs themselves. A failed ASSERT leaves only this lambda, so the
    // later edits are still checked, and the trace names the step that failed.
    auto expectCounts = [](const Document& d, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(d.Utf8Length(), static_cast<int64_t>(d.GetText().size()));
        Pos start = 0;
        for (size_t i = 0; i < d.ParagraphCount(); ++i) {
            ASSERT_EQ(d.ParagraphStart(i), start) << "paragraph " << i;
            ASSERT_EQ(d.ParagraphAt(start), i);
            Pos end = start + static_cast<Pos>(d.Para(i).Length()); // its break
            ASSERT_EQ(d.ParagraphAt(end), i);
            start = end + 1;
        }
        // The loop adds a break after every paragraph, but the last has none, hence the minus one.
        // An empty document must therefore still hold one paragraph: 1 - 1 is 0.
        EXPECT_EQ(start - 1, d.Length());
        EXPECT_EQ(d.ParagraphAt(d.Length() + 5), d.ParagraphCount() - 1);
    };
    Document d;
    expectCounts(d, "empty");
    // Characters of one to four bytes and an empty paragraph make the two counts differ: 10
    // positions but 15 bytes.
    d.Insert(0, "a\xC3\xA9\nb\xE2\x82\xAC\n\n\xF0\x9F\x98\x80z");
    expectCounts(d, "insert over paragraphs");
    d.Insert(3, "x");
    expectCounts(d, "typing in a paragraph");
    // Removes é, a break, x, b and €: five positions but eight bytes, so each count must drop by
    // its own amount.
    d.Delete({1, 6});
    expectCounts(d, "delete across a break");
    d.Undo();
    expectCounts(d, "undo");
    d.Redo();
    expectCounts(d, "redo");
    ReadResult lone = ReadRtf(R"({\rtf1 p\u55296?q\par r})"); // an unpaired surrogate
    ASSERT_TRUE(lone.document);
    expectCounts(*lone.document, "read");
    d.ReplaceRich({0, d.Length()}, *lone.document);
    expectCounts(d, "rich replace");
    d.Delete({0, d.Length()});
    expectCounts(d, "everything deleted");
}

} // namespace
} // namespace pl::rich
