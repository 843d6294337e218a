// A document's file changed under it: another program writing the file while it is open (Save
// asks before overwriting it, and activating the window offers to reload an unmodified
// document), and a file that was cut off (it opens with a warning naming the byte, and the first
// save asks before making the loss permanent).
#include <chrono>
#include <thread>

#include "../app/program_fixture.h"
#include "platform/rich/rtf/cut_off.h"

namespace {

class OutsideChangeTest : public ProgramTest {
protected:
    // Runs `before`, then waits while "another program" writes `contents` to `file`, then runs
    // `after`.
    int runWithChange(const std::string& args, const std::string& before, const fs::path& file,
                      const std::string& contents, const std::string& after, std::string* log) {
        std::thread other([&] {
            for (int i = 0; i < 3000 && !fs::exists(dir / "ready"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Another size and another inode: an editor saving by replacing the file.
            std::ofstream(dir / "other.tmp", std::ios::binary) << contents;
            fs::rename(dir / "other.tmp", file);
            std::ofstream(dir / "go") << "";
        });
        int rc = run(before + "\ndump clipboard " + p("ready") + "\nawait " + p("go") + "\n" + after,
                     args, "", log);
        other.join();
        return rc;
    }
    std::string box(const char* name) { return read(dir / name); }
};

TEST_F(OutsideChangeTest, SaveAsksBeforeOverwritingAFileChangedByAnotherProgram) {
    std::string path = p("letter.rtf");
    std::ofstream(path) << "{\\rtf1\\ansi mine}";
    const std::string theirs = "{\\rtf1\\ansi theirs, written meanwhile}";
    std::string log;
    ASSERT_EQ(runWithChange("'" + path + "'", "idle\ntype \"edited \"", path, theirs,
                            "key ctrl+s\ndump " + p("asked.json") + "\nanswer no\nidle\ndump doc " + p("kept.txt") +
                                "\nkey ctrl+s\ndump " + p("again.json") + "\nanswer yes\nidle\ndump " +
                                p("after.json") + "\n",
                            &log),
              0)
        << log;
    const std::string question = path + " has been changed by another program since it was opened or saved.";
    EXPECT_NE(box("asked.json").find(question), std::string::npos) << box("asked.json").substr(0, 800);
    EXPECT_NE(box("again.json").find(question), std::string::npos) << "No changed nothing: asked again";
    EXPECT_EQ(read(dir / "kept.txt"), "edited mine") << "No keeps the document as it is";
    std::string saved = read(path);
    EXPECT_NE(saved.find("edited mine"), std::string::npos) << saved;
    EXPECT_NE(box("after.json").find("\"letter.rtf\""), std::string::npos);
}

TEST_F(OutsideChangeTest, ActivatingAnUnmodifiedDocumentOffersToReloadIt) {
    std::string path = p("letter.rtf");
    std::ofstream(path) << "{\\rtf1\\ansi as opened}";
    std::string log;
    ASSERT_EQ(runWithChange("'" + path + "'", "idle\nkey ctrl+n\nidle", path, "{\\rtf1\\ansi changed outside}",
                            "key ctrl+f6\nidle\ndump " + p("asked.json") + "\nanswer yes\nidle\ndump doc " +
                                p("doc.txt") + "\nkey ctrl+f6\nidle\nkey ctrl+f6\nidle\ndump " + p("later.json") +
                                "\n",
                            &log),
              0)
        << log;
    EXPECT_NE(box("asked.json").find(path + " has been changed by another program.\\nDo you want to reload it?"),
              std::string::npos)
        << box("asked.json").substr(0, 800);
    EXPECT_EQ(read(dir / "doc.txt"), "changed outside");
    EXPECT_EQ(box("later.json").find("changed by another program"), std::string::npos)
        << "the file as reloaded is the document's now";
}

// Files whose root group never closes, and one that closes, on the command line: the warning
// names the byte the file ends at, and the first Ctrl+S asks before saving over the file.
struct Cut {
    const char* what;
    const char* bytes;
    const char* text; // the document's text as opened
};

class CutOffFile : public OutsideChangeTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(CutOffFile, OpensWithAWarningAndTheFirstSaveAsks) {
    const Cut& c = GetParam();
    std::string path = p("cut.rtf");
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string log;
    ASSERT_EQ(run("idle\ndump " + p("warned.json") + "\nanswer ok\nidle\ndump doc " + p("doc.txt") +
                      "\ntype \"x\"\nkey ctrl+s\ndump " + p("asked.json") + "\nanswer no\nidle\nkey ctrl+s\nanswer "
                      "yes\nidle\nkey ctrl+s\nidle\ndump " + p("third.json") + "\n",
                  "'" + path + "'", "", &log),
              0)
        << log;
    std::string size = std::to_string(std::string(c.bytes).size());
    EXPECT_NE(box("warned.json").find(path + " seems to be cut off at byte " + size +
                                      ": what could be read of it is shown."),
              std::string::npos)
        << box("warned.json").substr(0, 800);
    EXPECT_EQ(read(dir / "doc.txt"), c.text);
    EXPECT_NE(box("asked.json").find("cut off at byte " + size + " when it was opened"), std::string::npos);
    std::string saved = read(path);
    EXPECT_NE(saved, c.bytes) << "Yes saved it";
    EXPECT_EQ(saved.back(), '}') << "whole now";
    EXPECT_EQ(box("third.json").find("cut off"), std::string::npos) << "asked only before the first save";
}

INSTANTIATE_TEST_SUITE_P(Files, CutOffFile,
                         ::testing::Values(Cut{"header", "{\\rtf1\\ans", ""},
                                           Cut{"half", "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 first\\par sec",
                                               "first\nsec"}),
                         [](const ::testing::TestParamInfo<Cut>& info) { return info.param.what; });

TEST(RtfCutOff, FindsARootGroupThatNeverCloses) {
    struct Row {
        const char* bytes;
        std::optional<size_t> at;
    } rows[] = {
        {"{\\rtf1 whole}", std::nullopt},
        {"{\\rtf1 whole}\r\n", std::nullopt},
        {"{\\rtf1 {\\b bold}", 16},
        {"{\\rtf1 braces as text \\{ \\} \\\\}", std::nullopt},
        {"{\\rtf1 only text \\}", 19},
        {"{\\rtf1 \\bin3 }}}}", std::nullopt}, // the data holds three braces, the fourth closes
        {"{\\rtf1 \\bin9 }}", 15},             // data cut off
        {"not rtf {", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(pl::rich::RtfCutOffAt(r.bytes), r.at) << r.bytes;
}

} // namespace
