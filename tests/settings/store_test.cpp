// The settings store: where it lives, typed values kept across a restart, names without case,
// batching, and what a missing, bad or unwritable file does (defaults, one line, .bad, go on).
#include <nlohmann/json.hpp>

#include "tests/settings/settings_fixture.h"

using pl::res::SettingsStore;
using pl::res::SettingValue;

namespace {

// Each value is cut to its low eight bits, so arguments are meant to lie in 0 to 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Counts newlines, so a warning is one line only if it ends in a line break; text without one
// counts as 0.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(SettingsTest, TheUserStoreLivesUnderTheConfigFolderOfKeyAndApplication) {
    EXPECT_EQ(pl::res::UserSettingsPath("Zemb", "Pellorin"), file());
    // A name cannot climb out of the configuration folder.
    EXPECT_EQ(pl::res::UserSettingsPath("../x", "a/b"), root / ".._x" / "a_b" / "settings.json");
    // A name of dots only gets an underscore in front, while a slash inside a name becomes one:
    // ../x turns into .._x.
    EXPECT_EQ(pl::res::UserSettingsPath("..", "."), root / "_.." / "_." / "settings.json");
}

TEST_F(SettingsTest, WithoutAnAbsoluteConfigHomeTheStoreIsUnderHome) {
    const char* oldHome = std::getenv("HOME");
    // A copy is kept because the pointer from getenv may not survive the setenv below.
    std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", root.c_str(), 1);
    // An empty or relative value is ignored as if unset, so the path falls back to .config under
    // HOME.
    for (const char* xdg : {"", "relative/path"}) {
        ::setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(pl::res::UserSettingsPath("Zemb", "Pellorin"),
                  root / ".config" / "Zemb" / "Pellorin" / "settings.json")
            << "XDG_CONFIG_HOME=" << xdg;
    }
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(pl::res::UserSettingsPath("Zemb", "Pellorin"),
              root / ".config" / "Zemb" / "Pellorin" / "settings.json");
    // TearDown restores only XDG_CONFIG_HOME, so HOME has to be put back here.
    if (oldHome)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(SettingsTest, AMissingStoreGivesNothingSilentlyAndMakesNoFile) {
    testing::internal::CaptureStderr();
    {
        SettingsStore store(file());
        EXPECT_EQ(store.find("Recent File List", "File1"), nullptr);
        EXPECT_FALSE(store.getNumber("Dock-Summary", "Bars"));
        EXPECT_TRUE(store.sectionNames().empty());
        // Failed lookups must not count as changes, or the store would write a file when it goes.
        EXPECT_FALSE(store.dirty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(folder())) << "reading must not create anything";
}

TEST_F(SettingsTest, TypedValuesComeBackAfterARestart) {
    const std::string notUtf8 = "/home/u/caf\xE9.rtf"; // a Latin-1 file name
    {
        SettingsStore store(file());
        store.setString("Recent File List", "File1", "/home/u/\xC3\xA9t\xC3\xA9.rtf");
        store.setString("Recent File List", "File2", notUtf8);
        store.setString("Recent File List", "Empty", "");
        store.setNumber("Dock-Summary", "Bars", 3);
        // Numbers are 32 bits without sign: -5 is kept as 4294967291 and compares equal after the
        // restart.
        store.setNumber("Dock-Summary", "Minus", static_cast<uint32_t>(-5));
        store.setNumber("Dock-Summary", "Max", 0xFFFFFFFFu);
        store.setBinary("Dock-Bar0", "Blob", Bytes({0, 1, 0xFE, 0xFF}));
        // Empty text and empty binary are values in their own right and must not read back as
        // missing.
        store.setBinary("Dock-Bar0", "Nothing", {});
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    // A store of its own reads the file, so nothing can come from the first one's memory.
    SettingsStore again(file());
    EXPECT_EQ(again.getString("Recent File List", "File1"), "/home/u/\xC3\xA9t\xC3\xA9.rtf");
    EXPECT_EQ(again.getString("Recent File List", "File2"), notUtf8);
    EXPECT_EQ(again.getString("Recent File List", "Empty"), "");
    EXPECT_EQ(again.getNumber("Dock-Summary", "Bars"), 3u);
    EXPECT_EQ(again.getNumber("Dock-Summary", "Minus"), static_cast<uint32_t>(-5));
    EXPECT_EQ(again.getNumber("Dock-Summary", "Max"), 0xFFFFFFFFu);
    EXPECT_EQ(again.getBinary("Dock-Bar0", "Blob"), Bytes({0, 1, 0xFE, 0xFF}));
    EXPECT_EQ(again.getBinary("Dock-Bar0", "Nothing"), std::vector<uint8_t>{});
    // A value is only what it was written as.
    EXPECT_FALSE(again.getNumber("Recent File List", "File1"));
    EXPECT_FALSE(again.getString("Dock-Summary", "Bars"));
    EXPECT_FALSE(again.getBinary("Dock-Summary", "Bars"));
}

TEST_F(SettingsTest, TheFileIsReadableJsonOfSectionsAndTypedValues) {
    {
        SettingsStore store(file());
        store.setString("Recent File List", "File1", "/a.rtf");
        store.setNumber("Dock-Summary", "Bars", 2);
        // The bytes 0x66 0x6F become Zm8= in base64, the = filling up the missing third byte.
        store.setBinary("Dock-Bar0", "Blob", Bytes({'f', 'o'}));
        ASSERT_TRUE(store.flush());
    }
    nlohmann::json doc = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(doc["format"], "Pellorin settings");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["sections"]["Recent File List"]["File1"], "/a.rtf");
    EXPECT_EQ(doc["sections"]["Dock-Summary"]["Bars"], 2);
    EXPECT_EQ(doc["sections"]["Dock-Bar0"]["Blob"]["base64"], "Zm8=");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.json"})
        << "no temporary file is left";
}

TEST_F(SettingsTest, AHandWrittenFileMayGiveBinaryInHex) {
    writeFile(file(), R"({"format": "Pellorin settings", "version": 1,
                         "sections": {"S": {"B": {"hex": "00 7f FF"}, "N": -1}}})");
    // The hex form takes spaces and both letter cases, and -1 is read as the 32-bit value
    // 4294967295.
    SettingsStore store(file());
    EXPECT_EQ(store.getBinary("S", "B"), Bytes({0, 0x7F, 0xFF}));
    EXPECT_EQ(store.getNumber("S", "N"), 0xFFFFFFFFu);
}

TEST_F(SettingsTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    SettingsStore store(file());
    store.setString("Recent File List", "File1", "/a");
    EXPECT_EQ(store.getString("RECENT FILE LIST", "file1"), "/a");
    // Finds the section and key made above, so the value changes but neither name does.
    store.setString("recent file list", "FILE1", "/b");
    EXPECT_EQ(store.sectionNames(), std::vector<std::string>{"Recent File List"});
    EXPECT_EQ(store.keyNames("Recent File List"), std::vector<std::string>{"File1"});
    EXPECT_EQ(store.getString("Recent File List", "File1"), "/b");
}

TEST_F(SettingsTest, OnlyARealChangeMakesTheStoreDirty) {
    SettingsStore store(file());
    store.setNumber("S", "N", 7);
    // The flush resets the dirty mark, so each check below sees only the calls after it.
    ASSERT_TRUE(store.flush());
    store.setNumber("S", "N", 7);
    EXPECT_FALSE(store.dirty()) << "the same value again";
    EXPECT_FALSE(store.removeKey("S", "missing"));
    EXPECT_FALSE(store.removeSection("missing"));
    EXPECT_FALSE(store.dirty());
    // The text "7" replaces the number 7, since kinds are compared as well as contents.
    store.setString("S", "N", "7");
    EXPECT_TRUE(store.dirty()) << "a value of another kind is a change";
}

TEST_F(SettingsTest, RemovingKeysAndSectionsIsKept) {
    {
        SettingsStore store(file());
        store.setNumber("A", "x", 1);
        store.setNumber("A", "y", 2);
        store.setNumber("B", "z", 3);
        ASSERT_TRUE(store.flush());
        // The values are already on disk here, so the removals must reach the file too.
        EXPECT_TRUE(store.removeKey("A", "x"));
        // b matches the section B, as names compare without case.
        EXPECT_TRUE(store.removeSection("b"));
        ASSERT_TRUE(store.flush());
    }
    SettingsStore again(file());
    EXPECT_FALSE(again.getNumber("A", "x"));
    EXPECT_EQ(again.getNumber("A", "y"), 2u);
    EXPECT_EQ(again.sectionNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(again.removeKey("A", "y"));
    EXPECT_TRUE(again.sectionNames().empty()) << "a section without keys goes";
}

TEST_F(SettingsTest, ChangesWaitForTheFlushAndTheStoreFlushesWhenItGoes) {
    {
        SettingsStore store(file());
        store.setNumber("S", "N", 1);
        EXPECT_FALSE(std::filesystem::exists(file())) << "written in a batch, not at every change";
        ASSERT_TRUE(store.flush());
        std::string first = readFile(file());
        // Made after the flush, these two wait in memory until the closing brace destroys the
        // store and writes them.
        store.setNumber("S", "N", 2);
        store.setNumber("S", "M", 3);
        EXPECT_EQ(readFile(file()), first);
    }
    SettingsStore again(file());
    EXPECT_EQ(again.getNumber("S", "N"), 2u);
    EXPECT_EQ(again.getNumber("S", "M"), 3u);
}

TEST_F(SettingsTest, AMemoryStoreNeverTouchesTheDisk) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    store.setString("S", "K", "v");
    // There is no file, yet a flush succeeds and clears the dirty mark.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getString("S", "K"), "v");
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST_F(SettingsTest, SharedStoresAreOnePerFileAndAreReadAgainAfterARelease) {
    auto a = pl::res::UserSettings("Zemb", "Pellorin");
    auto b = pl::res::UserSettings("Zemb", "Pellorin");
    auto other = pl::res::UserSettings("Zemb", "Other");
    // Compares pointers: the same key and application give the one shared store.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(a->file(), file());
    // The change is left unflushed so that only the release can write it.
    a->setNumber("S", "N", 42);
    pl::res::ReleaseUserSettings();
    EXPECT_TRUE(std::filesystem::exists(file())) << "a release writes what is pending";
    auto c = pl::res::UserSettings("Zemb", "Pellorin");
    // a is still held by this test, so its address cannot be reused and unequal pointers prove a
    // new store.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->getNumber("S", "N"), 42u);
}

// ---- bad files
// -----------------------------------------------------------------------------------

struct BadCase {
    const char* name;
    // The full content of settings.json; compared later with the .bad file.
    const char* text;
    const char* reason; // a word the warning must carry
};

// Joins the private settings folder with a BadCase parameter, so each row of kBadCases runs as a
// test in a fresh folder.
class BadSettingsFile : public SettingsTest, public testing::WithParamInterface<BadCase> {};

// A bad file is moved, not copied, to settings.json.bad at loading. That leaves its name free, so
// the next flush can write a good file without touching the bad one.
TEST_P(BadSettingsFile, GivesDefaultsOneLineAndIsKeptAsBad) {
    const BadCase& c = GetParam();
    writeFile(file(), c.text);
    testing::internal::CaptureStderr();
    SettingsStore store(file());
    // Loading happens no later than this first lookup, which is why the capture starts before the
    // store is made.
    EXPECT_EQ(store.find("Recent File List", "File1"), nullptr);
    EXPECT_TRUE(store.sectionNames().empty());
    std::string err = testing::internal::GetCapturedStderr();
    // The one line must carry three things: the path, the reason and the place where the file was
    // put.
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(file().string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find(badFile().string()), std::string::npos) << err;
    EXPECT_EQ(readFile(badFile()), c.text) << "the bad file is kept byte for byte";
    EXPECT_FALSE(std::filesystem::exists(file()));
    // The program goes on: the next change writes a good file beside the bad one.
    store.setString("Recent File List", "File1", "/x.rtf");
    ASSERT_TRUE(store.flush());
    SettingsStore again(file());
    EXPECT_EQ(again.getString("Recent File List", "File1"), "/x.rtf");
    EXPECT_EQ(readFile(badFile()), c.text);
}

// Rows go from text that is no JSON, through a wrong format name or version, to single values that
// cannot be kept. The two number rows lie one step outside what fits: 4294967296 is one above the
// largest unsigned 32-bit value and -2147483649 one below the smallest signed one. Each reason is
// a fragment searched for in the warning, so changing a message means changing its row.
const BadCase kBadCases[] = {
    {"NotJson", "{\"format\": \"Pellorin settings\", ", "corrupt"},
    {"Empty", "", "corrupt"},
    {"Binary", "\x89PNG\r\n\x1a\n", "corrupt"},
    {"TopArray", "[1, 2, 3]", "not a settings file"},
    {"NoFormat", "{\"version\": 1, \"sections\": {}}", "not a Pellorin settings file"},
    {"OtherFormat", "{\"format\": \"Other\", \"version\": 1, \"sections\": {}}",
     "not a Pellorin settings file"},
    {"FutureVersion", "{\"format\": \"Pellorin settings\", \"version\": 2, \"sections\": {}}",
     "newer version"},
    {"VersionAsText", "{\"format\": \"Pellorin settings\", \"version\": \"1\"}", "no version"},
    {"VersionZero", "{\"format\": \"Pellorin settings\", \"version\": 0}",
     "version number is not valid"},
    {"SectionsArray", "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": []}",
     "\"sections\""},
    {"SectionNotObject",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": 5}}",
     "section \"S\""},
    {"ValueFloat",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": 1.5}}}",
     "\"K\""},
    {"ValueNull",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": null}}}",
     "no known kind"},
    {"ValueTooBig",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": "
     "4294967296}}}",
     "32 bits"},
    {"ValueTooSmall",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": "
     "-2147483649}}}",
     "32 bits"},
    {"BadBase64",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": "
     "{\"base64\": \"@@\"}}}}",
     "base64"},
    {"UnknownObject",
     "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"K\": {\"x\": "
     "\"1\"}}}}",
     "no known kind"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadSettingsFile, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                             // Names become part of the test name, so gtest needs them unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(SettingsTest, AStoreThatIsNotAFileIsSetAsideToo) {
    std::filesystem::create_directories(file()); // settings.json is a folder
    testing::internal::CaptureStderr();
    SettingsStore store(file());
    EXPECT_FALSE(store.getNumber("S", "N"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    // The folder itself was renamed to settings.json.bad, which frees the name for the file that
    // the flush writes.
    EXPECT_TRUE(std::filesystem::is_directory(badFile()));
    store.setNumber("S", "N", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsTest, AnUnwritableStoreIsToldOnceAndTheValuesStayInMemory) {
    // A file where the store's folder should be: no folder can be made, whoever runs the test.
    writeFile(root / "Zemb", "in the way");
    testing::internal::CaptureStderr();
    SettingsStore store(file());
    store.setNumber("S", "N", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush()) << "no change since: no new attempt";
    // A new change allows another attempt, which fails as well, but the warning is not repeated:
    // three flushes give one line.
    store.setNumber("S", "N", 2);
    EXPECT_FALSE(store.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(file().string()), std::string::npos) << err;
    EXPECT_EQ(store.getNumber("S", "N"), 2u);
    // Still dirty, since the value 2 never reached the disk.
    EXPECT_TRUE(store.dirty());
    // The file in the way must be left as it was.
    EXPECT_EQ(readFile(root / "Zemb"), "in the way");
}

TEST_F(SettingsTest, AFailedRenameLeavesWhatWasThereAndNoTemporaryFile) {
    SettingsStore store(file());
    // Without this read the store would meet the folder made below at loading and set it aside as
    // bad, and the rename would succeed.
    EXPECT_FALSE(store.getNumber("S", "N")); // read now: there is no file yet
    // Something that cannot be replaced by a file appears where the store would go.
    std::filesystem::create_directories(file() / "keep");
    testing::internal::CaptureStderr();
    store.setNumber("S", "N", 1);
    // settings.json is a folder here, so the temporary file cannot be renamed onto it and the
    // flush fails.
    EXPECT_FALSE(store.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    // The failed flush must leave the folder and its content alone.
    EXPECT_TRUE(std::filesystem::is_directory(file() / "keep"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.json"})
        << "the temporary file is removed";
}
