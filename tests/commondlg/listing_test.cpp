// The file dialogs' model without windows: filters, pattern matching, display names, the order
// of a folder's entries, paths and the meaning of a typed name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/fw/filedialog_listing.h"
#include "platform/win/commdlg.h"
#include "temp_folder.h"

using namespace pl::fw::filedlg;

namespace {

// Reduces the entries to their shown names, so a whole folder can be compared in one expectation
// and a failure prints the full list.
std::vector<std::string> Shown(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        out.push_back(e.shown);
    return out;
}

// Two bad bytes with a valid "-" between them, so the shown name must hold two separate
// replacement characters.
const std::string kBadName = std::string("caf\xE9-\xFF.rtf"); // Latin-1 bytes, not UTF-8

} // namespace

TEST(FileFilter, ReadsNamesAndPatternsUpToTheDoubleBar) {
    // Names and patterns alternate between bars. Patterns split at ";", lose the blank after it
    // and keep their case. "||" ends the list, so "ignored" and "*.x" give no fourth filter.
    auto f = ParseFilter(
        "Document Files (*.rtf)|*.rtf|Text|*.txt; *.TEXT|All Files (*.*)|*.*||ignored|*.x");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].name, "Document Files (*.rtf)");
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.rtf"});
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.txt", "*.TEXT"}));
    EXPECT_EQ(f[2].name, "All Files (*.*)");
    EXPECT_EQ(f[2].patterns, std::vector<std::string>{"*.*"});
}

TEST(FileFilter, ALastNameWithoutPatternMatchesEverythingAndEmptyGivesNone) {
    // A name with no bar after it has no pattern and gets "*.*". An empty text, or one that starts
    // with the end mark, gives no filters at all.
    auto f = ParseFilter("Everything");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.*"});
    EXPECT_TRUE(ParseFilter("").empty());
    EXPECT_TRUE(ParseFilter("||").empty());
    // The form the record keeps: zero-separated.
    std::string zeros("A\0*.a\0B\0*.b\0\0", 14);
    // The length is given because a plain C string would stop at the first zero. Of the 14 bytes
    // 13 are written out and the last is the literal's own terminator. Two zeros in a row end the
    // list as "||" does.
    auto z = ParseFilter(zeros, '\0');
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].patterns, std::vector<std::string>{"*.b"});
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*" takes any run of characters, even none, so ".rtf" matches "*.rtf". "?" needs exactly
    // one, so "ac" fails "a?c". The pattern must reach the end of the name: "xxaxxbx" fails "*a*b"
    // because of its last x. "*.*" also takes README, which has no dot, and an empty pattern takes
    // nothing but an empty name.
    const Case cases[] = {
        {"*.rtf", "a.rtf", true},
        {"*.rtf", "A.RTF", true},
        {"*.rtf", "a.rtf.bak", false},
        {"*.rtf", "rtf", false},
        {"*.rtf", ".rtf", true},
        {"*.*", "README", true},
        {"*", "x.y.z", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b", "xxaxxb", true},
        {"*a*b", "xxaxxbx", false},
        {"note*", "Notes.rtf", true},
        {"*.rtf", "caf\xE9.rtf", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(FileNames, BadBytesShowAsReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        std::string raw, shown;
    };
    // Each byte that is not part of a valid sequence gives one U+FFFD of its own. The surrogate ED
    // A0 80 therefore shows three and the cut-off E2 82 two, not one per broken sequence.
    const Case cases[] = {
        {"plain.rtf", "plain.rtf"},
        {"gr\xC3\xBC\xC3\x9F.rtf", "gr\xC3\xBC\xC3\x9F.rtf"}, // valid UTF-8 stays
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},             // four bytes
        {"caf\xE9", "caf" + R},                               // a Latin-1 byte
        {"\xC0\xAF", R + R},                                  // overlong
        {"\xED\xA0\x80", R + R + R},                          // a surrogate
        {"\xE2\x82", R + R},                                  // cut short
        {"\xF4\x90\x80\x80", R + R + R + R},                  // above U+10FFFF
        {"a\x80z", "a" + R + "z"},                            // a lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayName(c.raw), c.shown) << c.raw;
        // Whatever comes in, the result is valid UTF-8 and can go to a control.
        EXPECT_TRUE(IsValidUtf8(DisplayName(c.raw)));
        // A name is left unchanged exactly when it was valid: "plain.rtf" is equal and valid,
        // "caf\xE9" is neither.
        EXPECT_EQ(IsValidUtf8(c.raw), c.raw == c.shown);
    }
}

class FolderListing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        // Mixed case on purpose: a plain byte order would put README before beta.RTF.
        for (const char* f :
             {"zeta.rtf", "Alpha.rtf", "beta.RTF", "notes.txt", "README", ".hidden.rtf"})
            ASSERT_TRUE(tmp.file(f));
        // "a.rtf" is a folder that looks like a document, and ".git" a hidden one.
        for (const char* d : {"sub", "Docs", ".git", "a.rtf"})
            ASSERT_TRUE(tmp.folder(d));
        ASSERT_TRUE(tmp.file(kBadName));
        // Links are judged by their target: this one is listed as a folder. The next points at
        // nothing and is listed as a file. symlink() does not need its target to exist.
        ASSERT_EQ(symlink((tmp / "Docs").c_str(), (tmp / "link-to-docs").c_str()), 0);
        ASSERT_EQ(symlink((tmp / "gone").c_str(), (tmp / "dangling.rtf").c_str()), 0);
    }
    TempFolder tmp;
};

