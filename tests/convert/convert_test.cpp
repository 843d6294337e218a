// The program's command-line conversion: `pellorin --convert-to txt|rtf|pdf -o OUT IN` on small
// fixtures, what it writes, and how it fails (a one-line message naming the file, a non-zero
// exit, the old output left as it was).
#include <gtest/gtest.h>

#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "config");
        fs::create_directories(dir / "tmp");
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    }

    // Runs the program with `args`; returns its exit code, what it printed in *out. No display
    // is named and the settings go to an empty folder: a conversion needs neither. A4 paper, and
    // stand-ins for CUPS that know no printer, so that printing goes to a file.
    int run(const std::string& args, std::string* out = nullptr) {
        fs::path log = dir / "run.log";
        printtest::FakeCups(dir / "bin", {}, "");
        std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY PAPERSIZE=a4 PATH='" +
                              (dir / "bin").string() + ":/usr/bin:/bin' XDG_CONFIG_HOME='" +
                              (dir / "config").string() + "' '" + PELLORIN_PROGRAM + "' " + args + " >'" +
                              log.string() + "' 2>&1 </dev/null";
        int status = std::system(command.c_str());
        if (out) *out = read(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static std::string fixture(const char* name) { return std::string(CONVERT_FIXTURES) + "/" + name; }
    std::string p(const char* name) { return (dir / name).string(); }

    pellorin::test::ScratchDir scratch{"pellorin-convert"};

    fs::path dir;
};

TEST_F(ConvertTest, TextOfARichDocumentAndItsRtfReadBackToTheSameText) {
    std::string log;
    ASSERT_EQ(run("--convert-to txt -o out.txt '" + fixture("mixed.rtf") + "'", &log), 0) << log;
    EXPECT_EQ(log, "");
    const std::string expected = read(fixture("mixed.expected.txt"));
    EXPECT_EQ(read(p("out.txt")), expected);

    // RTF out: the writer's, which reads back to the same text, formats included.
    ASSERT_EQ(run("--convert-to rtf -o out.rtf '" + fixture("mixed.rtf") + "'", &log), 0) << log;
    const std::string rtf = read(p("out.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\b"), std::string::npos);
    EXPECT_NE(rtf.find("\\pngblip"), std::string::npos); // the picture is kept
    ASSERT_EQ(run("--convert-to=txt -o again.txt out.rtf", &log), 0) << log;
    EXPECT_EQ(read(p("again.txt")), expected);

    // The options in any order; an existing output is replaced, and no temporary is left.
    ASSERT_EQ(run("-o out.txt '" + fixture("plain.txt") + "' --convert-to txt", &log), 0) << log;
    EXPECT_EQ(read(p("out.txt")), "first line\nsecond \xC3\xA9\n");
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".pellorin-save"), std::string::npos) << e.path();
    EXPECT_TRUE(fs::is_empty(dir / "config")); // the application never started
}

TEST_F(ConvertTest, TheGeneratedDocumentsGiveTheirExpectedText) {
    // The project's generator of benchmark documents writes the text each one must give.
    const std::string gen = std::string(PELLORIN_SOURCE_DIR) + "/bench/gen_docs.py";
    ASSERT_EQ(std::system(("python3 '" + gen + "' '" + p("gen") + "' >/dev/null").c_str()), 0);
    for (const char* name : {"rich_100k", "rich_1m", "rich_10m", "plain_1m"}) {
        std::string log;
        std::string in = (dir / "gen" / name).string();
        ASSERT_EQ(run("--convert-to txt -o '" + in + ".txt' '" + in + ".rtf'", &log), 0) << name << ": " << log;
        EXPECT_TRUE(read(in + ".txt") == read(in + ".expected.txt")) << name;
    }
}

