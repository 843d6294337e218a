// The Open and Save As dialogs driven as a user would: through scripts against their modal
// loop, in a temporary folder of the test's own. The verb "look" records what the dialog (or
// the message box over it) shows at that moment; "item:N" is the centre of entry N of the list.
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "commondlg_fixture.h"
#include "platform/fw/afxres.h"
#include "platform/fw/filedialog.h"
#include "platform/win/dialog.h"
#include "temp_folder.h"

namespace {

const std::string kBadName = std::string("caf\xE9.rtf"); // a Latin-1 byte: not UTF-8
// The single byte E9 becomes the three bytes EF BF BD, U+FFFD in UTF-8. List and field texts are
// compared with this name, chosen paths with kBadName.
const std::string kBadShown = "caf\xEF\xBF\xBD.rtf";

// One snapshot taken by "look". With a message box up, the other fields still describe the file
// dialog that owns the box.
struct Look {
    std::string caption;
    std::string folder;
    std::vector<std::string> items;
    // -1 is also LB_ERR, which LB_GETCURSEL returns when no entry is selected.
    int selected = -1;
    std::string field;
    std::string type;
    bool messageBox = false;
    std::string boxText;
};

// Cuts the text at 1023 bytes. The zeroed buffer makes a call that copies nothing give "".
std::string TextOf(HWND hwnd) {
    char buf[1024] = {};
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

// Static storage lets the capture-free "look" handler reach the snapshots. They outlive a test, so
// SetUp must clear them.
std::vector<Look>& Looks() {
    static std::vector<Look> looks;
    return looks;
}

class FileDialogTest : public CommonDlgTest {
protected:
    void SetUp() override {
        CommonDlgTest::SetUp();
        Looks().clear();
        ASSERT_FALSE(tmp.path().empty());
        // With "*.rtf" the list becomes 0 [..], 1 [sub], 2 Alpha.rtf, 3 the bad name, 4 zeta.rtf.
        // The scripts' item numbers rest on this, so another .rtf file or folder here would shift
        // them.
        for (const char* f : {"zeta.rtf", "Alpha.rtf", "notes.txt"})
            ASSERT_TRUE(tmp.file(f));
        // Content of its own, so that reading the chosen path back proves it was this file.
        ASSERT_TRUE(tmp.file(kBadName, "latin"));
        ASSERT_TRUE(tmp.folder("sub"));
        ASSERT_TRUE(tmp.file("sub/inner.rtf"));
        pl::script::RegisterCommand(
            "look", [](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string&) {
                Look l;
                HWND dlg = pl::ActiveModalDialog();
                if (dlg && pl::IsMessageBox(dlg)) {
                    l.messageBox = true;
                    l.boxText = TextOf(GetDlgItem(dlg, 0xFFFF));
                    // Steps from the box to the dialog that owns it, so one Look records both.
                    dlg = GetWindow(dlg, GW_OWNER);
                }
                if (dlg) {
                    l.caption = TextOf(dlg);
                    l.folder = TextOf(GetDlgItem(dlg, IDC_FILEDLG_LOOKIN));
                    HWND list = GetDlgItem(dlg, IDC_FILEDLG_LIST);
                    int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
                    for (int i = 0; i < n; ++i) {
                        // LB_GETTEXT takes no buffer size: an entry must fit in 511 bytes and its
                        // terminator.
                        char item[512] = {};
                        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
                        l.items.push_back(item);
                    }
                    l.selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
                    l.field = TextOf(GetDlgItem(dlg, IDC_FILEDLG_FILENAME));
                    l.type = TextOf(GetDlgItem(dlg, IDC_FILEDLG_TYPE));
                }
                // Stored even when no dialog is up, so Looks().size() counts the "look" commands
                // that ran.
                Looks().push_back(l);
                return true;
            });
        pl::script::RegisterTarget(
            "item", [](const std::string& name, POINT& pt, std::string& error) {
                HWND list = GetDlgItem(pl::ActiveModalDialog(), IDC_FILEDLG_LIST);
                RECT r{};
                // An index outside the list gives LB_ERR, reported with its number. The name must
                // be numeric, as std::stoi throws otherwise.
                if (!list || SendMessageA(list, LB_GETITEMRECT, std::stoi(name),
                                          reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
                    error = "no list entry " + name;
                    return false;
                }
                // 20 pixels in from the left edge and halfway down: an entry from y 32 to 48 is
                // hit at y 40. The rectangle is in the list's client coordinates, hence the
                // conversion that follows.
                pt = POINT{r.left + 20, (r.top + r.bottom) / 2};
                ClientToScreen(list, &pt);
                return true;
            });
        ASSERT_TRUE(frame.CreateFrame());
        // The trailing slash makes this a folder without a file name, so the dialog starts there
        // with an empty field.
        frame.m_strStart = (tmp.path() + "/").c_str();
    }
    void TearDown() override {
        frame.DestroyWindow();
        CommonDlgTest::TearDown();
    }
    // Runs File Open (or Save As) with the script answering the dialog.
    void run(UINT command, const std::string& text) {
        script(text);
        // Posted, not sent: the handler and its modal dialog then run inside runLoop(). The script
        // has to be set before that, since runLoop() returns when the dialog has been answered.
        frame.PostMessage(WM_COMMAND, command);
        runLoop();
    }
    std::string chosen() const { return frame.m_strChosen.str(); }

    // Declared before the frame and so destroyed after it: the folder outlives the window that was
    // showing it.
    TempFolder tmp;
    CTestFrame frame;
};

TEST_F(FileDialogTest, OpenListsFoldersFirstThenDocumentsAndAllFilesOnRequest) {
    // 1136 is the type box: Down and Enter move it from the first filter to the second. Button 2
    // is Cancel.
    run(ID_FILE_OPEN, "look\n"
                      "click dialog:1136\nkey down\nkey enter\n"
                      "look\n"
                      "click dialog:2\n");
    ASSERT_EQ(Looks().size(), 2u);
    const Look& rtf = Looks()[0];
    EXPECT_EQ(rtf.caption, "Open");
    EXPECT_EQ(rtf.folder, tmp.path());
    EXPECT_EQ(rtf.type, "Document Files (*.rtf)");
    // Files are sorted without regard to case, after the folders. notes.txt is missing because the
    // pattern is "*.rtf".
    EXPECT_EQ(rtf.items,
              (std::vector<std::string>{"[..]", "[sub]", "Alpha.rtf", kBadShown, "zeta.rtf"}));
    EXPECT_EQ(rtf.field, "");
    const Look& all = Looks()[1];
    EXPECT_EQ(all.type, "All Files (*.*)");
    EXPECT_EQ(all.items, (std::vector<std::string>{"[..]", "[sub]", "Alpha.rtf", kBadShown,
                                                   "notes.txt", "zeta.rtf"}));
    EXPECT_FALSE(frame.m_bLastResult); // Cancel
    EXPECT_EQ(frame.m_nPrompts, 1);
}

// One run per test: a script that has ended ends every later loop of the back-end too.
TEST_F(FileDialogTest, ANameWithBadBytesIsChosenByItsRealBytesWithADoubleClick) {
    // Item 3 is the bad name. U+FFFD cannot be turned back into E9, so the path has to come from
    // the entry's own bytes, not from its text.
    run(ID_FILE_OPEN, "dblclick item:3\n");
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(chosen(), tmp / kBadName);
    EXPECT_EQ(ReadAll(chosen()), "latin");
}

TEST_F(FileDialogTest, ANameWithBadBytesPickedInTheListIsOpenedByItsRealBytes) {
    // A click only fills the field; button 1 then opens. Taken literally, the field's text names a
    // file that is not on disk, so the dialog must still know which entry it came from.
    run(ID_FILE_OPEN, "click item:3\nlook\nclick dialog:1\n");
    ASSERT_EQ(Looks().size(), 1u);
    EXPECT_EQ(Looks()[0].field, kBadShown); // shown with U+FFFD
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(chosen(), tmp / kBadName);
    EXPECT_EQ(ReadAll(chosen()), "latin");
}

TEST_F(FileDialogTest, FoldersAreEnteredAndLeftByListAndByTypedPaths) {
    // The script receives a backslash and an n inside the quotes; typed into field 1152, they
    // confirm the name as Enter would. Four steps change the folder with a look after each, and
    // the fifth picks a file and ends the dialog.
    run(ID_FILE_OPEN, "dblclick item:1\nlook\n" // [sub]
                      "dblclick item:0\nlook\n" // [..] back, with sub selected
                      "type dialog:1152 \"sub\\n\"\nlook\n"
                      "type dialog:1152 \"..\\n\"\nlook\n"
                      "type dialog:1152 \"sub/inner\\n\"\n"); // the default extension
    ASSERT_EQ(Looks().size(), 4u);
    EXPECT_EQ(Looks()[0].folder, tmp / "sub");
    EXPECT_EQ(Looks()[0].items, (std::vector<std::string>{"[..]", "inner.rtf"}));
    EXPECT_EQ(Looks()[1].folder, tmp.path());
    // Entry 1 is [sub], the folder just left.
    EXPECT_EQ(Looks()[1].selected, 1);
    EXPECT_EQ(Looks()[2].folder, tmp / "sub");
    EXPECT_EQ(Looks()[2].field, ""); // a folder typed is gone from the field once entered
    EXPECT_EQ(Looks()[3].folder, tmp.path());
    EXPECT_TRUE(frame.m_bLastResult);
    // "sub/inner" does not exist as typed, so it is tried as "sub/inner.rtf".
    EXPECT_EQ(chosen(), tmp / "sub/inner.rtf");
}

TEST_F(FileDialogTest, AbsolutePathsAndTheHomeFolderCanBeTyped) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", (tmp / "sub").c_str(), 1);
    run(ID_FILE_OPEN, "type dialog:1152 \"~\\n\"\nlook\n"
                      "type dialog:1152 \"" +
                          tmp.path() + "/zeta.rtf\\n\"\n");
    // Put back before the assertions: a failing ASSERT leaves the test at once and would skip it.
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_EQ(Looks().size(), 1u);
    EXPECT_EQ(Looks()[0].folder, tmp / "sub");
    EXPECT_EQ(chosen(), tmp / "zeta.rtf");
}

TEST_F(FileDialogTest, SaveAsAddsTheDefaultExtension) {
    // letter.rtf does not exist yet, so no question about replacing comes up and the script needs
    // no "answer".
    run(ID_FILE_SAVE_AS, "look\ntype dialog:1152 \"letter\\n\"\n");
    ASSERT_EQ(Looks().size(), 1u);
    EXPECT_EQ(Looks()[0].caption, "Save As");
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(chosen(), tmp / "letter.rtf");
}

TEST_F(FileDialogTest, SaveAsStartsWithTheGivenNameInItsFolder) {
    // Unlike SetUp's start value this one names a file, so it is split: "sub" is listed and
    // "inner.rtf" goes into the field.
    frame.m_strStart = (tmp / "sub/inner.rtf").c_str();
    run(ID_FILE_SAVE_AS, "look\nclick dialog:2\n");
    ASSERT_EQ(Looks().size(), 1u);
    EXPECT_EQ(Looks()[0].folder, tmp / "sub");
    EXPECT_EQ(Looks()[0].field, "inner.rtf");
    EXPECT_FALSE(frame.m_bLastResult);
}

// The default extension is added before the check for an existing file, so typing "zeta" already
// asks about zeta.rtf. The first look sees the box, the second the dialog after No.
TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedFirst) {
    // No keeps the dialog open on the same folder; Yes takes the file.
    run(ID_FILE_SAVE_AS, "type dialog:1152 \"zeta\\n\"\nlook\nanswer no\nlook\n"
                         "type dialog:1152 \"zeta.rtf\\n\"\nanswer yes\n");
    ASSERT_EQ(Looks().size(), 2u);
    EXPECT_TRUE(Looks()[0].messageBox);
    EXPECT_EQ(Looks()[0].boxText, "zeta.rtf already exists.\nDo you want to replace it?");
    EXPECT_FALSE(Looks()[1].messageBox);
    EXPECT_EQ(Looks()[1].caption, "Save As");
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(chosen(), tmp / "zeta.rtf");
    EXPECT_EQ(ReadAll(chosen()), "x"); // the dialog only names the file
}

TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    // The first look sees the message over the dialog, the second the dialog after OK. Cancel then
    // has to end it, as the refusal leaves it open.
    run(ID_FILE_OPEN, "type dialog:1152 \"nothing.rtf\\n\"\nlook\nanswer ok\nlook\n"
                      "click dialog:2\n");
    ASSERT_EQ(Looks().size(), 2u);
    EXPECT_TRUE(Looks()[0].messageBox);
    EXPECT_EQ(Looks()[0].boxText,
              "nothing.rtf\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(Looks()[1].field, "nothing.rtf"); // kept for correcting
    EXPECT_FALSE(frame.m_bLastResult);
    EXPECT_EQ(chosen(), "");
}

TEST_F(FileDialogTest, AFolderThatCannotBeOpenedSaysSoAndTheDialogStaysWhereItWas) {
    if (geteuid() == 0) GTEST_SKIP() << "root opens every folder";
    // Mode 0 can stay: TempFolder's destructor gives the permissions back before removing the
    // folder.
    ASSERT_EQ(chmod((tmp / "sub").c_str(), 0), 0);
    run(ID_FILE_OPEN, "dblclick item:1\nlook\nanswer ok\nlook\nclick dialog:2\n");
    ASSERT_EQ(Looks().size(), 2u);
    EXPECT_TRUE(Looks()[0].messageBox);
    EXPECT_NE(Looks()[0].boxText.find("cannot be opened"), std::string::npos) << Looks()[0].boxText;
    EXPECT_EQ(Looks()[1].folder, tmp.path());
    // [..], [sub] and the three .rtf files: the failed attempt did not empty the list.
    EXPECT_EQ(Looks()[1].items.size(), 5u);
}

TEST_F(FileDialogTest, TypedWildcardsListByThemUntilTheTypeChanges) {
    // The typed pattern takes the place of "*.rtf" for files, while folders stay listed. Choosing
    // a type drops it again: "*.*" gives two folder entries and four files, hence 6 below.
    run(ID_FILE_OPEN, "type dialog:1152 \"*.txt\\n\"\nlook\n"
                      "click dialog:1136\nkey down\nkey enter\nlook\nclick dialog:2\n");
    ASSERT_EQ(Looks().size(), 2u);
    EXPECT_EQ(Looks()[0].items, (std::vector<std::string>{"[..]", "[sub]", "notes.txt"}));
    EXPECT_EQ(Looks()[1].items.size(), 6u);
}

TEST_F(FileDialogTest, TheRecordTellsNameAndExtension) {
    CFileDialog dlg(TRUE, "rtf", (tmp.path() + "/").c_str(), OFN_FILEMUSTEXIST,
                    "Document Files (*.rtf)|*.rtf|All Files (*.*)|*.*||", &frame);
    // DoModal runs its own loop, so the script is set directly and run() with its posted command
    // is not used.
    script("type dialog:1152 \"zeta\\n\"\n");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName().str(), tmp / "zeta.rtf");
    EXPECT_EQ(dlg.GetFileName().str(), "zeta.rtf");
    EXPECT_EQ(dlg.GetFileExt().str(), "rtf");
    EXPECT_EQ(dlg.GetFileTitle().str(), "zeta");
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile), tmp / "zeta.rtf");
    // Both offsets index lpstrFile. For "/tmp/t/zeta.rtf" the name starts at 7 and the extension
    // at 12, just after the dot.
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileOffset), "zeta.rtf");
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileExtension), "rtf");
    // Filters count from 1, so this is the "*.rtf" one.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, AScreenshotOfTheOpenDialog) {
    std::string png = OutputPath("commondlg_open.png");
    // A picture left by an earlier run would otherwise satisfy the check at the end.
    std::remove(png.c_str());
    run(ID_FILE_OPEN, "click item:2\nscreenshot " + png + "\nclick dialog:2\n");
    EXPECT_EQ(access(png.c_str(), R_OK), 0);
}

} // namespace
