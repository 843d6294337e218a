// Bad input given to the real program: files it cannot or should not open (a folder, a name too
// long for the system, a document larger than it keeps in memory), files it opens as best it can
// (empty, cut-off RTF, binary garbage, a name that is not UTF-8), and a settings file that is
// corrupt, from a newer version or cannot be written. Each gives a clear message or a usable
// document, never a crash, and the bad file is left as it was.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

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
        if (kind == "huge" || kind == "200 MB") {
            // Sparse files: their size says 600 or 200 MB without writing them; the smaller
            // begins as RTF does.
            std::string path = p(kind == "huge" ? "huge.rtf" : "big.rtf");
            int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            EXPECT_GE(fd, 0);
            if (kind == "200 MB") {
                std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard ";
                EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
            }
            EXPECT_EQ(::ftruncate(fd, (kind == "huge" ? 600LL : 200LL) * 1024 * 1024), 0);
            ::close(fd);
            return path;
        }
        if (kind == "missing") return p("not-there.rtf");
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
    std::string shown =
        path.size() <= 160 ? path : path.substr(0, 60) + "..." + path.substr(path.size() - 90);
    EXPECT_NE(box.find("Cannot open " + shown + ": " + r.reason + "."), std::string::npos)
        << box.substr(0, 600);
    if (std::string(r.kind) == "folder") {
        EXPECT_TRUE(fs::is_directory(path));
    }
    if (std::string(r.kind) == "huge") {
        EXPECT_EQ(fs::file_size(path), 600ULL * 1024 * 1024);
    }
    if (std::string(r.kind) == "200 MB") {
        EXPECT_EQ(fs::file_size(path), 200ULL * 1024 * 1024);
    }
    if (std::string(r.kind) == "missing") {
        EXPECT_FALSE(fs::exists(path)) << "nothing is made in its place";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedOnTheCommandLine,
    ::testing::Values(Refused{"folder", "it is a folder, not a file"},
                      Refused{"long", "File name too long"},
                      Refused{"missing", "No such file or directory"},
                      // Refused by its size before a byte is read: no wait, no memory taken.
                      Refused{"200 MB", "it is larger than the 64 MB this program opens"},
                      Refused{"huge", "it is larger than the 64 MB this program opens"}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string n = info.param.kind;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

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
        BadSettings{"unwritable", nullptr, "the program goes on without saving them"},
        BadSettings{"value_of_no_known_kind",
                    "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": "
                    "{\"Dock-Bar0\": {\"BarID\": 59392, \"DockBarID\": [1, 2]}}}",
                    "\"DockBarID\" has a value of no known kind"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

// A file the Open dialog lists and that is gone when OK is pressed: the dialog says which file
// is not found and stays up, and the document typed into before is untouched.
TEST_F(BadInputTest, AFileThatVanishesWhileTheOpenDialogListsItIsReportedAndNothingIsLost) {
    fs::create_directories(dir / "docs");
    fs::path doomed = dir / "docs" / "vanish.rtf";
    std::ofstream(doomed) << "{\\rtf1\\ansi gone soon}";
    std::string script = "type \"kept text\"\nkey ctrl+o\ntype \"" + (dir / "docs").string() +
                         "/\"\nkey enter\n"
                         // The entry picked from the list puts its name into the name field.
                         "click dialog:1120\nkey end\ndump " +
                         p("listed.json") + "\nawait " + p("go") + "\nclick dialog:1\ndump " +
                         p("box.json") + "\nanswer ok\ndump " + p("back.json") +
                         "\nkey escape\nidle\ndump " + p("after.json") + "\ndump doc " +
                         p("doc.txt") + "\n";
    int rc = -1;
    std::string log;
    std::thread program([&] { rc = run(script, "", "", &log); });
    // The program waits (in real time) on "await" until the file is gone.
    for (int i = 0; i < 12000 && !fs::exists(dir / "listed.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool listed = fs::exists(dir / "listed.json");
    fs::remove(doomed);
    std::ofstream(dir / "go") << "";
    program.join();
    ASSERT_TRUE(listed) << log;
    ASSERT_EQ(rc, 0) << log;
    std::vector<nlohmann::json> fields;
    find(windows(dir / "listed.json")["windows"], "Edit", fields);
    bool picked = false;
    for (const auto& f : fields)
        picked = picked || (f["id"] == 1152 && f["text"] == "vanish.rtf");
    EXPECT_TRUE(picked) << "the dialog listed the file and the list put its name in the field";
    std::string box = read(dir / "box.json");
    EXPECT_NE(box.find("vanish.rtf\\nFile not found."), std::string::npos) << box.substr(0, 800);
    EXPECT_NE(read(dir / "back.json").find("\"Open\""), std::string::npos)
        << "the dialog stays up for another name";
    std::string after = read(dir / "after.json");
    EXPECT_EQ(after.find("vanish.rtf"), std::string::npos) << "no window is left for the file";
    EXPECT_NE(after.find("\"NewFile1\""), std::string::npos) << after.substr(0, 800);
    EXPECT_EQ(read(dir / "doc.txt").substr(0, 9), "kept text");
}

// A stored bar layout that names bars and sides this program does not have: those entries are
// passed over, and said so in one line, the bars stay where they belong, and the rest of the
// settings is still used.
struct BadLayout {
    const char* name;
    const char* bars; // the "Dock-Bar0" section and those after it, as JSON members
    int count;        // what the summary says
    const char* said; // what the one line names; nullptr: the layout names nothing absent
};

class BadBarLayout : public BadInputTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadBarLayout, LeavesTheBarsInTheirPlacesAndKeepsTheRestOfTheSettings) {
    const BadLayout& b = GetParam();
    fs::path store = dir / "config" / "Zemb" / "Pellorin" / "settings.json";
    fs::create_directories(store.parent_path());
    fs::path recent = dir / "recent.rtf";
    std::ofstream(recent) << "{\\rtf1\\ansi recent}";
    std::ofstream(store) << "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {"
                         << b.bars << (*b.bars ? ", " : "")
                         << "\"Dock-Summary\": {\"Bars\": " << b.count
                         << ", \"ScreenCX\": 1024, \"ScreenCY\": 768}, "
                         << "\"Recent File List\": {\"File1\": \"" << recent.string() << "\"}}}";
    std::string log;
    ASSERT_EQ(run("idle\ndump " + p("windows.json") + "\ndump menu " + p("menu.json") +
                      "\nkey ctrl+n\nidle\ndump " + p("after.json") + "\n",
                  "", "", &log),
              0)
        << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_EQ(LinesWith(log, "stored bar layout"), b.said ? 1 : 0) << log;
    if (b.said) {
        EXPECT_NE(log.find(b.said), std::string::npos) << log;
    }
    // The toolbar is docked at the top, the status bar is at the bottom of the frame.
    nlohmann::json tree = windows(dir / "windows.json");
    std::vector<nlohmann::json> frames;
    find(tree["windows"], "AfxControlBar", frames);
    bool toolbarOnTop = false;
    for (const auto& f : frames)
        for (const auto& c : f["children"])
            if (c["class"] == "ToolbarWindow32" && c["id"] == 59392)
                toolbarOnTop = f["id"] == 59419 && c["visible"] == true;
    EXPECT_TRUE(toolbarOnTop) << read(dir / "windows.json").substr(0, 1500);
    std::vector<nlohmann::json> status;
    find(tree["windows"], "msctls_statusbar32", status);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0]["visible"], true);
    EXPECT_NE(read(dir / "menu.json").find("recent.rtf"), std::string::npos)
        << "the recent-file list still comes from the settings";
    EXPECT_NE(read(dir / "after.json").find("\"NewFile2\""), std::string::npos)
        << "the program works";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BadBarLayout,
    ::testing::Values(
        BadLayout{"unknown_bar",
                  "\"Dock-Bar0\": {\"BarID\": 4242, \"DockBarID\": 59420, \"Visible\": 1}", 1,
                  "bar 4242, which this window does not have"},
        BadLayout{"unknown_side",
                  "\"Dock-Bar0\": {\"BarID\": 59392, \"DockBarID\": 1234, \"Row\": 3, "
                  "\"MRUDockID\": 777, \"Visible\": 1}",
                  1, "side 777, which is not a side of this window; side 1234, which is not a side"},
        BadLayout{"dock_bar_as_bar",
                  "\"Dock-Bar0\": {\"BarID\": 59421, \"DockBarID\": 59419, \"Visible\": 0}", 1,
                  "bar 59421, which this window does not have"},
        BadLayout{"bar_twice",
                  "\"Dock-Bar0\": {\"BarID\": 59392, \"DockBarID\": 59419}, "
                  "\"Dock-Bar1\": {\"BarID\": 59392, \"DockBarID\": 59422}",
                  2, "bar 59392 twice"},
        BadLayout{"more_bars_than_sections", "", 40, nullptr},
        BadLayout{"negative_count", "\"Dock-Bar0\": {\"BarID\": 59392, \"DockBarID\": 59422}", -5,
                  nullptr},
        // Text where numbers belong reads as no number (a value of no known kind, such as a
        // list, makes the whole file corrupt: see BadSettingsAtStartUp).
        BadLayout{"text_for_numbers",
                  "\"Dock-Bar0\": {\"BarID\": \"toolbar\", \"DockBarID\": \"left\"}, "
                  "\"Dock-Bar1\": {\"BarID\": 59392, \"DockBarID\": \"59420\", \"Row\": \"x\"}",
                  2, nullptr}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

// Megabytes of text on the clipboard: pasted whole, copied back whole, saved and read again.
TEST_F(BadInputTest, MegabytesOfTextOnTheClipboardArePastedCopiedAndSavedWhole) {
    std::string text;
    const char* words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    for (unsigned i = 0; text.size() < 2u * 1024 * 1024; ++i) {
        text += words[(i * 7 + i / 8) % 8];
        text += (i % 11 == 10) ? '\n' : ' ';
    }
    text += "end";
    std::ofstream(dir / "clip.txt", std::ios::binary) << text;
    std::string log;
    ASSERT_EQ(run("type \"<<\"\nclipboard " + p("clip.txt") +
                      "\nkey ctrl+v\ntype \">>\"\ndump doc " + p("doc.txt") +
                      "\nkey ctrl+a ctrl+c\ndump clipboard " + p("copied.txt") + "\nsave " +
                      p("big.rtf") + "\nidle\ndump " + p("saved.json") + "\n",
                  "", "", &log),
              0)
        << log;
    std::string doc = read(dir / "doc.txt");
    doc = doc.substr(0, doc.find_last_not_of('\n') + 1);
    EXPECT_EQ(doc.size(), text.size() + 4);
    EXPECT_TRUE(doc == "<<" + text + ">>") << "the pasted text differs";
    // The copy ends its lines the platform's way.
    std::string copied = read(dir / "copied.txt"), plain;
    for (size_t i = 0; i < copied.size(); ++i)
        if (!(copied[i] == '\r' && i + 1 < copied.size() && copied[i + 1] == '\n'))
            plain += copied[i];
    EXPECT_TRUE(plain == "<<" + text + ">>")
        << "the copied text differs, " << plain.size() << " bytes";
    EXPECT_NE(read(dir / "saved.json").find("\"big.rtf\""), std::string::npos)
        << "the document took the saved name";
    std::string reread;
    ASSERT_EQ(
        run("idle\ndump doc " + p("reread.txt") + "\n", "'" + p("big.rtf") + "'", "", &reread), 0)
        << reread;
    std::string again = read(dir / "reread.txt");
    again = again.substr(0, again.find_last_not_of('\n') + 1);
    EXPECT_TRUE(again == "<<" + text + ">>")
        << "the saved text differs, " << again.size() << " bytes";
}

} // namespace
