// The program's command line outside the documents: --help lists every form, --version names
// the program and the build's version, and a wrong command line ends with exit code 2 and one
// line that points to --help. None of these starts the application (no settings are written).
#include <gtest/gtest.h>

#include <string>

#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using printtest::Quote;

namespace {

struct Outcome {
    int code;
    std::string out;
};

Outcome Program(const std::string& args, const fs::path& config) {
    Outcome r;
    r.code = printtest::Shell("cd " + Quote(config.string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=" +
                                  Quote(config.string()) + " " + Quote(PELLORIN_PROGRAM) + " " + args + " </dev/null",
                              &r.out);
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = scratch.path();
        ASSERT_FALSE(config.empty());
        fs::create_directories(config);
    }
    pellorin::test::ScratchDir scratch{"pellorin-cmdline"};
    fs::path config;
};

TEST_F(CommandLineTest, HelpListsEveryFormOnALineAndVersionNamesTheBuild) {
    for (const char* option : {"--help", "-h", "--help --frobnicate", "FILE --help"}) {
        Outcome r = Program(option, config);
        EXPECT_EQ(r.code, 0) << option;
        EXPECT_EQ(r.out.rfind("Usage: pellorin", 0), 0u) << r.out;
        for (const char* form : {"FILE ", "-p FILE ", "-pt FILE PRINTER ", "--convert-to FMT -o OUT IN ",
                                 "--script FILE ", "--backend=headless|sdl ", "--screen=WxH ", "-h, --help ",
                                 "--version "})
            EXPECT_NE(r.out.find("\n  " + std::string(form)), std::string::npos) << form << " in\n" << r.out;
    }
    Outcome v = Program("--version", config);
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out, std::string("Pellorin ") + PELLORIN_VERSION + "\n");
    EXPECT_TRUE(fs::is_empty(config)) << "the application started";
}

TEST_F(CommandLineTest, AWrongCommandLineSaysWhatInOneLineAndPointsToHelp) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frobnicate", "pellorin: unknown option '--frobnicate' (see --help)\n"},
        {"-x", "pellorin: unknown option '-x' (see --help)\n"},
        {"one.rtf two.rtf", "pellorin: only one file can be named (see --help)\n"},
        {"-p", "pellorin: -p needs a file (see --help)\n"},
        {"-pt one.rtf", "pellorin: -pt needs a file and a printer (see --help)\n"},
    };
    for (const Case& c : cases) {
        Outcome r = Program(c.args, config);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(r.out, c.message) << c.args;
    }
}

TEST_F(CommandLineTest, AFileThatCannotBeOpenedWithNobodyToAnswerEndsTheRunCleanly) {
    // Headless without a script, the message about the file waits for an answer that cannot
    // come: the run ends, saying so, with exit code 2 (not torn down by a crash).
    for (const char* args : {"missing.rtf", "-p missing.rtf"}) {
        Outcome r = Program(args, config);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("no input is scripted; ending the run"), std::string::npos) << r.out;
    }
}

} // namespace
