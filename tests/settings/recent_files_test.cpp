// The recent-file list: order, no duplicates, its size; kept as File1..File4 in "Recent File
// List" across a restart; and the File menu it fills in place of the greyed "Recent File".
#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/winapp.h"
#include "platform/win/runtime.h"
#include "tests/settings/settings_fixture.h"

namespace {

// An application whose documents never open, and that remembers what it was asked to open.
class CRecordingApp : public CWinApp {
public:
    // The name, with the key "Zemb" set in start(), leads to the folder that
    // SettingsTest::folder() names.
    CRecordingApp() : CWinApp("Pellorin") {}
    // Returning null tells the caller that the open failed, which is what makes the chosen entry
    // leave the list.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override {
        opened.push_back(lpszFileName);
        return nullptr;
    }
    std::vector<std::string> opened;
};

// Runs the application on a headless platform with a list of four files and a pop-up menu of its
// own. Tests change the list, run updateMenu() as a frame would, and compare items() or names()
// with what is expected.
class RecentFilesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The platform comes up before the application and, in TearDown, goes down after it.
        pl::InitPlatform(&backend);
        start();
    }
    void TearDown() override {
        app.reset();
        pl::ShutdownPlatform();
        SettingsTest::TearDown();
    }
    void start() {
        app = std::make_unique<CRecordingApp>();
        // The key comes before the list is loaded, so that the list is read from the file's store
        // and not from a memory one.
        app->SetRegistryKey("Zemb");
        app->LoadStdProfileSettings(4);
    }
    void restart() {
        app.reset();
        // Forces start() to load the list from disk instead of finding the shared store still
        // open.
        pl::res::ReleaseUserSettings();
        start();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < app->m_pRecentFileList->GetCount(); ++i)
            out.push_back((*app->m_pRecentFileList)[i].str());
        return out;
    }

    // The File menu of the program: the recent files' place is the entry "Recent File".
    void makeFileMenu() {
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
        // This identifier marks the place where the list puts its files; the grey text stays while
        // there are none.
        menu.AppendMenu(MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    }
    // The frame's update pass over a pop-up menu: every entry asks its handler, and the pass
    // follows entries that a handler added or removed.
    void updateMenu() {
        CCmdUI state;
        state.m_pMenu = &menu;
        state.m_nIndexMax = menu.GetMenuItemCount();
        for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
            state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
            // Separators report 0 and submenus -1; neither has a command to update.
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
            state.DoUpdate(app.get(), FALSE);
            // A handler may remove entries, so the bound is lowered to what is left: going from
            // two files to none takes this menu from five entries to four. The bound is never
            // raised here; a handler that adds entries has to do that itself.
            state.m_nIndexMax = std::min(state.m_nIndexMax, menu.GetMenuItemCount());
        }
    }
    // One menu entry as the tests compare it; the defaulted == lets whole vectors be compared.
    struct Item {
        std::string text;
        UINT id;
        bool grayed;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items() const {
        std::vector<Item> out;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            char text[256] = {};
            menu.GetMenuString(i, text, sizeof text, MF_BYPOSITION);
            UINT state = menu.GetMenuState(i, MF_BYPOSITION);
            out.push_back(
                Item{text, menu.GetMenuItemID(static_cast<int>(i)), (state & MF_GRAYED) != 0});
        }
        return out;
    }

    // Declared before the application so that it outlives it, as members are destroyed in reverse
    // order.
    pl::HeadlessBackend backend{SIZE{320, 240}};
    std::unique_ptr<CRecordingApp> app;
    CMenu menu;
};

} // namespace

TEST_F(RecentFilesTest, MostRecentFirstNoDuplicatesAtMostFour) {
    ASSERT_TRUE(app->m_pRecentFileList);
    // The size is the limit of four, whatever the number of files now held, which is GetCount().
    EXPECT_EQ(app->m_pRecentFileList->GetSize(), 4);
    struct Step {
        const char* add;
        std::vector<std::string> after;
    };
    // Each row starts from the list the row before left, so their order matters.
    const Step steps[] = {
        {"/d/a.rtf", {"/d/a.rtf"}},
        {"/d/b.rtf", {"/d/b.rtf", "/d/a.rtf"}},
        {"/d/a.rtf", {"/d/a.rtf", "/d/b.rtf"}}, // again: moves up, not twice
        {"/d/c.rtf", {"/d/c.rtf", "/d/a.rtf", "/d/b.rtf"}},
        {"/d/e.rtf", {"/d/e.rtf", "/d/c.rtf", "/d/a.rtf", "/d/b.rtf"}},
        {"/d/f.rtf", {"/d/f.rtf", "/d/e.rtf", "/d/c.rtf", "/d/a.rtf"}},      // the oldest drops out
        {"/d/x/../a.rtf", {"/d/a.rtf", "/d/f.rtf", "/d/e.rtf", "/d/c.rtf"}}, // the same file
        {"/d/c.rtf",
         {"/d/c.rtf", "/d/a.rtf", "/d/f.rtf", "/d/e.rtf"}},     // from the bottom to the top
        {"", {"/d/c.rtf", "/d/a.rtf", "/d/f.rtf", "/d/e.rtf"}}, // nothing to add
    };
    for (const Step& s : steps) {
        app->AddToRecentFileList(s.add);
        EXPECT_EQ(names(), s.after) << "after adding " << s.add;
    }
}

