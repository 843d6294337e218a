// The document's log of replacements in character positions, which a second window showing the
// same document reads to move its selection along with edits made elsewhere.
#include "platform/rich/model/document.h"
#include "platform/rich/rtf/reader.h"

#include <gtest/gtest.h>

namespace pl::rich {
namespace {

Document Make(std::string_view text) {
    Document d;
    d.Insert(0, text, {.undo = false});
    d.ClearUndo();
    return d;
}

// Maps a position through every edit since `revision`.
Pos MapThrough(const Document& d, uint64_t revision, Pos p) {
    std::vector<TextEdit> edits;
    EXPECT_TRUE(d.EditsSince(revision, edits));
    for (const TextEdit& e : edits)
        p = e.Map(p);
    return p;
}

TEST(EditLog, MapMovesPositionsAroundAReplacement) {
    // "hello world": replace "lo w" (3..7) with "X".
    TextEdit e{1, 3, 4, 1};
    struct Case {
        Pos before, after;
    } cases[] = {
        {0, 0}, {3, 3},  // before and at the start: unchanged
        {4, 4},          // inside, within the new text's reach: keeps its offset
        {5, 4}, {6, 4},  // inside, past the new text: its end
        {7, 4}, {11, 8}, // at the old end and past it: shifted by the difference
    };
    for (const Case& c : cases)
        EXPECT_EQ(e.Map(c.before), c.after) << c.before;
    // Text inserted right at a position: after it, or before it when asked (a selection's start
    // keeps out what is typed at it); a replacement starting there is the same either way.
    TextEdit insert{1, 3, 0, 2};
    EXPECT_EQ(insert.Map(3), 3);
    EXPECT_EQ(insert.Map(3, true), 5);
    EXPECT_EQ(insert.Map(2, true), 2);
    EXPECT_EQ(e.Map(3, true), 3);
}

TEST(EditLog, EachEditingOperationIsLoggedOnceInCharacters) {
    Document d = Make("one\ntwo\nthree");
    uint64_t rev = d.Revision();
    d.Replace({4, 7}, "2\n2b"); // over a paragraph's text, adding a paragraph
    d.Delete({0, 4});           // "2\n2b\nthree"
    CharFormat bold;
    bold.bold = true;
    d.SetCharFormat({0, 4}, bold, cf::kBold); // a format change keeps every length
    std::vector<TextEdit> edits;
    ASSERT_TRUE(d.EditsSince(rev, edits));
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ((std::tuple{edits[0].at, edits[0].removed, edits[0].inserted}),
              (std::tuple{4, 3, 4}));
    EXPECT_EQ((std::tuple{edits[1].at, edits[1].removed, edits[1].inserted}),
              (std::tuple{0, 4, 0}));
    EXPECT_EQ((std::tuple{edits[2].at, edits[2].removed, edits[2].inserted}),
              (std::tuple{0, 4, 4}));
    EXPECT_LT(edits[0].revision, edits[1].revision);
    EXPECT_EQ(edits[2].revision, d.Revision());
    // A caret before "three" (position 8 at the start) follows the text it stood in.
    EXPECT_EQ(MapThrough(d, rev, 8), 5);
    EXPECT_EQ(d.GetText(Range{5, 10}), "three");
    // Nothing since now; nothing from the future.
    ASSERT_TRUE(d.EditsSince(d.Revision(), edits));
    EXPECT_TRUE(edits.empty());
    EXPECT_FALSE(d.EditsSince(d.Revision() + 1, edits));
}

TEST(EditLog, UndoAndRedoAreEditsToo) {
    Document d = Make("abc");
    d.Insert(1, "XY");
    uint64_t rev = d.Revision();
    d.Undo();
    EXPECT_EQ(MapThrough(d, rev, 5), 3); // the end follows the text back
    uint64_t rev2 = d.Revision();
    d.Redo();
    EXPECT_EQ(MapThrough(d, rev2, 3), 5);
}

TEST(EditLog, ANoOpReplacementLogsNothing) {
    Document d = Make("abc");
    uint64_t rev = d.Revision();
    d.Replace({1, 1}, "");
    std::vector<TextEdit> edits;
    ASSERT_TRUE(d.EditsSince(rev, edits));
    EXPECT_TRUE(edits.empty());
}

TEST(EditLog, ARebuiltDocumentForgetsWhatCameBefore) {
    Document d = Make("abc");
    uint64_t rev = d.Revision();
    d.Insert(0, "x");
    ReadResult r = ReadRtf("{\\rtf1 new}");
    ASSERT_TRUE(r.document);
    // A document built by a reader starts a new history: a window that saw an older revision
    // of something else must lay out and place its selection afresh.
    std::vector<TextEdit> edits;
    EXPECT_FALSE(r.document->EditsSince(0, edits));
    EXPECT_TRUE(r.document->EditsSince(r.document->Revision(), edits));
    EXPECT_TRUE(d.EditsSince(rev, edits));
}

TEST(EditLog, AnOverflowingLogSaysItNoLongerKnows) {
    Document d = Make("a");
    uint64_t rev = d.Revision();
    for (int i = 0; i < 5000; ++i)
        d.Insert(0, "x", {.undo = false});
    std::vector<TextEdit> edits;
    EXPECT_FALSE(d.EditsSince(rev, edits));
    // The recent past is still known, and maps right.
    uint64_t recent = d.Revision() - 10;
    EXPECT_TRUE(d.EditsSince(recent, edits));
    EXPECT_EQ(edits.size(), 10u);
    EXPECT_EQ(MapThrough(d, recent, 0), 0);
    EXPECT_EQ(MapThrough(d, recent, 1), 11);
}

} // namespace
} // namespace pl::rich
