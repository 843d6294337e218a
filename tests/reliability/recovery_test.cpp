// Recovery copies in the running program: a signal to end (SIGTERM, SIGINT, SIGHUP) writes a copy
// of each modified document and ends the program without a question; the next start lists them in
// one question, and Yes reopens each as a modified document under its old name (No discards
// them). A run killed outright keeps the copies written every minute. A run that ends as it should
// leaves none.
#include "background_program.h"

namespace {

class RecoveryTest : public BackgroundProgramTest {
protected:
    size_t copies() {
        size_t n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "state" / "Zemb" / "Pellorin" / "recovery", ec))
            n += e.path().extension() == ".copy";
        return n;
    }
    // Two modified documents: letter.rtf edited, and a new one; then the run holds still.
    std::string twoModified(const std::string& more = "") {
        std::ofstream(dir / "letter.rtf") << "{\\rtf1\\ansi saved words}";
        return "idle\ntype \"unsaved one \"\nkey ctrl+n\nidle\ntype \"unsaved two\"\nidle\n" + more +
               "dump clipboard " + p("ready") + "\nawait " + p("never") + "\n";
    }
    // A run with two modified documents sent `signal` once it holds still; its exit status.
    int endedBy(int signal) {
        pid_t pid = start(twoModified(), "'" + p("letter.rtf") + "'");
        if (!awaitFile(dir / "ready")) ADD_FAILURE() << read(dir / "start.log");
        ::kill(pid, signal);
        return finish(pid);
    }
};

class EndSignal : public RecoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndSignal, KeepsCopiesThatTheNextStartReopens) {
    const int signal = GetParam();
    EXPECT_EQ(endedBy(signal), 128 + signal) << "ended on the signal, without a question";
    EXPECT_EQ(copies(), 2u);
    EXPECT_EQ(read(dir / "letter.rtf"), "{\\rtf1\\ansi saved words}") << "the file is not touched";

    std::string log;
    ASSERT_EQ(run("idle\ndump " + p("asked.json") + "\nanswer yes\nidle\ndump " + p("reopened.json") +
                      "\ndump doc " + p("active.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    std::string asked = read(dir / "asked.json");
    EXPECT_NE(asked.find("These documents were not saved when the program last ended:\\n\\nletter.rtf (" +
                         p("letter.rtf") + ")\\nNewFile1\\n\\nDo you want to reopen them?"),
              std::string::npos)
        << asked.substr(0, 1000);
    std::string reopened = read(dir / "reopened.json");
    EXPECT_NE(reopened.find("\"unsaved one saved words\""), std::string::npos) << reopened.substr(0, 2000);
    EXPECT_NE(reopened.find("\"unsaved two\""), std::string::npos);
    EXPECT_NE(reopened.find("\"letter.rtf\""), std::string::npos) << "under its old name";
    EXPECT_EQ(copies(), 0u) << "a run that ends as it should leaves no copies";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "TERM" : info.param == SIGINT ? "INT" : "HUP");
                         });

TEST_F(RecoveryTest, ReopenedAsModifiedAndSavedUnderItsOldName) {
    ASSERT_EQ(endedBy(SIGTERM), 128 + SIGTERM);
    std::string log;
    // Ctrl+F6 comes to letter.rtf; Ctrl+S saves it there without asking for a name.
    ASSERT_EQ(run("idle\nanswer yes\nidle\nkey ctrl+f6\nidle\nkey ctrl+s\nidle\n", "", "", &log), 0) << log;
    EXPECT_NE(read(dir / "letter.rtf").find("unsaved one saved words"), std::string::npos) << read(dir / "letter.rtf");
}

TEST_F(RecoveryTest, NoDiscardsTheCopies) {
    ASSERT_EQ(endedBy(SIGTERM), 128 + SIGTERM);
    std::string log;
    ASSERT_EQ(run("idle\nanswer no\nidle\ndump " + p("after.json") + "\n", "", "", &log), 0) << log;
    EXPECT_EQ(read(dir / "after.json").find("unsaved"), std::string::npos);
    EXPECT_EQ(copies(), 0u);
    ASSERT_EQ(run("idle\ndump " + p("third.json") + "\n", "", "", &log), 0) << log;
    EXPECT_EQ(read(dir / "third.json").find("not saved when"), std::string::npos) << "nothing more to ask";
}

TEST_F(RecoveryTest, ARunKilledOutrightKeepsTheCopiesWrittenEveryMinute) {
    // A minute of the program's time passes after the edits: the copies are written then.
    pid_t pid = start(twoModified("wait 61000\nidle\n"), "'" + p("letter.rtf") + "'");
    ASSERT_TRUE(awaitFile(dir / "ready"));
    EXPECT_EQ(copies(), 2u);
    ::kill(pid, SIGKILL);
    finish(pid);
    std::string log;
    ASSERT_EQ(run("idle\ndump " + p("asked.json") + "\nanswer yes\nidle\ndump " + p("reopened.json") + "\n", "", "",
                  &log),
              0)
        << log;
    EXPECT_NE(read(dir / "asked.json").find("not saved when the program last ended"), std::string::npos);
    EXPECT_NE(read(dir / "reopened.json").find("\"unsaved two\""), std::string::npos);
}

TEST_F(RecoveryTest, ARunThatEndsAsItShouldLeavesNoCopies) {
    std::string log;
    ASSERT_EQ(run("idle\ntype \"words\"\nwait 61000\nidle\nmenu \"&File/E&xit\"\nanswer no\n", "", "", &log), 0)
        << log;
    EXPECT_EQ(copies(), 0u);
}

} // namespace