// The words of a text, whatever the blanks between them.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST_F(ConvertTest, PdfHoldsThePagesThePrintSwitchPrintsAndTheDocumentsText) {
    PRINTTEST_NEED_POPPLER();
    // Three pages of plain text (some fifty lines a page inside the margins), and a rich one.
    std::string text;
    for (int i = 1; i <= 140; ++i) text += "Line " + std::to_string(i) + " of the document.\n";
    std::ofstream(p("doc.txt")) << text;
    fs::copy_file(fixture("mixed.rtf"), p("mixed.rtf"));
    for (const char* name : {"doc", "mixed"}) {
        SCOPED_TRACE(name);
        const std::string in = std::string(name) + (name == std::string("doc") ? ".txt" : ".rtf");
        std::string log;
        fs::remove_all(dir / "config");
        fs::create_directories(dir / "config");
        ASSERT_EQ(run("--convert-to pdf -o converted.pdf " + in, &log), 0) << log;
        EXPECT_EQ(log, ""); // says nothing, as the other formats
        EXPECT_TRUE(fs::is_empty(dir / "config")); // and leaves the settings and recent files alone
        ASSERT_EQ(run("-p " + in, &log), 0) << log;
        const fs::path printed = dir / (std::string(name) + ".pdf"), converted = dir / "converted.pdf";
        ASSERT_TRUE(fs::exists(printed)) << log;

        const int pages = printtest::PdfPages(converted);
        EXPECT_EQ(pages, printtest::PdfPages(printed));
        EXPECT_EQ(printtest::PdfPageSize(converted), "595.28 x 841.89");
        for (int page = 1; page <= pages; ++page) // the same fonts, lines and margins
            EXPECT_EQ(printtest::RenderPage(converted, page, 30).gray, printtest::RenderPage(printed, page, 30).gray)
                << "page " << page;
        const std::string expected = name == std::string("doc") ? text : read(fixture("mixed.expected.txt"));
        EXPECT_EQ(Words(printtest::PdfText(converted)), Words(expected));
    }
    EXPECT_EQ(printtest::PdfPages(dir / "converted.pdf"), 1);
    EXPECT_EQ(printtest::PdfPages(dir / "doc.pdf"), 3);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(ConvertTest, ErrorsNameTheFileAndTheReasonAndLeaveTheOutputAlone) {
    std::ofstream(p("damaged.rtf")) << "{\\rtf1 text\\bin99 ab}";
    std::ofstream(p("old.txt")) << "old contents";
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string in = "'" + fixture("mixed.rtf") + "'";
    struct Case {
        std::string args;
        int code;
        std::string message; // what the one line says
    } cases[] = {
        {"--convert-to", 2, "--convert-to needs a value"},
        {"--convert-to doc -o old.txt " + in, 2, "unknown format 'doc' for --convert-to: use txt, rtf or pdf"},
        {"--convert-to txt " + in, 2, "needs an output file"},
        {"--convert-to txt -o old.txt", 2, "needs an input file"},
        {"--convert-to txt -o old.txt " + in + " " + in, 2, "more than one input file"},
        {"--convert-to txt -o old.txt --frobnicate " + in, 2, "unknown option '--frobnicate'"},
        {"--convert-to txt -o old.txt missing.rtf", 1, "cannot read 'missing.rtf': No such file or directory"},
        {"--convert-to txt -o old.txt folder", 1, "cannot read 'folder': it is a folder"},
        {"--convert-to txt -o old.txt damaged.rtf", 1, "cannot read 'damaged.rtf': RTF error at byte"},
        {"--convert-to txt -o nowhere/out.txt " + in, 1, "cannot write 'nowhere/out.txt': No such file or directory"},
        {"--convert-to rtf -o folder " + in, 1, "cannot write 'folder': it is a folder"},
        {"--convert-to pdf -o old.txt damaged.rtf", 1, "cannot read 'damaged.rtf': RTF error at byte"},
        {"--convert-to pdf -o old.txt missing.rtf", 1, "cannot read 'missing.rtf': No such file or directory"},
        {"--convert-to pdf -o folder " + in, 1, "cannot write 'folder': it is a folder"},
        {"--convert-to pdf -o nowhere/out.pdf " + in, 1, "cannot write 'nowhere/out.pdf': No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string log;
        EXPECT_EQ(run(c.args, &log), c.code) << c.args << "\n" << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.args << "\n" << log;
        EXPECT_EQ(log.rfind("pellorin: ", 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << log;
        EXPECT_EQ(read(p("old.txt")), "old contents") << c.args;
    }
    if (::geteuid() != 0) { // root may write anywhere
        std::string log;
        EXPECT_EQ(run("--convert-to txt -o locked/out.txt " + in, &log), 1);
        EXPECT_NE(log.find("cannot write 'locked/out.txt': Permission denied"), std::string::npos) << log;
    }
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp")); // no print job left behind
}

} // namespace
