// The Paste Special dialog in the framework: nothing to offer shows nothing, each format is
// offered once, the arrow keys choose and Paste gives the choice back, Cancel gives none.
#include "docview_fixture.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/paste_formats_dialog.h"
#include "platform/win/clipboard.h"
#include "platform/win/richedit.h"
#include "platform/win/runtime.h"

namespace {

TEST_F(DocViewTest, PasteSpecialWithNothingToOfferShowsNoDialog) {
    static int waited; // counted by the script, which runs only while a loop waits
    // The command's function captures nothing, so it counts in a static, which has to be cleared
    // because it keeps its value if the test runs again in one process.
    waited = 0;
    pl::script::RegisterCommand(
        "waited", [](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string&) {
            ++waited;
            return true;
        });
    // Escape is there to close a dialog should one appear, so that a failure shows in the checks
    // instead of waiting for input.
    script("waited\nkey escape\n");
    COlePasteSpecialDialog dlg(frame);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.GetSelectedFormat(), 0u);
    EXPECT_EQ(waited, 0);
}

TEST_F(DocViewTest, PasteSpecialGivesBackTheFormatChosen) {
    struct Case {
        const char* name;
        const char* keys;
        INT_PTR result;
        UINT chosen;
    } cases[] = {
        {"Paste takes the first", "key enter\n", IDOK, 7},
        {"down and Paste", "key down\nkey enter\n", IDOK, CF_TEXT},
        {"past the end stays on the last", "key down\nkey down\nkey down\nkey enter\n", IDOK,
         CF_TEXT},
        {"Cancel", "key down\nkey escape\n", IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(std::string("idle\n") + c.keys);
        // A new dialog for each case starts with the first format chosen again.
        COlePasteSpecialDialog dlg(frame);
        dlg.AddFormat(7, "Seventh", "first result");
        dlg.AddFormat(CF_TEXT, "Unformatted Text", "second result");
        // The id decides what is a duplicate, not the name. Were this entry added, the three downs
        // of the third case would end on it and give 7 instead of CF_TEXT.
        dlg.AddFormat(7, "Seventh again", "offered once");
        EXPECT_EQ(dlg.GetFormatCount(), 2);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetSelectedFormat(), c.chosen);
    }
}

TEST_F(DocViewTest, PasteSpecialIsOfferedOnlyWhereItCanPaste) {
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* view = views(pDoc).at(0);
    backend.setClipboardText("");
    struct Probe : CCmdUI {
        // Neither TRUE nor FALSE, so an update that never calls Enable matches neither
        // expectation.
        BOOL enabled = -1;
        void Enable(BOOL bOn = TRUE) override { enabled = bOn; }
    };
    auto offered = [&] {
        Probe probe;
        probe.m_nID = ID_EDIT_PASTE_SPECIAL;
        probe.DoUpdate(view, FALSE);
        return probe.enabled;
    };
    EXPECT_EQ(offered(), FALSE);
    backend.setClipboardText("from outside");
    EXPECT_EQ(offered(), TRUE);
    // The clipboard still holds its text here, so the refusal comes from the view being read-only.
    view->SendMessage(EM_SETREADONLY, TRUE);
    EXPECT_EQ(offered(), FALSE);
}

} // namespace
