// Names that are not regular files, given where a document is read: on the command line, in the
// Open dialog and to --convert-to. A named pipe nobody writes to, a device without end (/dev/zero),
// a socket: each is refused at once with a message naming the path and what it is, and nothing is
// read from it. The program runs under `timeout` so that a hang fails the test instead of
// stopping the suite.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>

#include "../app/program_fixture.h"

namespace {

struct NonRegular {
    const char* kind;
    const char* reason;
};

class NonRegularFileTest : public ProgramTest, public ::testing::WithParamInterface<NonRegular> {
protected:
    // Makes the file that is no regular file a row names and returns its path.
    std::string make(const std::string& kind) {
        if (kind == "device") return "/dev/zero";
        std::string path = p(kind == "fifo" ? "pipe.rtf" : "socket.rtf");
        if (kind == "fifo") {
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
        } else {
            int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
            EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
            ::close(s);
        }
        return path;
    }
    std::string message(const std::string& path) {
        return path + ": " + GetParam().reason;
    }
};

constexpr const char* kBounded = "timeout 10";
constexpr int kTimedOut = 124;

// Runs the converter on `input` into OUT in the test's folder; its exit code, its output in *log.
int Convert(const fs::path& dir, const std::string& input, std::string* log) {
    fs::path out = dir / "convert.log";
    std::string command = std::string(kBounded) + " '" + PELLORIN_PROGRAM + "' --convert-to txt -o '" +
                          (dir / "out.txt").string() + "' '" + input + "' >'" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    *log = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(NonRegularFileTest, RefusedOnTheCommandLine) {
    std::string path = make(GetParam().kind);
    std::string log;
    int rc = run("dump " + p("box.json") + "\nanswer ok\n", "'" + path + "'", kBounded, &log);
    ASSERT_NE(rc, kTimedOut) << "the program waited on " << path;
    EXPECT_EQ(rc, 1) << log;
    EXPECT_NE(read(dir / "box.json").find("Cannot open " + message(path) + "."), std::string::npos)
        << read(dir / "box.json").substr(0, 600);
}

TEST_P(NonRegularFileTest, RefusedInTheOpenDialogKeepingTheProgram) {
    std::string path = make(GetParam().kind);
    std::string log;
    int rc = run("idle\nopen " + path + "\ndump " + p("box.json") + "\nanswer ok\nidle\ndump " +
                     p("after.json") + "\n",
                 "", kBounded, &log);
    ASSERT_NE(rc, kTimedOut) << "the program waited on " << path;
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(read(dir / "box.json").find("Cannot open " + message(path) + "."), std::string::npos)
        << read(dir / "box.json").substr(0, 600);
    EXPECT_NE(read(dir / "after.json").find("\"NewFile1\""), std::string::npos)
        << "the document that was open stays";
}

TEST_P(NonRegularFileTest, RefusedByTheConverter) {
    std::string path = make(GetParam().kind);
    std::string log;
    int rc = Convert(dir, path, &log);
    ASSERT_NE(rc, kTimedOut) << "the converter waited on " << path;
    EXPECT_EQ(rc, 1) << log;
    EXPECT_NE(log.find("cannot read '" + path + "': " + GetParam().reason), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFileTest,
                         ::testing::Values(NonRegular{"fifo", "it is a named pipe (FIFO), not a file"},
                                           NonRegular{"device", "it is a device, not a file"},
                                           NonRegular{"socket", "it is a socket, not a file"}),
                         [](const ::testing::TestParamInfo<NonRegular>& info) { return info.param.kind; });

// The converter reads no more than the program opens: a file past the bound is refused by its
// size, before anything is read.
TEST_F(ProgramTest, TheConverterRefusesAFileLargerThanTheProgramOpens) {
    std::string path = p("big.rtf");
    std::ofstream(path) << "{\\rtf1 ";
    fs::resize_file(path, 65LL * 1024 * 1024);
    std::string log;
    EXPECT_EQ(Convert(dir, path, &log), 1);
    EXPECT_NE(log.find("it is larger than the 64 MB this program opens"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

} // namespace
