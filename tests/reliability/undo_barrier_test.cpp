// Text appended without undo (the Date command, the Undo arrow's tree, the Date arrow's day list)
// ends the undo history there: the steps before it name positions of a text that is no more, so
// undoing can take back only what was typed after it, and never makes a document that was not.
#include "../app/program_fixture.h"

namespace {

struct Append {
    const char* what;
    const char* steps; // appends a line at the end of the document
};

class UndoAfterAppend : public ProgramTest, public ::testing::WithParamInterface<Append> {};

TEST_P(UndoAfterAppend, TakesBackOnlyWhatCameAfterIt) {
    std::string log;
    ASSERT_EQ(run(std::string("idle\ntype \"first line\"\nkey enter\ntype \"abc\"\nkey home\n") +
                      GetParam().steps + "\nidle\ndump doc " + p("appended.txt") +
                      "\ntype \"xyz\"\nidle\ndump doc " + p("typed.txt") +
                      "\nkey ctrl+z\nidle\ndump doc " + p("undone.txt") +
                      "\nkey ctrl+z\nidle\nkey ctrl+z\nidle\ndump doc " + p("again.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    std::string appended = read(dir / "appended.txt");
    ASSERT_EQ(appended.rfind("first line\nabc", 0), 0u) << appended;
    ASSERT_GT(appended.size(), std::string("first line\nabc\n").size()) << "something was appended";
    EXPECT_NE(read(dir / "typed.txt"), appended);
    EXPECT_EQ(read(dir / "undone.txt"), appended) << "the typing after the append is taken back";
    EXPECT_EQ(read(dir / "again.txt"), appended) << "nothing before the append is undone";
}

INSTANTIATE_TEST_SUITE_P(
    Appends, UndoAfterAppend,
    ::testing::Values(Append{"Date", "click toolbar:32773"},
                      Append{"UndoTree", "click toolbar:57643:arrow\nidle\nkey enter"},
                      Append{"DayList", "click toolbar:32773:arrow\nidle\nkey enter"}),
    [](const ::testing::TestParamInfo<Append>& info) { return info.param.what; });

} // namespace
