// Opening an object's copy: the private folder it is written to, xdg-open started with the
// path as its only argument (never through a shell), and the watch that notices the copy change.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "objects_fixture.h"
#include "platform/fw/ole_open.h"

namespace objtest {
namespace {

// PATH for the test's life, with a fake xdg-open that records its arguments one a line.
class OpenCopy : public ScreenTest {};

class FakeOpener {
public:
    explicit FakeOpener(const TempDir& dir, bool install = true) : log_(dir / "opened.log") {
        const char* old = std::getenv("PATH");
        oldPath_ = old ? old : "";
        fs::path bin = dir / "bin";
        fs::create_directories(bin);
        if (install) {
            WriteAll(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                           log_.string() + ".part'\nmv '" + log_.string() +
                                           ".part' '" + log_.string() + "'\n");
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
        if (!install) setenv("PATH", bin.string().c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", oldPath_.c_str(), 1); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The recorded lines once the fake has run (it is another process: waits up to 10 s).
    std::vector<std::string> lines() const {
        for (int i = 0; i < 1000 && !fs::exists(log_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> out;
        std::istringstream in(ReadAll(log_));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

private:
    fs::path log_;
    std::string oldPath_;
};

TEST_F(OpenCopy, TheCopyIsWrittenInAPrivateFolderUnderAPlainName) {
    const struct {
        const char* name;
        const char* stored; // the name the copy gets
    } cases[] = {{"notes.txt", "notes.txt"},
                 {"../../escape.txt", "escape.txt"},
                 {"..", "Object"},
                 {"", "Object"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder, path, reason;
        ASSERT_TRUE(pl::ole::WritePrivateCopy(c.name, "bytes\n", folder, path, reason)) << reason;
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u); // nobody else reads the object's data
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder));
        EXPECT_EQ(fs::path(path).filename(), c.stored);
        EXPECT_EQ(ReadAll(path), "bytes\n");
        pl::ole::RemovePrivateCopy(folder);
        EXPECT_FALSE(fs::exists(folder));
    }
}

TEST_F(OpenCopy, XdgOpenGetsThePathAsItsOneArgumentWithoutAShell) {
    TempDir dir;
    FakeOpener opener(dir);
    // Words a shell would split, expand or run stay part of the one argument.
    const std::string path = (dir / "a b; touch pwned $(touch pwned2) 'q'.txt").string();
    WriteAll(path, "x");
    std::string reason;
    ASSERT_TRUE(pl::ole::OpenWithDesktop(path, reason)) << reason;
    std::vector<std::string> lines = opener.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], path);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(OpenCopy, NoXdgOpenIsReportedNotIgnored) {
    TempDir dir;
    FakeOpener none(dir, false);
    std::string reason;
    EXPECT_FALSE(pl::ole::OpenWithDesktop((dir / "x").string(), reason));
    EXPECT_NE(reason.find("xdg-open"), std::string::npos) << reason;
}

TEST_F(OpenCopy, AChangeIsTakenOnceTheFileHasSettled) {
    TempDir dir;
    const fs::path file = dir / "copy.txt";
    WriteAll(file, "one");
    std::vector<std::string> seen;
    pl::ole::FileWatch watch(file.string(), [&](std::string bytes) { seen.push_back(bytes); });
    EXPECT_EQ(pl::ole::FileWatch::Count(), 1u);
    watch.Poll();
    EXPECT_TRUE(seen.empty()); // unchanged

    WriteAll(file, "second version");
    watch.Poll(); // changed since the last look: maybe still being written
    EXPECT_TRUE(seen.empty());
    watch.Poll(); // the same on two looks: taken
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "second version");
    watch.Poll();
    EXPECT_EQ(seen.size(), 1u); // taken once

    // A program that empties the file first, or saves by removing and renaming, is waited for.
    WriteAll(file, "");
    watch.Poll();
    watch.Poll();
    EXPECT_EQ(seen.size(), 1u);
    fs::remove(file);
    watch.Poll();
    watch.Poll();
    EXPECT_EQ(seen.size(), 1u);
    WriteAll(dir / "new.txt", "third");
    fs::rename(dir / "new.txt", file);
    watch.Poll();
    watch.Poll();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "third");
}

TEST_F(OpenCopy, WatchesEndWithTheirOwners) {
    TempDir dir;
    WriteAll(dir / "f", "x");
    const size_t before = pl::ole::FileWatch::Count();
    {
        pl::ole::FileWatch a((dir / "f").string(), nullptr);
        pl::ole::FileWatch b((dir / "f").string(), nullptr);
        EXPECT_EQ(pl::ole::FileWatch::Count(), before + 2);
    }
    EXPECT_EQ(pl::ole::FileWatch::Count(), before);
}

} // namespace
} // namespace objtest
