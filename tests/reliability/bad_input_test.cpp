// Bad input given to the real program: files it cannot or should not open (a folder, a name too
// long for the system, a document larger than it keeps in memory), files it opens as best it can
// (empty, cut-off RTF, binary garbage, a name that is not UTF-8), and a settings file that is
// corrupt, from a newer version or cannot be written. Each gives a clear message or a usable
// document, never a crash, and the bad file is left as it was.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "../app/program_fixture.h"

namespace {

// Lines of the program's output that mention `word`.
int LinesWith(const std::string& log, const std::string& word) {
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) ++n;
    return n;
}

class BadInputTest : public ProgramTest {
protected:
    // Makes the file (or folder) a row names and returns its path.
    std::string make(const std::string& kind) {
        if (kind == "folder") {
            fs::create_directories(dir / "letters.rtf");
            return p("letters.rtf");
        }
        if (kind == "long") {
            // More than PATH_MAX characters; the folders need not exist.
            std::string path = dir.string();
            while (path.size() <= 4096 + 16)
                path += "/" + std::string(200, 'd');
            return path + "/letter.rtf";
        }
        if (kind == "huge") {
            // A sparse file: its size says 600 MB without writing them.
            std::string path = p("huge.rtf");
            int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            EXPECT_GE(fd, 0);
            EXPECT_EQ(::ftruncate(fd, 600LL * 1024 * 1024), 0);
            ::close(fd);
            return path;
        }
        std::string name = kind == "latin1 name" ? "caf\xe9.rtf" : kind + ".rtf";
        std::string bytes;
        if (kind == "truncated") bytes = "{\\rtf1\\ansi {\\b bold";
        if (kind == "garbage")
            for (int i = 0; i < 2000; ++i)
                bytes += static_cast<char>((i * 151 + 7) % 256);
        if (kind == "latin1 name") bytes = "{\\rtf1\\ansi hello}";
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

struct Refused {
    const char* kind;
    const char* reason;
};

class RefusedOnTheCommandLine : public BadInputTest,
                                public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedOnTheCommandLine, NamesTheFileAndTheReasonAndEndsStartUp) {
    const Refused& r = GetParam();
    std::string path = make(r.kind);
    std::string log;
    EXPECT_EQ(run("dump " + p("box.json") + "\nanswer ok\n", "'" + path + "'", "", &log), 1) << log;
    std::string box = read(dir / "box.json");
    // A very long path is shortened in the middle so that the reason stays readable.
    std::string shown = path.size() <= 160 ? path : path.substr(0, 60) + "..." + path.substr(path.size() - 90);
    EXPECT_NE(box.find("Cannot open " + shown + ": " + r.reason + "."), std::string::npos) << box.substr(0, 600);
    if (std::string(r.kind) == "folder") {
        EXPECT_TRUE(fs::is_directory(path));
    }
    if (std::string(r.kind) == "huge") {
        EXPECT_EQ(fs::file_size(path), 600ULL * 1024 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedOnTheCommandLine,
    ::testing::Values(Refused{"folder", "it is a folder, not a file"},
                      Refused{"long", "File name too long"},
                      Refused{"huge", "it is larger than the 512 MB this program opens"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.kind); });

struct BestEffort {
    const char* kind;
    const char* text;  // the document's text once open
    const char* title; // the child window's title
};

class OpenedAsBestItCan : public BadInputTest, public ::testing::WithParamInterface<BestEffort> {};

TEST_P(OpenedAsBestItCan, GivesADocumentAndLeavesTheFileAsItWas) {
    const BestEffort& b = GetParam();
    std::string path = make(b.kind);
    std::string before = read(path);
    std::string log;
    ASSERT_EQ(run("idle\ndump " + p("windows.json") + "\ndump doc " + p("doc.txt") + "\n",
                  "'" + path + "'", "", &log),
              0)
        << log;
    std::string doc = read(dir / "doc.txt");
    if (b.text) {
        EXPECT_EQ(doc.substr(0, doc.find_last_not_of('\n') + 1), b.text);
    } else {
        EXPECT_FALSE(doc.empty()) << "garbage is shown as text";
    }
    EXPECT_NE(read(dir / "windows.json").find(b.title), std::string::npos) << b.title;
    EXPECT_EQ(read(path), before);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenedAsBestItCan,
                         ::testing::Values(BestEffort{"empty", "", "\"empty.rtf\""},
                                           BestEffort{"truncated", "bold", "\"truncated.rtf\""},
                                           BestEffort{"garbage", nullptr, "\"garbage.rtf\""},
                                           // The dump is UTF-8: the stray byte shows as U+FFFD.
                                           BestEffort{"latin1 name", "hello",
                                                      "\"caf\xef\xbf\xbd.rtf\""}),
                         [](const ::testing::TestParamInfo<BestEffort>& info) {
                             std::string n = info.param.kind;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(BadInputTest, AFileRefusedInTheOpenDialogKeepsTheProgramAndItsDocument) {
    std::string path = make("huge");
    std::string log;
    ASSERT_EQ(run("idle\nopen " + path + "\ndump " + p("box.json") + "\nanswer ok\nidle\ndump " +
                      p("after.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_NE(read(dir / "box.json").find("Cannot open " + path + ": it is larger than"),
              std::string::npos);
    std::string after = read(dir / "after.json");
    EXPECT_NE(after.find("\"NewFile1\""), std::string::npos) << "the open document stays";
    EXPECT_EQ(after.find("huge.rtf"), std::string::npos)
        << "no window is left for the refused file";
}

// Settings the program cannot use: it runs with the defaults and says so once.
struct BadSettings {
    const char* name;
    const char* contents; // nullptr: the settings folder cannot be made
    const char* said;
};

class BadSettingsAtStartUp : public BadInputTest,
                             public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BadSettingsAtStartUp, RunsWithTheDefaultsAndSaysSoOnce) {
    const BadSettings& s = GetParam();
    fs::path store = dir / "config" / "Zemb" / "Pellorin" / "settings.json";
    if (s.contents) {
        fs::create_directories(store.parent_path());
        std::ofstream(store) << s.contents;
    } else {
        std::ofstream(dir / "config" / "Zemb") << "a file where the folder should be";
    }
    std::string log;
    ASSERT_EQ(run("idle\nkey ctrl+n\nidle\ndump " + p("windows.json") + "\n", "", "", &log), 0)
        << log;
    EXPECT_NE(read(dir / "windows.json").find("\"NewFile2\""), std::string::npos)
        << "the program works";
    EXPECT_EQ(LinesWith(log, "settings"), 1) << log;
    EXPECT_NE(log.find(s.said), std::string::npos) << log;
    if (s.contents) {
        EXPECT_EQ(read(store.string() + ".bad"), s.contents) << "the bad file is kept beside";
    } else {
        EXPECT_EQ(read(dir / "config" / "Zemb"), "a file where the folder should be");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, BadSettingsAtStartUp,
    ::testing::Values(
        BadSettings{"corrupt", "{\"format\": \"Pell", "it is corrupt"},
        BadSettings{"future",
                    "{\"format\": \"Pellorin settings\", \"version\": 9, \"sections\": {}}",
                    "written by a newer version (9)"},
        BadSettings{"unwritable", nullptr, "the program goes on without saving them"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

} // namespace
