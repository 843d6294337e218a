// The program as a user meets it: started with a script, it makes documents, types, appends the
// date, saves and reopens RTF files, and ends start-up cleanly when OLE cannot start.
#include "program_fixture.h"
#include "tests/support/corpus.h"

TEST_F(ProgramTest, StartsWithNewFile1AndFileNewGivesNewFile2) {
    std::string log;
    ASSERT_EQ(
        run("idle\ndump " + p("one.json") + "\nkey ctrl+n\nidle\ndump " + p("two.json") + "\n", "",
            "", &log),
        0)
        << log;
    // The document windows are the children of the MDI client.
    auto titles = [&](const char* file) {
        std::vector<nlohmann::json> clients;
        find(windows(dir / file)["windows"], "MDIClient", clients);
        std::vector<std::string> out;
        for (auto& c : clients)
            for (auto& child : c["children"])
                out.push_back(child["text"]);
        return out;
    };
    auto first = titles("one.json");
    EXPECT_NE(std::find(first.begin(), first.end(), "NewFile1"), first.end());
    auto second = titles("two.json");
    EXPECT_NE(std::find(second.begin(), second.end(), "NewFile2"), second.end());
    auto top = windows(dir / "two.json")["windows"];
    bool mainTitle = false;
    for (auto& w : top)
        mainTitle = mainTitle || w["text"] == "Pellorin - NewFile2";
    EXPECT_TRUE(mainTitle);
}

