// The script verbs "open PATH" and "save PATH" against a frame whose File Open and File Save As
// run the file dialog; what follows the dialog (the overwrite question) is the script's.
#include <unistd.h>

#include "commondlg_fixture.h"
#include "platform/fw/winapp.h"
#include "temp_folder.h"

namespace {

// SetUp makes zeta.rtf and the empty folder sub, which the tests use as an existing file, a folder
// and a place to save. The frame is a member, so its prompt count starts at 0 for each test.
class FileCommandsTest : public CommonDlgTest {
protected:
    void SetUp() override {
        CommonDlgTest::SetUp();
        ASSERT_FALSE(tmp.path().empty());
        ASSERT_TRUE(tmp.file("zeta.rtf"));
        ASSERT_TRUE(tmp.folder("sub"));
        ASSERT_TRUE(frame.CreateFrame());
        // The slash at the end makes the prompt start with a folder instead of a file name.
        frame.m_strStart = (tmp.path() + "/").c_str();
    }
    void TearDown() override {
        frame.DestroyWindow();
        CommonDlgTest::TearDown();
    }
    void run(const std::string& text) {
        script(text);
        runLoop();
    }
    TempFolder tmp;
    CTestFrame frame;
};

TEST_F(FileCommandsTest, OpenTypesThePathAndPressesOpen) {
    // Since / binds tighter than +, the path is joined before the verb and the newline are added.
    run("open " + tmp / "zeta.rtf" + "\n");
    EXPECT_EQ(frame.m_nPrompts, 1);
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(frame.m_strChosen.str(), tmp / "zeta.rtf");
}

TEST_F(FileCommandsTest, SaveAddsTheDefaultExtension) {
    run("save " + tmp / "letter" + "\n");
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(frame.m_strChosen.str(), tmp / "letter.rtf");
}

TEST_F(FileCommandsTest, SaveLeavesTheOverwriteQuestionToTheScript) {
    // With the extension added, "zeta" names the file made in SetUp, so the overwrite question
    // comes up and the second line answers it.
    run("save " + tmp / "zeta" + "\nanswer yes\n");
    EXPECT_EQ(frame.m_nPrompts, 1);
    EXPECT_TRUE(frame.m_bLastResult);
    EXPECT_EQ(frame.m_strChosen.str(), tmp / "zeta.rtf");
}

TEST_F(FileCommandsTest, TwoVerbsInOneScriptRunOneAfterTheOther) {
    run("open " + tmp / "zeta.rtf" + "\nsave " + tmp / "sub/copy" + "\n");
    // The frame remembers just the last path, so the count of 2 is what shows that the first verb
    // ran too.
    EXPECT_EQ(frame.m_nPrompts, 2);
    EXPECT_EQ(frame.m_strChosen.str(), tmp / "sub/copy.rtf");
}

TEST_F(FileCommandsTest, AFolderGivenLeavesTheDialogUpForTheNextLines) {
    run("open " + tmp / "sub" + "\nclick dialog:2\n");
    // m_bLastResult also starts out FALSE; the count proves that a dialog came up and was
    // cancelled.
    EXPECT_EQ(frame.m_nPrompts, 1);
    EXPECT_FALSE(frame.m_bLastResult);
}

// A window without File Open: the verb fails the script with a message saying so.
class CPlainWnd : public CWnd {};

TEST_F(FileCommandsTest, FailsClearlyWhenNoFileDialogAppears) {
    CPlainWnd plain;
    plain.CreateEx(0, nullptr, "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                   nullptr);
    // Makes the plain window the active one in place of the fixture's frame, which does handle
    // File Open.
    plain.SetActiveWindow();
    run("open /nowhere.rtf\n");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(driver_->failure().rfind("test:1: open: no file dialog appeared after ID_FILE_OPEN", 0), 0u)
        << driver_->failure();
    plain.DestroyWindow();
}

TEST_F(FileCommandsTest, FailsClearlyWithoutAPath) {
    run("save\n");
    EXPECT_EQ(driver_->failure().rfind("test:1: save needs one path", 0), 0u) << driver_->failure();
}

} // namespace