TEST_F(RecentFilesTest, ARelativeNameIsKeptAsTheFullPath) {
    app->AddToRecentFileList("notes.rtf");
    ASSERT_EQ(app->m_pRecentFileList->GetCount(), 1);
    // The name is resolved against the current folder: in /w it would be kept as /w/notes.rtf.
    EXPECT_EQ(names()[0], (std::filesystem::current_path() / "notes.rtf").string());
}

TEST_F(RecentFilesTest, TheListIsKeptAcrossARestartAsFile1ToFile4) {
    for (const char* f : {"/d/1.rtf", "/d/2.rtf", "/d/3.rtf", "/d/4.rtf", "/d/5.rtf"})
        app->AddToRecentFileList(f);
    restart();
    EXPECT_EQ(names(), (std::vector<std::string>{"/d/5.rtf", "/d/4.rtf", "/d/3.rtf", "/d/2.rtf"}));
    pl::res::SettingsStore& store = app->GetProfileStore();
    EXPECT_EQ(store.keyNames("Recent File List"),
              (std::vector<std::string>{"File1", "File2", "File3", "File4"}));
    EXPECT_EQ(store.getString("Recent File List", "File1"), "/d/5.rtf");
    EXPECT_EQ(store.getString("Recent File List", "File4"), "/d/2.rtf");
}

TEST_F(RecentFilesTest, AHandEditedListLosesItsGapsDuplicatesAndExtras) {
    // The application and its store must go before the file is written; otherwise the store still
    // in memory would be used and the new text not read.
    app.reset();
    pl::res::ReleaseUserSettings();
    writeFile(file(),
              R"({"format": "Pellorin settings", "version": 1, "sections": {"Recent File List": {
        "File1": "/d/a.rtf", "File2": "", "File3": "/d/a.rtf", "File4": "/d/b.rtf", "File5": "/d/z.rtf",
        "File6": 17}}})");
    start();
    // File2 is empty, File3 repeats File1, File5 is past the size of four and File6 is no string,
    // so only File1 and File4 remain.
    EXPECT_EQ(names(), (std::vector<std::string>{"/d/a.rtf", "/d/b.rtf"}));
    app->AddToRecentFileList("/d/c.rtf");
    pl::res::SettingsStore& store = app->GetProfileStore();
    EXPECT_EQ(store.getString("Recent File List", "File1"), "/d/c.rtf");
    EXPECT_EQ(store.getString("Recent File List", "File2"), "/d/a.rtf");
    EXPECT_EQ(store.getString("Recent File List", "File3"), "/d/b.rtf");
    // The list now has three files, so the File4 that held /d/b.rtf has to be removed and not left
    // to come back as a duplicate.
    EXPECT_EQ(store.find("Recent File List", "File4"), nullptr);
}

TEST_F(RecentFilesTest, NoListWithoutStandardSettingsOrWithSizeZero) {
    app->LoadStdProfileSettings(0);
    EXPECT_FALSE(app->m_pRecentFileList);
    app->AddToRecentFileList("/d/a.rtf"); // nothing to keep it in, and no harm
    EXPECT_EQ(app->GetProfileStore().find("Recent File List", "File1"), nullptr);
}

TEST_F(RecentFilesTest, AnEmptyListLeavesTheGreyedRecentFileEntry) {
    makeFileMenu();
    updateMenu();
    EXPECT_EQ(items(), (std::vector<Item>{{"&New", ID_FILE_NEW, false},
                                          {"Recent File", ID_FILE_MRU_FILE1, true},
                                          {"", 0, false},
                                          {"E&xit", ID_APP_EXIT, false}}));
}

