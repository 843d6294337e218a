// The program printing: File Print through the print dialog to a PDF file, the pages inside
// half-inch margins, and the -p switch, which prints without the dialog and ends the program
// before its main window is ever shown.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class ProgramPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "config");
        // No CUPS of the machine's: without stand-ins, lpstat and lp are not found.
        fs::create_directories(dir / "bin");
    }

    // Runs the program with a script and arguments; A4 paper unless env says otherwise.
    int run(const std::string& script, const std::string& args, std::string* out,
            const std::string& env = "") {
        fs::path file = dir / "run.script";
        std::ofstream(file) << script;
        std::string command = "PATH=" + Quote((dir / "bin").string() + ":/usr/bin:/bin") +
                              " PAPERSIZE=a4 XDG_STATE_HOME=" + Quote((dir / "state").string()) + " XDG_CONFIG_HOME=" + Quote((dir / "config").string()) +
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

    pellorin::test::ScratchDir scratch{"pellorin-print"};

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

TEST_F(ProgramPrintTest, PrintToSwitchPrintsOnTheNamedPrinterNotTheDefault) {
    FakeCups(dir / "bin", {"office", "upstairs"}, "upstairs");
    fs::path doc = document("report.txt", 5);
    std::string out;
    ASSERT_EQ(run("dump " + word(p("windows.json")) + "\n",
                  "-pt " + Quote(doc.string()) + " office", &out, "TMPDIR=" + Quote(dir.string())),
              0)
        << out;
    EXPECT_NE(out.find("Printed 1 page to printer office"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(p("windows.json"))) << "the program waited for input: " << out;
    EXPECT_FALSE(fs::exists(dir / "report.pdf"));
    std::string args = Read(dir / "bin" / "lp.args");
    EXPECT_EQ(args.rfind("-d\noffice\n", 0), 0u) << args;

    PRINTTEST_NEED_POPPLER();
    EXPECT_NE(PdfText(dir / "bin" / "job.pdf").find("Line 5 of the document."), std::string::npos);
}

TEST_F(ProgramPrintTest, PrintToAPrinterThatDoesNotExistFailsNamingItAndPrintsNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> printers; // none: no lpstat at all
        const char* reason;
    };
    const Case cases[] = {
        {"other printers", {"office", "upstairs"}, "there is no printer of that name"},
        {"no CUPS", {}, "no printer is installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "bin");
        fs::create_directories(dir / "bin");
        if (!c.printers.empty()) FakeCups(dir / "bin", c.printers, "upstairs");
        fs::path doc = document("minutes.txt", 3);
        std::string out;
        int rc =
            run("dump " + word(p("windows.json")) + "\n",
                "-pt " + Quote(doc.string()) + " basement", &out, "TMPDIR=" + Quote(dir.string()));
        EXPECT_NE(rc, 0) << out;
        EXPECT_NE(out.find("cannot print on 'basement': " + std::string(c.reason)),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("Printed"), std::string::npos) << out;
        // Not on the default printer, not into a file beside the document.
        EXPECT_FALSE(fs::exists(dir / "bin" / "lp.args"));
        EXPECT_FALSE(fs::exists(dir / "minutes.pdf"));
        EXPECT_FALSE(fs::exists(p("windows.json")));
        // No job file is left behind either.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().rfind("pellorin-print-", 0), std::string::npos)
                << e.path();
    }
}

TEST_F(ProgramPrintTest, PrintToSwitchNeedsAFileAndAPrinter) {
    fs::path doc = document("short.txt", 1);
    std::string out;
    EXPECT_EQ(run("", "-pt " + Quote(doc.string()), &out), 2) << out;
    EXPECT_NE(out.find("-pt needs a file and a printer"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir / "short.pdf"));
}

TEST_F(ProgramPrintTest, TextBeyondAsciiPrintsOnTheOnePageItFillsInBothFaces) {
    // Two short paragraphs with Japanese in a Latin font: one page (the text's length is counted
    // in characters, not in the bytes of its UTF-8), and the kanji come out in a face that has
    // them.
    fs::path doc = dir / "mixed.rtf";
    std::ofstream(doc)
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 Tokyo "
           "\\u26481?\\u20140? and Osaka \\u22823?\\u38442?.\\par Second line.\\par}";
    std::string out;
    ASSERT_EQ(run("", "-p " + Quote(doc.string()), &out), 0) << out;
    EXPECT_NE(out.find("Printed 1 page to " + p("mixed.pdf")), std::string::npos) << out;

    PRINTTEST_NEED_POPPLER();
    EXPECT_EQ(PdfPages(dir / "mixed.pdf"), 1);
    std::string text = PdfText(dir / "mixed.pdf");
    EXPECT_NE(text.find("Tokyo \xe6\x9d\xb1\xe4\xba\xac and Osaka \xe5\xa4\xa7\xe9\x98\xaa."),
              std::string::npos)
        << text;
    std::string fonts;
    Shell("pdffonts " + Quote(p("mixed.pdf")), &fonts);
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    // Two faces: the Latin one and, when a face with Japanese is installed, that one.
    std::string cjk;
    if (Shell("fc-list :lang=ja family", &cjk) == 0 && !cjk.empty()) {
        int rows = 0, latin = 0;
        std::istringstream in(fonts);
        std::string line;
        for (int row = 0; std::getline(in, line); ++row) {
            if (row < 2 || line.empty()) continue; // the heading and its rule
            ++rows;
            if (line.find("Liberation") != std::string::npos) ++latin;
        }
        EXPECT_EQ(rows, 2) << fonts;
        EXPECT_EQ(latin, 1) << fonts;
    }
}
