// The CUPS programs: printers from lpstat, jobs through lp with the arguments as given (no
// shell between), and nothing at all when the programs are missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/print/cups.h"
#include "tests/printing/print_tools.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace printtest;

namespace {

class CupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir);
        const char* p = std::getenv("PATH");
        savedPath = p ? p : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
    }
    // Only the stand-ins (and the shell's basic tools) are on PATH.
    void UseFakes(const std::vector<std::string>& printers, const std::string& def) {
        FakeCups(dir / "bin", printers, def);
        setenv("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    }

    pellorin::test::ScratchDir scratch{"pellorin-cups"};

    fs::path dir;
    std::string savedPath;
};

} // namespace

TEST_F(CupsTest, PrintersAndTheDefaultComeFromLpstat) {
    UseFakes({"office", "Label_Writer"}, "Label_Writer");
    EXPECT_EQ(pl::print::CupsPrinters(), (std::vector<std::string>{"office", "Label_Writer"}));
    EXPECT_EQ(pl::print::DefaultCupsPrinter(), "Label_Writer");
}

TEST_F(CupsTest, NoDefaultPrinter) {
    UseFakes({"office"}, "");
    EXPECT_EQ(pl::print::DefaultCupsPrinter(), "");
}

TEST_F(CupsTest, WithoutLpstatThereAreNoPrinters) {
    setenv("PATH", (dir / "empty").string().c_str(), 1);
    EXPECT_TRUE(pl::print::CupsPrinters().empty());
    EXPECT_EQ(pl::print::DefaultCupsPrinter(), "");
    std::string error;
    EXPECT_FALSE(pl::print::SubmitJob("office", "/tmp/x.pdf", 1, &error));
    EXPECT_NE(error.find("lp"), std::string::npos) << error;
}

TEST_F(CupsTest, AJobGoesToLpWithItsArgumentsAsTheyAre) {
    UseFakes({"office"}, "office");
    // Characters a shell would act on stay part of the one argument.
    fs::path file = dir / "a job; rm -rf $HOME 'quoted'.pdf";
    std::ofstream(file) << "%PDF-1.5 stand-in";
    std::string error;
    ASSERT_TRUE(pl::print::SubmitJob("office", file.string(), 3, &error)) << error;
    EXPECT_EQ(Read(dir / "bin" / "lp.args"), "-d\noffice\n-n\n3\n" + file.string() + "\n");
    EXPECT_EQ(Read(dir / "bin" / "job.pdf"), "%PDF-1.5 stand-in");
    ASSERT_TRUE(pl::print::SubmitJob("office", file.string(), 1, &error)) << error;
    EXPECT_EQ(Read(dir / "bin" / "lp.args"), "-d\noffice\n" + file.string() + "\n");
}