TEST_F(RecentFilesTest, TheMenuListsTheFilesInPlaceOfRecentFile) {
    makeFileMenu();
    for (const char* f : {"/d/a.rtf", "/d/b & c.rtf", "/d/a.rtf"})
        app->AddToRecentFileList(f);
    updateMenu();
    // In menu text & marks the access key, so &1 is wanted while the & of the file name is doubled
    // to show as itself.
    EXPECT_EQ(items(), (std::vector<Item>{{"&New", ID_FILE_NEW, false},
                                          {"&1 /d/a.rtf", ID_FILE_MRU_FILE1, false},
                                          {"&2 /d/b && c.rtf", ID_FILE_MRU_FILE2, false},
                                          {"", 0, false},
                                          {"E&xit", ID_APP_EXIT, false}}));
    // The next pass shows the list as it is then, neither doubled nor stale.
    for (const char* f : {"/d/1.rtf", "/d/2.rtf", "/d/3.rtf"})
        app->AddToRecentFileList(f);
    updateMenu();
    // The second pass meets the entries that the first one made and must replace them, not add to
    // them.
    updateMenu();
    EXPECT_EQ(items(), (std::vector<Item>{{"&New", ID_FILE_NEW, false},
                                          {"&1 /d/3.rtf", ID_FILE_MRU_FILE1, false},
                                          {"&2 /d/2.rtf", ID_FILE_MRU_FILE2, false},
                                          {"&3 /d/1.rtf", ID_FILE_MRU_FILE3, false},
                                          {"&4 /d/a.rtf", ID_FILE_MRU_FILE4, false},
                                          {"", 0, false},
                                          {"E&xit", ID_APP_EXIT, false}}));
}

TEST_F(RecentFilesTest, AListThatEmptiesGivesTheRecentFileEntryBack) {
    makeFileMenu();
    app->AddToRecentFileList("/d/a.rtf");
    app->AddToRecentFileList("/d/b.rtf");
    updateMenu();
    // The rest move down after a removal, so index 0 empties the list in two calls.
    app->m_pRecentFileList->Remove(0);
    app->m_pRecentFileList->Remove(0);
    app->m_pRecentFileList->Remove(0); // past the end: nothing
    updateMenu();
    // The list has to bring back the original text and grey state, which the file entries had
    // replaced.
    EXPECT_EQ(items(), (std::vector<Item>{{"&New", ID_FILE_NEW, false},
                                          {"Recent File", ID_FILE_MRU_FILE1, true},
                                          {"", 0, false},
                                          {"E&xit", ID_APP_EXIT, false}}));
}

TEST_F(RecentFilesTest, LongPathsAreShortenedInTheMenuKeepingTheFileName) {
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    struct Case {
        const char* path;
        const char* shown;
    };
    // Folders are dropped whole from the end: /home/user/.../january.rtf takes 26 bytes, while
    // keeping documents too would take 36. The fourth name alone is 43 bytes and is still shown in
    // full. The last path has 24 characters but 38 bytes, so its shortening shows that bytes are
    // counted.
    const Case cases[] = {
        {"/home/u/short.rtf", "/home/u/short.rtf"},
        {"/home/user/documents/letters/2002/january.rtf", "/home/user/.../january.rtf"},
        {"/averyveryverylongfoldername/x/y/report.rtf", "/.../report.rtf"},
        {"/a/an-extremely-long-file-name-of-a-report.rtf",
         "an-extremely-long-file-name-of-a-report.rtf"},
        {"/h/"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9/\xC3\xA9\xC3\xA9/f.rtf",
         "/h/.../f.rtf"},
    };
    for (const Case& c : cases) {
        // A new file goes to the top, so index 0 is the path just added.
        list.Add(c.path);
        CString shown;
        ASSERT_TRUE(list.GetDisplayName(shown, 0));
        EXPECT_EQ(shown, CString(c.shown)) << c.path;
        EXPECT_TRUE(shown.GetLength() <= 30 || std::string(c.shown).find('/') == std::string::npos);
    }
    CString none;
    EXPECT_FALSE(list.GetDisplayName(none, 7));
}

TEST_F(RecentFilesTest, ChoosingAnEntryOpensItsFileAndAFileThatWillNotOpenLeaves) {
    for (const char* f : {"/d/a.rtf", "/d/b.rtf", "/d/c.rtf"})
        app->AddToRecentFileList(f);
    // The command comes as the frame routes it: to the application last.
    EXPECT_TRUE(app->OnCmdMsg(ID_FILE_MRU_FILE2, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(app->opened, std::vector<std::string>{"/d/b.rtf"});
    EXPECT_EQ(names(), (std::vector<std::string>{"/d/c.rtf", "/d/a.rtf"}));
    EXPECT_EQ(app->GetProfileStore().find("Recent File List", "File3"), nullptr)
        << "the change is kept";
    // Entries past the list are nobody's command.
    EXPECT_FALSE(app->OnCmdMsg(ID_FILE_MRU_FILE3, CN_COMMAND, nullptr, nullptr));
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    // With a handler record given, the call only names who would handle the command and does not
    // run it.
    EXPECT_TRUE(app->OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, app.get());
    EXPECT_EQ(app->opened.size(), 1u) << "asking for the handler opens nothing";
}
