// Saves that do not finish. A save killed (SIGKILL) at a random point leaves the file whole, old or
// new, and at most its own temporary file, which the next save in that folder removes; a temporary
// file of a save still running is left alone. A file written in place (it has another hard link)
// whose write fails part-way gets its old contents back, and its copy of them goes.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fw/atomic_file.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class KilledSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir);
    }
    void TearDown() override {
        AfxFailAtomicWriteStep(AfxAtomicWriteStep::None, 0);
    }
    std::vector<std::string> others(const std::string& except) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != except) out.push_back(e.path().filename().string());
        return out;
    }
    pellorin::test::ScratchDir scratch{"pellorin-killed-save"};
    fs::path dir;
};

TEST_F(KilledSaveTest, TheNextSaveRemovesWhatAKilledOneLeft) {
    const fs::path target = dir / "letter.rtf";
    const std::string old(4 << 20, 'o'), fresh(4 << 20, 'n');
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> after(0, 30000); // microseconds
    int killedWithAStray = 0;
    for (int round = 0; round < 20; ++round) {
        std::ofstream(target, std::ios::binary) << old;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CString reason;
            for (;;) AfxWriteFileAtomically(CString(target.c_str()), fresh, reason);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(after(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string now = ReadFile(target);
        EXPECT_TRUE(now == old || now == fresh) << "round " << round << ": the file is whole";
        EXPECT_LE(others("letter.rtf").size(), 1u) << "round " << round;
        killedWithAStray += others("letter.rtf").size() == 1;

        CString reason;
        ASSERT_TRUE(AfxWriteFileAtomically(CString(target.c_str()), "next save", reason)) << reason.str();
        EXPECT_EQ(ReadFile(target), "next save");
        EXPECT_TRUE(others("letter.rtf").empty()) << "round " << round << ": " << others("letter.rtf").front();
    }
    // The kills fell inside writes at least some of the time, or the test showed nothing.
    EXPECT_GT(killedWithAStray, 0);
}

TEST_F(KilledSaveTest, ATemporaryFileOfASaveStillRunningIsLeftAlone) {
    // Another process of ours is writing this one: it holds its lock.
    const fs::path busy = dir / ".letter.rtf.pellorin-save-AbC123";
    std::ofstream(busy) << "half";
    int fd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CString reason;
        ::_exit(AfxWriteFileAtomically(CString((dir / "letter.rtf").c_str()), "saved", reason) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(busy));
    ::close(fd);
    CString reason;
    ASSERT_TRUE(AfxWriteFileAtomically(CString((dir / "letter.rtf").c_str()), "saved", reason));
    EXPECT_FALSE(fs::exists(busy)) << "once nobody holds it, it is a stray";
}

TEST_F(KilledSaveTest, AFailedWriteInPlacePutsTheOldContentsBack) {
    const fs::path target = dir / "letter.rtf";
    std::ofstream(target) << "old contents that are longer than the new ones";
    fs::create_hard_link(target, dir / "second-name.rtf");
    // A full disk: half of the new contents go in before the write fails.
    AfxFailAtomicWriteStep(AfxAtomicWriteStep::Write, ENOSPC);
    CString reason;
    EXPECT_FALSE(AfxWriteFileAtomically(CString(target.c_str()), "the new contents", reason));
    EXPECT_EQ(reason.str(), std::strerror(ENOSPC));
    EXPECT_EQ(ReadFile(target), "old contents that are longer than the new ones");
    EXPECT_EQ(fs::hard_link_count(target), 2u);
    std::vector<std::string> left = others("letter.rtf");
    EXPECT_EQ(left, std::vector<std::string>{"second-name.rtf"});
}

} // namespace
