// The program printing: File Print through the print dialog to a PDF file, the pages inside
// half-inch margins, and the -p switch, which prints without the dialog and ends the program
// before its main window is ever shown.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/printing/print_tools.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class ProgramPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pellorin-print-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        // No CUPS of the machine's: without stand-ins, lpstat and lp are not found.
        fs::create_directories(dir / "bin");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with a script and arguments; A4 paper unless env says otherwise.
    int run(const std::string& script, const std::string& args, std::string* out,
            const std::string& env = "") {
        fs::path file = dir / "run.script";
        std::ofstream(file) << script;
        std::string command = "PATH=" + Quote((dir / "bin").string() + ":/usr/bin:/bin") +
                              " PAPERSIZE=a4 XDG_CONFIG_HOME=" + Quote((dir / "config").string()) +
                              " " + env + " " + Quote(PELLORIN_PROGRAM) +
                              " --backend=headless --script " + Quote(file.string()) + " " + args;
        return Shell(command, out);
    }

    // A plain-text document: a long first paragraph that wraps, then numbered lines.
    fs::path document(const std::string& name, int lines) {
        std::string text = "Opening paragraph:";
        for (int i = 0; i < 40; ++i)
            text += " wrapping words";
        text += "\n";
        for (int i = 1; i <= lines; ++i)
            text += "Line " + std::to_string(i) + " of the document.\n";
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    std::string p(const char* name) const { return (dir / name).string(); }
    // A word of a script line (the paths here hold no quotes or backslashes).
    static std::string word(const fs::path& path) { return "\"" + path.string() + "\""; }

    fs::path dir;
};

} // namespace

TEST_F(ProgramPrintTest, FilePrintWritesAThreePageDocumentToPdfInsideHalfInchMargins) {
    // On A4 inside half-inch margins a page holds some fifty to sixty lines of the default font:
    // 140 lines and the wrapped paragraph make three pages.
    fs::path doc = document("three pages.txt", 140);
    fs::path pdf = dir / "printed copy.pdf";
    std::string out;
    ASSERT_EQ(run("idle\nkey ctrl+p\nidle\ntype " + word(pdf) + "\nkey enter\nidle\n",
                  Quote(doc.string()), &out),
              0)
        << out;
    ASSERT_TRUE(fs::exists(pdf)) << out;
    EXPECT_NE(out.find("Printed 3 pages to " + pdf.string()), std::string::npos) << out;

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_EQ(PdfPageSize(pdf), "595.28 x 841.89");
    std::string all = PdfText(pdf);
    EXPECT_NE(all.find("Opening paragraph: wrapping words"), std::string::npos) << all;
    EXPECT_NE(all.find("Line 1 of the document."), std::string::npos);
    EXPECT_NE(all.find("Line 140 of the document."), std::string::npos);
    // Every line is on one page only, and the pages follow each other.
    std::string first = PdfText(pdf, 1), second = PdfText(pdf, 2), third = PdfText(pdf, 3);
    EXPECT_NE(first.find("Line 1 of"), std::string::npos);
    EXPECT_EQ(first.find("Line 140 of"), std::string::npos);
    EXPECT_NE(third.find("Line 140 of"), std::string::npos);
    EXPECT_EQ(second.find("Line 1 of"), std::string::npos);
    EXPECT_NE(second.find("Line 70 of"), std::string::npos) << second;

    // At 144 dots an inch half an inch is 72 pixels. The first page's text starts there at the
    // left and the top (a glyph's side bearing and the line's ascent above capitals add a
    // little); the wrapped paragraph reaches towards the right margin without crossing it, and
    // the full page's last line ends above the bottom margin.
    Raster page = RenderPage(pdf, 1, 144);
    ASSERT_EQ(page.width, 1191);
    ASSERT_GT(page.inkRight, 0);
    EXPECT_GE(page.inkLeft, 72);
    EXPECT_LE(page.inkLeft, 76);
    EXPECT_GE(page.inkTop, 72);
    EXPECT_LE(page.inkTop, 84);
    int right = page.width - 1 - page.inkRight, bottom = page.height - 1 - page.inkBottom;
    EXPECT_GE(right, 72);
    EXPECT_LE(right, 72 + 130); // at most a word short
    EXPECT_GE(bottom, 72);
    EXPECT_LE(bottom, 72 + 40); // at most a line short
}

TEST_F(ProgramPrintTest, PrintSwitchWritesThePdfBesideTheDocumentAndEndsWithoutAWindow) {
    fs::path doc = document("letter.txt", 10);
    std::string out;
    // The script would dump the windows at the first wait for input; there must be none.
    ASSERT_EQ(run("dump " + word(p("windows.json")) + "\n", "-p " + Quote(doc.string()), &out), 0)
        << out;
    fs::path pdf = dir / "letter.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << out;
    EXPECT_NE(out.find("Printed 1 page to " + pdf.string()), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(p("windows.json"))) << "the program waited for input: " << out;

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPages(pdf), 1);
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Line 10 of the document."), std::string::npos) << text;
}

TEST_F(ProgramPrintTest, PrintSwitchUsesTheDefaultPrinterWhenThereIsOne) {
    FakeCups(dir / "bin", {"office", "upstairs"}, "upstairs");
    fs::path doc = document("memo.txt", 5);
    std::string out;
    ASSERT_EQ(run("dump " + word(p("windows.json")) + "\n", "-p " + Quote(doc.string()), &out,
                  "TMPDIR=" + Quote(dir.string())),
              0)
        << out;
    EXPECT_NE(out.find("Printed 1 page to printer upstairs"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir / "memo.pdf"));
    EXPECT_FALSE(fs::exists(p("windows.json")));
    std::string args = Read(dir / "bin" / "lp.args");
    ASSERT_EQ(args.rfind("-d\nupstairs\n", 0), 0u) << args;
    // The job's file is handed over and removed afterwards.
    std::string job = args.substr(std::string("-d\nupstairs\n").size());
    job.pop_back();
    EXPECT_FALSE(fs::exists(job)) << job;
    EXPECT_EQ(Read(dir / "bin" / "job.pdf").rfind("%PDF-", 0), 0u);

    PRINTTEST_NEED_POPPLER();
    EXPECT_NE(PdfText(dir / "bin" / "job.pdf").find("Line 5 of the document."), std::string::npos);
}

TEST_F(ProgramPrintTest, APrintSwitchForAMissingFileFails) {
    std::string out;
    EXPECT_NE(run("", "-p " + Quote(p("nowhere.txt")), &out), 0) << out;
    EXPECT_FALSE(fs::exists(dir / "nowhere.pdf"));
}