TEST_F(FolderListing, FoldersFirstThenMatchingFilesEachInCaseInsensitiveOrder) {
    std::vector<Entry> entries;
    std::string error;
    ASSERT_TRUE(ReadFolder(tmp.path(), {"*.rtf"}, entries, error)) << error;
    // The pattern applies to files only: "sub" and "Docs" stay, notes.txt and README go. Names
    // that start with a dot are left out whether file or folder.
    const std::vector<std::string> expected = {
        "[..]",         "[a.rtf]",   "[Docs]",   "[link-to-docs]",
        "[sub]",        "Alpha.rtf", "beta.RTF", "caf\xEF\xBF\xBD-\xEF\xBF\xBD.rtf",
        "dangling.rtf", "zeta.rtf"};
    EXPECT_EQ(Shown(entries), expected);
    EXPECT_EQ(entries[0].kind, Entry::Kind::Parent);
    EXPECT_EQ(entries[1].kind, Entry::Kind::Folder);
    // Five folder entries with the parent, 0 to 4, so the first file is number 5.
    EXPECT_EQ(entries[5].kind, Entry::Kind::File);
    // The shown name is for the eye; the entry keeps the bytes on disk.
    EXPECT_EQ(entries[7].raw, kBadName);
    // Opening through raw works; the shown name would give a path that does not exist.
    EXPECT_EQ(ReadAll(tmp / entries[7].raw), "x");
}

TEST_F(FolderListing, AllFilesListsEveryFileButHiddenOnes) {
    std::vector<Entry> entries;
    std::string error;
    ASSERT_TRUE(ReadFolder(tmp.path(), {"*.*"}, entries, error)) << error;
    std::vector<std::string> files;
    for (const Entry& e : entries)
        if (e.kind == Entry::Kind::File) files.push_back(e.raw);
    // Compared by raw, so the bad name appears with its bytes. README is here because "*.*" does
    // not ask for a dot.
    EXPECT_EQ(files, (std::vector<std::string>{"Alpha.rtf", "beta.RTF", kBadName, "dangling.rtf",
                                               "notes.txt", "README", "zeta.rtf"}));
}

TEST_F(FolderListing, TheRootHasNoParentEntry) {
    std::vector<Entry> entries;
    std::string error;
    // "/" is its own parent, so a "[..]" there would lead nowhere.
    ASSERT_TRUE(ReadFolder("/", {"*.*"}, entries, error)) << error;
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries[0].kind, Entry::Kind::Parent);
}

