// Print preview in the real program, driven by UI scripts: a multi-page document of the RTF
// corpus in one-page and two-page mode (screenshots kept in the test output folder), the menu
// while it shows, Esc back to the document, and Print... from the preview's bar printing the
// pages it showed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class ProgramPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "config");
        fs::create_directories(dir / "bin");
        corpus = fs::path(PELLORIN_SHARED_DIR) / "rtf-corpus" / "pandoc" / "test" / "writer.rtf";
        const char* out = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
        shots = out && *out ? fs::path(out) : dir;
    }

    int run(const std::string& script, const std::string& args, std::string* out) {
        fs::path file = dir / "run.script";
        std::ofstream(file) << script;
        std::string command = "PATH=" + Quote((dir / "bin").string() + ":/usr/bin:/bin") +
                              " PAPERSIZE=a4 XDG_STATE_HOME=" + Quote((dir / "state").string()) + " XDG_CONFIG_HOME=" + Quote((dir / "config").string()) +
                              " " + Quote(PELLORIN_PROGRAM) + " --backend=headless --script " +
                              Quote(file.string()) + " " + args;
        return Shell(command, out);
    }
    std::string p(const char* name) const { return (dir / name).string(); }
    // A number field of the preview dump.
    static int Field(const std::string& json, const std::string& name) {
        std::smatch m;
        std::regex re("\"" + name + "\": (-?[0-9]+)");
        return std::regex_search(json, m, re) ? std::stoi(m[1]) : -1;
    }
    static std::string Str(const std::string& json, const std::string& name) {
        std::smatch m;
        std::regex re("\"" + name + "\": \"([^\"]*)\"");
        return std::regex_search(json, m, re) ? std::string(m[1]) : std::string("?");
    }

    pellorin::test::ScratchDir scratch{"pellorin-preview"};

    fs::path dir, corpus, shots;
};

} // namespace

TEST_F(ProgramPreviewTest, OneAndTwoPagesOfACorpusDocumentThenEscBackToIt) {
    if (!fs::exists(corpus)) GTEST_SKIP() << corpus << " is not there";
    fs::copy_file(corpus, dir / "writer.rtf");
    std::string out;
    ASSERT_EQ(run("idle\nmenu \"&File/Print Pre&view\"\nidle\ndump preview " + p("one.json") +
                      "\nscreenshot " + (shots / "preview-one-page.png").string() +
                      "\nclick preview:numpage\nidle\ndump preview " + p("two.json") +
                      "\nscreenshot " + (shots / "preview-two-page.png").string() + "\ndump menu " +
                      p("menu.json") + "\nclick preview:next\nidle\ndump preview " +
                      p("next.json") + "\nkey escape\nidle\ndump " + p("after.json") +
                      "\ndump menu " + p("after-menu.json") + "\n",
                  Quote(p("writer.rtf")), &out),
              0)
        << out;
    std::string one = Read(dir / "one.json"), two = Read(dir / "two.json"),
                next = Read(dir / "next.json");
    // The corpus document runs to several pages on A4 inside half-inch margins.
    int pages = Field(one, "pages");
    EXPECT_GE(pages, 5) << one;
    EXPECT_EQ(Field(one, "shown"), 1);
    EXPECT_EQ(Str(one, "status"), "Page 1");
    EXPECT_EQ(Field(two, "shown"), 2);
    EXPECT_EQ(Str(two, "status"), "Pages 1-2");
    EXPECT_NE(two.find("\"numpage\": {\"text\": \"One Page\""), std::string::npos) << two;
    EXPECT_NE(two.find("\"prev\": {\"text\": \"Prev Page\", \"enabled\": false}"),
              std::string::npos)
        << two;
    EXPECT_EQ(Str(next, "status"), "Pages 2-3");
    EXPECT_NE(next.find("\"prev\": {\"text\": \"Prev Page\", \"enabled\": true}"),
              std::string::npos)
        << next;
    // While preview shows, editing is greyed; Print Preview (which closes it) is not.
    std::string menu = Read(dir / "menu.json");
    EXPECT_NE(menu.find("\"Cu&t\\tCtrl+X\", \"id\": 57635, \"greyed\": true"), std::string::npos)
        << menu;
    EXPECT_NE(menu.find("\"Print Pre&view\", \"id\": 57609, \"greyed\": false"), std::string::npos)
        << menu;
    // After Esc: no preview bar, the document window and the toolbar are back, nothing checked.
    std::string after = Read(dir / "after.json");
    EXPECT_EQ(after.find("Zoom In"), std::string::npos);
    EXPECT_NE(after.find("\"text\": \"writer.rtf\""), std::string::npos);
    EXPECT_NE(after.find("ToolbarWindow32"), std::string::npos);
    EXPECT_NE(Read(dir / "after-menu.json")
                  .find("\"Print Pre&view\", \"id\": 57609, \"greyed\": false, \"checked\": false"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(shots / "preview-two-page.png"));
}

TEST_F(ProgramPreviewTest, PrintFromThePreviewLeavesItAndPrintsTheSamePages) {
    fs::path doc = dir / "long.txt";
    {
        std::ofstream text(doc);
        for (int i = 1; i <= 140; ++i)
            text << "Line " << i << " of a document of three pages.\n";
    }
    fs::path pdf = dir / "from preview.pdf";
    std::string out;
    ASSERT_EQ(run("idle\nmenu \"&File/Print Pre&view\"\nidle\ndump preview " + p("shown.json") +
                      "\nclick preview:print\nidle\ntype \"" + pdf.string() +
                      "\"\nkey enter\nidle\ndump " + p("after.json") + "\n",
                  Quote(doc.string()), &out),
              0)
        << out;
    int pages = Field(Read(dir / "shown.json"), "pages");
    EXPECT_EQ(pages, 3);
    ASSERT_TRUE(fs::exists(pdf)) << out;
    EXPECT_NE(out.find("Printed 3 pages to " + pdf.string()), std::string::npos) << out;
    EXPECT_EQ(Read(dir / "after.json").find("Zoom In"), std::string::npos);

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPages(pdf), pages);
}

