// Save As onto what is already at the path, through the real program: a symbolic link (its target
// is written and the link stays), a hard link (both names keep the one file), a file of another
// owner (owner and mode stay), a named pipe (refused, left a pipe) and a read-only file (refused,
// left as it was). Nothing is left beside the file.
#include <sys/stat.h>
#include <unistd.h>

#include "../app/program_fixture.h"

namespace {

class SaveTargetTest : public ProgramTest {
protected:
    // Types into a new document and saves it as `path`, answering yes to replacing it; when the
    // save is `refused`, the message box that says so goes to box.json and is answered.
    int saveAs(const std::string& path, std::string* log, bool refused = false) {
        std::string after = refused ? "dump " + p("box.json") + "\nanswer ok\n" : "";
        return run("idle\ntype \"fresh words\"\nsave " + path + "\nanswer yes\n" + after + "idle\n", "",
                   "timeout 20", log);
    }
    // What lies in the folder besides the files the test made: the temporary files of a save.
    std::vector<std::string> strays() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".pellorin-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
    static bool holdsTheNewText(const std::string& bytes) {
        return bytes.find("fresh words") != std::string::npos;
    }
};

TEST_F(SaveTargetTest, ASymbolicLinkIsFollowedAndStays) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "letter.rtf") << "old words";
    fs::permissions(dir / "real" / "letter.rtf", fs::perms(0640));
    fs::create_symlink("real/letter.rtf", dir / "link.rtf");
    std::string log;
    ASSERT_EQ(saveAs(p("link.rtf"), &log), 0) << log;
    EXPECT_TRUE(fs::is_symlink(dir / "link.rtf"));
    EXPECT_EQ(fs::read_symlink(dir / "link.rtf"), "real/letter.rtf");
    EXPECT_TRUE(holdsTheNewText(read(dir / "real" / "letter.rtf"))) << read(dir / "real" / "letter.rtf");
    EXPECT_EQ(fs::status(dir / "real" / "letter.rtf").permissions(), fs::perms(0640));
    EXPECT_TRUE(strays().empty()) << strays().front();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1) << "nothing beside the target";
}

TEST_F(SaveTargetTest, AHardLinkKeepsBothNamesOnOneFile) {
    std::ofstream(dir / "letter.rtf") << "old words";
    fs::permissions(dir / "letter.rtf", fs::perms(0604));
    fs::create_hard_link(dir / "letter.rtf", dir / "other-name.rtf");
    struct stat before {};
    ASSERT_EQ(::stat(p("letter.rtf").c_str(), &before), 0);
    std::string log;
    ASSERT_EQ(saveAs(p("letter.rtf"), &log), 0) << log;
    struct stat after {};
    ASSERT_EQ(::stat(p("letter.rtf").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_TRUE(holdsTheNewText(read(dir / "other-name.rtf")));
    EXPECT_EQ(read(dir / "other-name.rtf"), read(dir / "letter.rtf"));
    EXPECT_TRUE(strays().empty()) << strays().front();
}

TEST_F(SaveTargetTest, AFileOfAnotherOwnerKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    std::ofstream(dir / "letter.rtf") << "old words, somewhat longer than the new ones will be";
    ASSERT_EQ(::chown(p("letter.rtf").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(p("letter.rtf").c_str(), 0664), 0);
    std::string log;
    ASSERT_EQ(saveAs(p("letter.rtf"), &log), 0) << log;
    struct stat after {};
    ASSERT_EQ(::stat(p("letter.rtf").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    std::string now = read(dir / "letter.rtf");
    EXPECT_TRUE(holdsTheNewText(now)) << now;
    EXPECT_EQ(now.find("longer"), std::string::npos) << "nothing of the old contents is left at the end";
    EXPECT_TRUE(strays().empty()) << strays().front();
}

struct Refused {
    const char* what;
    const char* reason;
};

class SaveTargetRefused : public SaveTargetTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(SaveTargetRefused, SaysWhyAndLeavesItAsItWas) {
    std::string kind = GetParam().what, path = p("target.rtf");
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else {
        std::ofstream(path) << "old words";
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    std::string log;
    ASSERT_EQ(saveAs(path, &log, true), 0) << log;
    EXPECT_NE(read(dir / "box.json").find("Cannot save " + path + ": " + GetParam().reason + "."),
              std::string::npos)
        << read(dir / "box.json").substr(0, 600);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    if (kind == "fifo") {
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
        EXPECT_EQ(read(path), "old words");
        EXPECT_EQ(st.st_mode & 07777, 0444u);
    }
    EXPECT_TRUE(strays().empty()) << strays().front();
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetRefused,
                         ::testing::Values(Refused{"fifo", "it is a named pipe (FIFO), not a file"},
                                           Refused{"read-only", "the file is read-only"}),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                             return info.param.what[0] == 'f' ? std::string("fifo") : std::string("readonly");
                         });

} // namespace