TEST_F(FolderListing, AFolderThatCannotBeReadSaysSo) {
    std::vector<Entry> entries{Entry{}};
    std::string error;
    EXPECT_FALSE(ReadFolder(tmp / "missing", {"*.*"}, entries, error));
    // Searched for from the last part of the path, because the temporary folder before it has a
    // different name on each run.
    EXPECT_NE(error.find("missing\nThis folder cannot be opened"), std::string::npos) << error;
    if (geteuid() != 0) { // root reads every folder
        ASSERT_EQ(chmod((tmp / "sub").c_str(), 0), 0);
        // Emptied so that the text checked next can only come from the second call.
        error.clear();
        EXPECT_FALSE(ReadFolder(tmp / "sub", {"*.*"}, entries, error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
}

TEST(FilePaths, FoldersAreNormalisedAndNamesSplit) {
    struct Case {
        const char* in;
        const char* normal;
        const char* parent;
    };
    // Worked out from the text alone: "/a/./b/../c" drops the ".", then "b" with its "..", and
    // gives "/a/c". ".." at the root stays at the root. The parent is that of the normalised path,
    // so "/a/b/" gives "/a" and not "/a/b".
    const Case cases[] = {
        {"/", "/", "/"},          {"/a/b/", "/a/b", "/a"}, {"/a/./b/../c", "/a/c", "/a"},
        {"//a//b", "/a/b", "/a"}, {"/..", "/", "/"},       {"/a/..", "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalFolder(c.in), c.normal) << c.in;
        EXPECT_EQ(ParentFolder(c.in), c.parent) << c.in;
    }
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    // An absolute second part replaces the folder instead of being added to it.
    EXPECT_EQ(JoinPath("/a", "/c"), "/c");
    EXPECT_EQ(FileNamePart("/x/y/notes.rtf"), "notes.rtf");
    EXPECT_EQ(ExtensionPart("/x/y/notes.rtf"), "rtf");
    // Only a dot in the last part counts, so the one in "y.d" does not. A leading dot, as in
    // ".bashrc", starts a name and not an extension, and of several dots the last one decides.
    EXPECT_EQ(ExtensionPart("/x/y.d/notes"), "");
    EXPECT_EQ(ExtensionPart("/x/.bashrc"), "");
    EXPECT_EQ(ExtensionPart("/x/a.tar.gz"), "gz");
}

TEST(FilePaths, TildeMeansTheHomeFolder) {
    // The pointer tells an unset HOME from an empty one for the clean-up at the end. The value is
    // copied because setenv may invalidate it.
    const char* old = std::getenv("HOME");
    std::string saved = old ? old : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ExpandHome("~"), "/home/someone");
    EXPECT_EQ(ExpandHome("~/docs/a.rtf"), "/home/someone/docs/a.rtf");
    // A tilde counts at the start only, alone or before a slash. "~no-such-user-here/x" comes back
    // as typed.
    EXPECT_EQ(ExpandHome("a~b"), "a~b");
    EXPECT_EQ(ExpandHome("~no-such-user-here/x"), "~no-such-user-here/x");
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

// Resolves typed names against FolderListing's folder, with "rtf" as the default extension. open()
// and save() differ in the first option and in the default flags; a test passes its own flags to
// lift a rule.
class TypedNames : public FolderListing {
protected:
    Resolution open(const std::string& typed, DWORD flags = OFN_FILEMUSTEXIST) {
        return ResolveTypedName(tmp.path(), typed, ResolveOptions{true, "rtf", flags});
    }
    Resolution save(const std::string& typed, DWORD flags = OFN_OVERWRITEPROMPT) {
        return ResolveTypedName(tmp.path(), typed, ResolveOptions{false, "rtf", flags});
    }
    using A = Resolution::Action;
};

TEST_F(TypedNames, FoldersAreEnteredWhetherRelativeAbsoluteOrUp) {
    struct Case {
        std::string typed, folder;
    };
    // A folder wins over the look of its name: "a.rtf" is entered and not chosen. Blanks around
    // the name are dropped, and the path comes back normalised, without a trailing slash.
    const Case cases[] = {
        {"sub", tmp / "sub"},           {"sub/", tmp / "sub"},
        {"./Docs/../sub", tmp / "sub"}, {"..", ParentFolder(tmp.path())},
        {tmp / "Docs", tmp / "Docs"},   {"a.rtf", tmp / "a.rtf"},
        {"  sub  ", tmp / "sub"},
    };
    for (const Case& c : cases) {
        Resolution r = open(c.typed);
        EXPECT_EQ(r.action, A::Navigate) << c.typed;
        EXPECT_EQ(r.path, c.folder) << c.typed;
    }
    // Nothing left after trimming means nothing to do, which is not a refusal.
    EXPECT_EQ(open("").action, A::Nothing);
    EXPECT_EQ(open("   ").action, A::Nothing);
}

TEST_F(TypedNames, OpenChoosesAnExistingFileAndTriesTheDefaultExtension) {
    Resolution r = open("zeta.rtf");
    EXPECT_EQ(r.action, A::Choose);
    EXPECT_EQ(r.path, tmp / "zeta.rtf");
    EXPECT_TRUE(r.exists);
    // "zeta" is not on disk, so "zeta.rtf" is tried and found.
    r = open("zeta");
    EXPECT_EQ(r.action, A::Choose);
    EXPECT_EQ(r.path, tmp / "zeta.rtf");
    // A name that exists as typed is taken as typed.
    r = open("README");
    EXPECT_EQ(r.path, tmp / "README");
    // Typed with the real bytes, the name is found; no detour through its shown form takes place.
    r = open(kBadName);
    EXPECT_EQ(r.action, A::Choose);
    EXPECT_EQ(r.path, tmp / kBadName);
}

TEST_F(TypedNames, OpenRefusesAMissingFileOnlyWhenItMustExist) {
    Resolution r = open("nothing.rtf");
    EXPECT_EQ(r.action, A::Refuse);
    EXPECT_EQ(r.message, "nothing.rtf\nFile not found.\nCheck the file name and try again.");
    // Without OFN_FILEMUSTEXIST the missing name is chosen, and "exists" tells the caller that it
    // is new.
    r = open("nothing.rtf", 0);
    EXPECT_EQ(r.action, A::Choose);
    EXPECT_FALSE(r.exists);
    // A missing folder on the way gets a message of its own, so the user knows which part of the
    // name to correct.
    r = open("no/such/folder.rtf");
    EXPECT_EQ(r.action, A::Refuse);
    EXPECT_EQ(r.message, "no/such/folder.rtf\nPath does not exist.\nCheck the path and try again.");
    // The trailing slash asks for a folder, and there is none by that name.
    r = open("missing-folder/");
    EXPECT_EQ(r.action, A::Refuse);
}

TEST_F(TypedNames, SaveAddsTheDefaultExtensionToANameWithoutOne) {
    struct Case {
        std::string typed, path;
        bool exists;
    };
    // "v1.2" stays, since "2" counts as its extension. ".profile" has none, as its dot is the
    // first character, and becomes ".profile.rtf". An existing file is still chosen: "zeta"
    // reports exists as true, and asking about it is left to the caller.
    const Case cases[] = {
        {"letter", tmp / "letter.rtf", false},     {"letter.rtf", tmp / "letter.rtf", false},
        {"letter.txt", tmp / "letter.txt", false}, {"zeta", tmp / "zeta.rtf", true},
        {"sub/deep", tmp / "sub/deep.rtf", false}, {"v1.2", tmp / "v1.2", false},
        {".profile", tmp / ".profile.rtf", false},
    };
    for (const Case& c : cases) {
        Resolution r = save(c.typed);
        EXPECT_EQ(r.action, A::Choose) << c.typed;
        EXPECT_EQ(r.path, c.path) << c.typed;
        EXPECT_EQ(r.exists, c.exists) << c.typed;
    }
    // With no default extension the name stays as typed.
    Resolution none = ResolveTypedName(tmp.path(), "letter", ResolveOptions{false, "", 0});
    EXPECT_EQ(none.path, tmp / "letter");
}

TEST_F(TypedNames, WildcardsListByThePattern) {
    // A wildcard in the last part lists instead of choosing. What stands before the last slash is
    // the folder to list, so "sub/n*" moves to "sub"; without a slash it is the current one.
    Resolution r = open("*.txt");
    EXPECT_EQ(r.action, A::Filter);
    EXPECT_EQ(r.path, tmp.path());
    EXPECT_EQ(r.pattern, "*.txt");
    r = open("sub/n*");
    EXPECT_EQ(r.action, A::Filter);
    EXPECT_EQ(r.path, tmp / "sub");
    // The folder is checked before the pattern is used, so a missing one is refused.
    EXPECT_EQ(open("nope/*.rtf").action, A::Refuse);
}

TEST(FileMessages, NameTheFileAsTyped) {
    // The messages take the bare name as it was typed; bytes that are not UTF-8 show as U+FFFD
    // here too.
    EXPECT_EQ(ReplacePromptMessage("a.rtf"), "a.rtf already exists.\nDo you want to replace it?");
    EXPECT_EQ(FileNotFoundMessage("b\xFF"),
              "b\xEF\xBF\xBD\nFile not found.\nCheck the file name and try again.");
}
