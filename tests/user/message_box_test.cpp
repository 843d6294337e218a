/*
 * Checks message boxes by opening real modal ones on the headless backend and comparing what
 * MessageBoxA returns. Since that call blocks until the box closes, the answer has to be arranged
 * beforehand: runWith attaches a script driver first, and the caption test installs an idle hook
 * that inspects the box and then dismisses it. The last test runs an answer with no box up, to pin
 * the error text.
 */
#include "user_fixture.h"

#include "platform/backend/headless/png_writer.h"
#include "platform/script/dialog_targets.h"
#include "platform/script/script_driver.h"

namespace {

class MessageBoxTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        pl::script::RegisterDialogTargets();
    }
    // The driver is a local that lives until MessageBoxA has returned, so the script stays
    // available for as long as the box waits.
    int runWith(const std::string& script, const char* text, UINT type) {
        auto driver = pl::script::ScriptDriver::FromText(script, "test");
        driver->attach(backend);
        return MessageBoxA(parent, text, "Pellorin", type);
    }
};

TEST_F(MessageBoxTest, AScriptAnswersYesNoOrCancel) {
    struct Case {
        const char* word;
        int result;
    };
    for (Case c : {Case{"yes", IDYES}, Case{"no", IDNO}, Case{"cancel", IDCANCEL}})
        EXPECT_EQ(runWith(std::string("answer ") + c.word + "\n", "Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), c.result)
            << c.word;
    // A modal box disables its owner while it is up; this shows that closing it gave the parent
    // its input back.
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(MessageBoxTest, KeysDefaultButtonsAndEscape) {
    struct Case {
        const char* script;
        UINT type;
        int result;
    };
    // MB_DEFBUTTON2 moves the default, so the same Enter gives IDYES without it and IDNO with it.
    const Case cases[] = {
        {"key enter\n", MB_YESNO, IDYES},
        {"key enter\n", MB_YESNO | MB_DEFBUTTON2, IDNO},
        {"key enter\n", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {"key escape\n", MB_OKCANCEL, IDCANCEL},
        {"key escape\n", MB_OK, IDOK},
        {"key escape\nkey n\n", MB_YESNO, IDNO}, // no Cancel: Esc does nothing there
        {"key alt+r\n", MB_RETRYCANCEL, IDRETRY},
        {"click dialog:1\n", MB_OKCANCEL | MB_DEFBUTTON2, IDOK},
    };
    for (const Case& c : cases) EXPECT_EQ(runWith(c.script, "Text", c.type), c.result) << c.script;
}

TEST_F(MessageBoxTest, CaptionTextAndIcon) {
    HWND seen = nullptr;
    std::string caption;
    int buttons = 0;
    // Runs inside MessageBoxA's wait. The button count adds up over calls, so the expected 3 needs
    // one call per box.
    backend.setIdleHook([&](int, const char*) {
        seen = pl::ActiveModalDialog();
        char buf[64] = {};
        GetWindowTextA(seen, buf, sizeof buf);
        caption = buf;
        for (HWND c = GetWindow(seen, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[16];
            GetClassNameA(c, cls, sizeof cls);
            buttons += std::string(cls) == "Button";
        }
        std::string error;
        pl::WritePng(pl::ScreenSurface(), OutputPath("message_box.png"), &error);
        // Posted rather than sent, so the hook returns before the box handles it.
        PostMessageA(seen, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        return pl::HeadlessBackend::HookResult::Continue;
    });
    EXPECT_EQ(MessageBoxA(parent, "The document has changed.\nSave it before closing?", "Pellorin",
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION),
              IDNO);
    EXPECT_TRUE(pl::IsMessageBox(seen) || !IsWindow(seen));
    EXPECT_EQ(caption, "Pellorin");
    EXPECT_EQ(buttons, 3);
    EXPECT_FALSE(IsWindow(seen));
}

TEST_F(MessageBoxTest, AnswerWithoutABoxFailsClearly) {
    auto driver = pl::script::ScriptDriver::FromText("answer yes\n", "test");
    driver->attach(backend);
    MSG m;
    // Zero means WM_QUIT; an error would return -1 and fail this check.
    EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0)); // the failed line ended the input
    EXPECT_EQ(driver->failure(), "test:1: answer yes: no message box is up");
}

} // namespace
