// AfxMessageBox answered from scripts: the application's name as the title, the main window as
// the owner (disabled while the box is up), the text from a string, and the answer returned.
#include "dialogs_fixture.h"

#include "platform/fw/msgbox.h"
#include "platform/fw/winapp.h"

namespace {

// What the box looked like, read by the script verb "probe-box" while the box is up.
struct Seen {
    std::string title, text;
    HWND owner = nullptr;
    // Updated only when the box has an owner; otherwise it keeps TRUE.
    BOOL ownerEnabled = TRUE;
};
// Static storage lets the script command, a lambda without captures, hand its findings to the test
// body.
Seen& LastSeen() {
    static Seen seen;
    return seen;
}

class MessageBoxFwTest : public DialogsFwTest {
protected:
    void SetUp() override {
        DialogsFwTest::SetUp();
        // Clears what an earlier test saw, so that a probe which never ran cannot pass on old
        // values.
        LastSeen() = Seen{};
        pl::script::RegisterCommand(
            "probe-box",
            [](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string& error) {
                HWND box = pl::ActiveModalDialog();
                // The probe fails with an error text if nothing is up or if the active modal
                // window is an ordinary dialog.
                if (!box || !pl::IsMessageBox(box)) {
                    error = "probe-box: no message box is up";
                    return false;
                }
                char buf[256] = {};
                ::GetWindowTextA(box, buf, sizeof buf);
                LastSeen().title = buf;
                ::GetDlgItemTextA(box, 0xFFFF, buf, sizeof buf);
                // 0xFFFF is the id of the text control in a message box. The buffer is shared with
                // the title, which is why that was copied out first.
                LastSeen().text = buf;
                LastSeen().owner = ::GetWindow(box, GW_OWNER);
                if (LastSeen().owner) LastSeen().ownerEnabled = ::IsWindowEnabled(LastSeen().owner);
                return true;
            });
    }
};

TEST_F(MessageBoxFwTest, TheAnswerComesBackAndTheTitleIsTheApplicationsName) {
    struct Case {
        const char* script;
        UINT type;
        int result;
    };
    // Each script probes before it answers, because the box is gone after the answer. In the last
    // case Esc gives IDOK: a box with only an OK button has no Cancel to report.
    const Case cases[] = {
        {"probe-box\nanswer yes\n", MB_YESNO, IDYES},
        {"probe-box\nanswer no\n", MB_YESNOCANCEL, IDNO},
        {"probe-box\nanswer cancel\n", MB_OKCANCEL, IDCANCEL},
        {"probe-box\nanswer ok\n", MB_OK, IDOK},
        {"probe-box\nkey escape\n", MB_OK, IDOK},
    };
    for (const Case& c : cases) {
        script(c.script);
        EXPECT_EQ(AfxMessageBox("Save the changes?", c.type), c.result) << c.script;
        EXPECT_EQ(LastSeen().title, "Pellorin") << c.script;
        EXPECT_EQ(LastSeen().text, "Save the changes?") << c.script;
    }
    EXPECT_STREQ(AfxGetAppName(), "Pellorin");
}

TEST_F(MessageBoxFwTest, TheMainWindowOwnsTheBoxAndIsDisabledMeanwhile) {
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateOwner());
    AfxGetApp()->m_pMainWnd = &owner;
    script("probe-box\nanswer ok\n");
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    EXPECT_EQ(LastSeen().owner, owner.m_hWnd);
    // Seen by the probe while the box was up; the next check is made after it closed.
    EXPECT_FALSE(LastSeen().ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(MessageBoxFwTest, WithoutAMainWindowTheActiveWindowOwnsIt) {
    COwnerWnd active;
    ASSERT_TRUE(active.CreateOwner());
    // The box is given no owner, so the active window is the one it has to pick up.
    active.SetActiveWindow();
    script("probe-box\nanswer ok\n");
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    EXPECT_EQ(LastSeen().owner, active.m_hWnd);
}

TEST_F(MessageBoxFwTest, ThePromptCanBeAString) {
    script("probe-box\nanswer ok\n");
    // The unsigned argument selects the overload that loads the prompt from the string table.
    // String 100 is unrelated to dialog template 100, as each resource type has its own ids.
    EXPECT_EQ(AfxMessageBox(100u, MB_OK), IDOK);
    EXPECT_EQ(LastSeen().text, "OLE initialization failed.  Make sure that the OLE libraries are "
                               "the correct version.");
    EXPECT_EQ(LastSeen().title, "Pellorin");
}

} // namespace