TEST_F(ProgramTest, TypedTextSavedAsRtfComesBackWhenReopened) {
    std::string file = p("letter.rtf");
    std::string log;
    ASSERT_EQ(run("idle\ntype \"Dear reader,\"\nkey enter\ntype \"second line\"\nsave " + file +
                      "\nidle\nkey ctrl+n\nidle\nopen " + file + "\nidle\ndump doc " +
                      p("doc.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(read(file).rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(read(dir / "doc.txt"), "Dear reader,\nsecond line");
}

// The line after "open" runs once the program has had its turn: the screen shows the opened
// document, painted, and no trace of the Open dialog, as it does a moment later.
TEST_F(ProgramTest, TheLineAfterOpenSeesTheDocumentPainted) {
    std::string file = p("shown.rtf");
    std::ofstream(file) << "{\\rtf1\\ansi Shown at once.\\par}";
    std::string log;
    ASSERT_EQ(run("idle\nopen " + file + "\nscreenshot " + p("at_once.png") + "\nwait 50\nidle\n" +
                      "screenshot " + p("later.png") + "\n",
                  "", "", &log),
              0)
        << log;
    const std::string atOnce = read(dir / "at_once.png");
    ASSERT_FALSE(atOnce.empty());
    EXPECT_TRUE(atOnce == read(dir / "later.png")) << "the first screenshot is not up to date";
}

TEST_F(ProgramTest, AScriptThatEndsWhileAQuestionWaitsSaysSoAndTheOldFileStays) {
    std::string file = p("there.rtf");
    std::ofstream(file) << "{\\rtf1 old}";
    std::string log;
    EXPECT_EQ(run("idle\ntype \"new\"\nsave " + file + "\n", "", "", &log), 0) << log;
    EXPECT_NE(log.find("it ends unanswered"), std::string::npos) << log;
    EXPECT_EQ(read(file), "{\\rtf1 old}");
    // Answered, the same save goes through, with nothing said.
    EXPECT_EQ(run("idle\ntype \"new\"\nsave " + file + "\nanswer yes\n", "", "", &log), 0)
        << log;
    EXPECT_EQ(log.find("unanswered"), std::string::npos) << log;
    EXPECT_NE(read(file).find("new"), std::string::npos);
}

TEST_F(ProgramTest, DateIsAppendedAtTheEndAndEndsTheUndoHistory) {
    std::string log;
    ASSERT_EQ(
        run("idle\ntype \"abc\"\nkey home\nclick toolbar:32773\nidle\nkey ctrl+z\nidle\ndump doc " +
                p("doc.txt") + "\n",
            "", "", &log),
        0)
        << log;
    std::string text = read(dir / "doc.txt");
    // The date, appended without undo after "abc": MM/DD/YY and a line feed. Undo has nothing
    // before it to take back.
    ASSERT_EQ(text.size(), 12u) << text;
    EXPECT_EQ(text.substr(0, 3), "abc");
    EXPECT_EQ(text[5], '/');
    EXPECT_EQ(text[8], '/');
    EXPECT_EQ(text[11], '\n');
}

TEST_F(ProgramTest, AFileFromTheCommandLineOpensAndOneThatCannotEndsStartUp) {
    // A file that is not there: a message names it, and start-up gives up.
    std::string log;
    EXPECT_EQ(run("answer ok\n", "'" + p("missing.rtf") + "'", "", &log), 1) << log;

    const std::string source = CorpusFile("rtfpipe/RtfPipe.Tests/Files/phprtflite/paragraphs_fonts.rtf");
    SKIP_WITHOUT_CORPUS_FILE(source);
    ASSERT_EQ(run("idle\ndump doc " + p("doc.txt") + "\n", "'" + source + "'", "", &log), 0) << log;
    EXPECT_FALSE(read(dir / "doc.txt").empty());
}

TEST_F(ProgramTest, OleInitialisationFailureShowsItsMessageAndEnds) {
    std::string log;
    EXPECT_EQ(run("dump " + p("box.json") + "\nanswer ok\n", "", "PELLORIN_FAIL_OLE_INIT=1", &log),
              1)
        << log;
    std::string dump = read(dir / "box.json");
    EXPECT_NE(dump.find("OLE initialization failed.  Make sure that the OLE libraries are the "
                        "correct version."),
              std::string::npos)
        << dump;
}

TEST_F(ProgramTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheProgram) {
    std::string log;
    // Cancel keeps everything open; No then lets the program end without saving.
    ASSERT_EQ(run("idle\ntype \"draft\"\nkey alt+f4\nanswer cancel\nidle\ndump " + p("still.json") +
                      "\nkey alt+f4\nanswer no\n",
                  "", "", &log),
              0)
        << log;
    std::string dump = read(dir / "still.json");
    EXPECT_NE(dump.find("NewFile1"), std::string::npos) << "the document stayed open after Cancel";
    EXPECT_TRUE(fs::is_empty(dir / "config") || !fs::exists(dir / "NewFile1.rtf"));
}

// A file nobody here wrote (several fonts, a colour, Japanese text): edited, saved, closed and
// reopened from the recent-file list, it comes back as it was saved; with no document left the
// frame's own menu shows.
TEST_F(ProgramTest, AnEditedCorpusFileReopensFromTheRecentFileListWithNothingLost) {
    const std::string source = CorpusFile("osxcart/testcases/RtfInterpreterTest_13.rtf");
    SKIP_WITHOUT_CORPUS_FILE(source);
    const std::string saved = p("edited.rtf");
    std::string log;
    ASSERT_EQ(run("idle\nopen " + source + "\nidle\nkey ctrl+home\ntype \"Edited. \"\nsave " +
                      saved + "\nidle\ndump rtf " + p("before.rtf") + "\ndump doc " +
                      p("before.txt") + "\nkey ctrl+f4\nidle\nkey ctrl+f4\nidle\ndump menu " +
                      p("empty.json") + "\nkey alt+f\nkey 1\nidle\ndump rtf " + p("after.rtf") +
                      "\ndump doc " + p("after.txt") + "\n",
                  "", "", &log),
              0)
        << log;
    const std::string before = read(dir / "before.txt");
    EXPECT_EQ(before.rfind("Edited. ", 0), 0u) << before.substr(0, 80);
    EXPECT_NE(before.find("McAfee(R) VirusScan(R) for Mac"), std::string::npos);
    EXPECT_EQ(read(dir / "after.txt"), before);
    EXPECT_EQ(read(dir / "after.rtf"), read(dir / "before.rtf"));
    const std::string rtf = read(dir / "after.rtf");
    EXPECT_NE(rtf.find("Courier New"), std::string::npos);
    EXPECT_NE(rtf.find("\\red0\\green128\\blue0"), std::string::npos);

    const nlohmann::json empty = nlohmann::json::parse(read(dir / "empty.json"));
    std::vector<std::string> bar;
    for (const auto& m : empty["menu"])
        bar.push_back(m["text"]);
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&View", "&Help"}));
}