TEST_F(ProgramPreviewTest, LeavingTheProgramFromThePreviewKeepsTheToolbarForTheNextRun) {
    // The preview hides the toolbar; the layout saved at exit must still have it shown, whether
    // File Exit ends the run or the script's end takes the windows down.
    const char* endings[] = {"menu \"&File/E&xit\"\nidle\n", ""};
    for (const char* ending : endings) {
        SCOPED_TRACE(*ending ? "File Exit" : "the end of the script");
        fs::remove_all(dir / "config");
        fs::create_directories(dir / "config");
        std::string out;
        ASSERT_EQ(
            run(std::string("idle\nmenu \"&File/Print Pre&view\"\nidle\n") + ending, "", &out), 0)
            << out;
        ASSERT_EQ(run("idle\ndump " + p("next-run.json") + "\n", "", &out), 0) << out;
        std::string windows = Read(dir / "next-run.json");
        std::smatch m;
        std::regex toolbar("\"class\": \"ToolbarWindow32\",[^}]*\"visible\": (true|false)");
        ASSERT_TRUE(std::regex_search(windows, m, toolbar)) << windows.substr(0, 2000);
        EXPECT_EQ(m[1], "true");
    }
}

TEST_F(ProgramPreviewTest, PrintSetupChangesThePaperOfThePreviewAndOfThePrintedPages) {
    fs::path doc = dir / "long.txt";
    {
        std::ofstream text(doc);
        for (int i = 1; i <= 140; ++i)
            text << "Line " << i << " of a document.\n";
    }
    fs::path pdf = dir / "letter landscape.pdf";
    // Print Setup: Letter (above A4 in its list), Landscape (below Portrait). Once from the
    // preview, which lays its pages out again; Cancel the second time changes nothing.
    const std::string setup = "menu \"&File/P&rint Setup...\"\nidle\nkey alt+e\nkey up\nkey "
                              "alt+o\nkey down\nkey enter\nidle\n";
    std::string out;
    ASSERT_EQ(run("idle\nmenu \"&File/Print Pre&view\"\nidle\nclick preview:next\nidle\ndump "
                  "preview " +
                      p("a4.json") + "\n" + setup + "dump preview " + p("letter.json") +
                      "\nmenu \"&File/P&rint Setup...\"\nidle\nkey alt+e\nkey down\nkey "
                      "escape\nidle\ndump preview " +
                      p("cancelled.json") + "\nclick preview:print\nidle\ntype \"" + pdf.string() +
                      "\"\nkey enter\nidle\n",
                  Quote(doc.string()), &out),
              0)
        << out;
    std::string a4 = Read(dir / "a4.json"), letter = Read(dir / "letter.json");
    auto sheet = [](const std::string& json) {
        std::smatch m;
        std::regex re("\"sheets\": \\[\\[(-?[0-9]+), (-?[0-9]+), (-?[0-9]+), (-?[0-9]+)\\]");
        if (!std::regex_search(json, m, re)) return std::make_pair(0, 0);
        return std::make_pair(std::stoi(m[3]) - std::stoi(m[1]), std::stoi(m[4]) - std::stoi(m[2]));
    };
    auto tall = sheet(a4), wide = sheet(letter);
    EXPECT_LT(tall.first, tall.second) << a4;
    EXPECT_GT(wide.first, wide.second) << letter;
    // Letter across holds fewer lines a page than A4 upright: more pages, from the first.
    EXPECT_EQ(Field(a4, "current"), 2);
    EXPECT_EQ(Field(letter, "current"), 1);
    EXPECT_GT(Field(letter, "pages"), Field(a4, "pages")) << letter;
    EXPECT_EQ(Read(dir / "cancelled.json"), letter);
    ASSERT_TRUE(fs::exists(pdf)) << out;

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPageSize(pdf), "792 x 612");
    EXPECT_EQ(PdfPages(pdf), Field(letter, "pages"));
}

TEST_F(ProgramPreviewTest, ThePageSetupLastsForTheRunOnly) {
    fs::path doc = dir / "short.txt";
    std::ofstream(doc) << "A short document.\n";
    std::string out;
    ASSERT_EQ(run("idle\nmenu \"&File/P&rint Setup...\"\nidle\nkey alt+e\nkey up\nkey enter\n"
                  "idle\nmenu \"&File/E&xit\"\nidle\n",
                  Quote(doc.string()), &out),
              0)
        << out;
    // The next run prints on the system's paper (A4 here) again.
    ASSERT_EQ(run("", "-p " + Quote(doc.string()), &out), 0) << out;
    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPageSize(dir / "short.pdf"), "595.28 x 841.89");
}
