// The toolbar's idle update: buttons enabled by their commands' handlers, the three check states,
// separators left alone, and the control told of a state only when it changes.
#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "toolbar_fixture.h"

namespace {

class CmdUITest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        makeMainBar();
    }
    // Reads the state bits from the control itself, so a test sees what the idle pass really
    // delivered.
    BYTE state(UINT id) { return static_cast<BYTE>(bar.DefCtrlMessage(TB_GETSTATE, id)); }
    // Bounding rectangle of what still waits to be painted, empty when nothing does. Asking does
    // not validate it, so the area stays pending.
    CRect pendingPaint() {
        CRect r;
        ::GetUpdateRect(bar.m_hWnd, &r, FALSE);
        return r;
    }
};

TEST_F(CmdUITest, ButtonsWithAHandlerStayEnabledAndTheOthersAreDisabled) {
    idleUpdate();
    EXPECT_TRUE(state(ID_FILE_NEW) & TBSTATE_ENABLED) << "the frame handles it";
    EXPECT_TRUE(state(ID_DATE) & TBSTATE_ENABLED);
    EXPECT_FALSE(state(ID_FILE_OPEN) & TBSTATE_ENABLED) << "nobody handles it";
    EXPECT_FALSE(state(ID_EDIT_CUT) & TBSTATE_ENABLED);
    // The flag goes off and on again, so the pass has to move the button in both directions.
    frame->m_bUndoEnabled = FALSE;
    idleUpdate();
    EXPECT_FALSE(state(ID_EDIT_UNDO) & TBSTATE_ENABLED) << "its update handler decides";
    frame->m_bUndoEnabled = TRUE;
    idleUpdate();
    EXPECT_TRUE(state(ID_EDIT_UNDO) & TBSTATE_ENABLED);
}

TEST_F(CmdUITest, SeparatorsTakeNoUpdate) {
    idleUpdate();
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (bar.GetItemID(i) == 0) {
            // The bits above the low eight are compared whole, so one extra state bit on a
            // separator fails the test.
            EXPECT_EQ(bar.GetButtonStyle(i) >> 8, static_cast<UINT>(TBSTATE_ENABLED)) << i;
        }
    }
}

TEST_F(CmdUITest, CheckStatesSetAndClearCheckedAndIndeterminate) {
    struct Case {
        BYTE before;
        int check;
        BYTE after;
    } cases[] = {
        {0, 1, TBSTATE_CHECKED},
        {0, 2, TBSTATE_INDETERMINATE},
        {TBSTATE_CHECKED, 2, TBSTATE_INDETERMINATE},
        {TBSTATE_INDETERMINATE, 1, TBSTATE_CHECKED},
        {TBSTATE_CHECKED, 0, 0},
        {TBSTATE_INDETERMINATE, 0, 0},
        {TBSTATE_CHECKED | TBSTATE_INDETERMINATE, 0, 0},
        {TBSTATE_CHECKED, 1, TBSTATE_CHECKED},
    };
    for (const Case& c : cases) {
        // Forces the starting state into the control, so no case depends on the one before it.
        // From indeterminate with SetCheck(1), the byte goes from 4 | 16 = 20 to 4 | 1 = 5; a
        // leftover 16 would fail the exact comparison.
        bar.DefCtrlMessage(TB_SETSTATE, ID_DATE, MAKELONG(TBSTATE_ENABLED | c.before, 0));
        frame->m_nDateCheck = c.check;
        idleUpdate();
        EXPECT_EQ(state(ID_DATE), TBSTATE_ENABLED | c.after)
            << "from " << int(c.before) << " with SetCheck(" << c.check << ")";
    }
}

TEST_F(CmdUITest, TheControlHearsOfAStateOnlyWhenItChanges) {
    frame->m_nDateCheck = 2;
    idleUpdate();
    // Drops whatever the first pass left to paint, so anything pending afterwards comes from the
    // second.
    bar.ValidateRect(nullptr);
    idleUpdate();
    EXPECT_TRUE(pendingPaint().IsRectEmpty()) << "a pass that changes nothing repaints nothing";

    frame->m_nDateCheck = 0;
    app.OnIdle(0); // the pass alone, without painting
    CRect date;
    bar.GetItemRect(bar.CommandToIndex(ID_DATE), &date);
    // A second repainted button would widen the bounding rectangle and break the equality.
    EXPECT_EQ(pendingPaint(), date) << "only the button that changed";
}

// The main window's first paint follows ShowWindow at once, before any idle moment: the pass
// runs as the window shows, so the bars are drawn with their right states from the start.
TEST_F(CmdUITest, TheMainWindowShowsWithTheStatesOfTheIdleUpdate) {
    makeStatusBar();
    frame->ShowWindow(SW_HIDE);
    frame->m_bUndoEnabled = FALSE;
    // Both buttons are enabled against what the update would decide, and the pane is emptied. No
    // idleUpdate follows, so only ShowWindow can put them right.
    bar.DefCtrlMessage(TB_SETSTATE, ID_EDIT_UNDO, MAKELONG(TBSTATE_ENABLED, 0));
    bar.DefCtrlMessage(TB_SETSTATE, ID_FILE_OPEN, MAKELONG(TBSTATE_ENABLED, 0));
    status.SetPaneText(0, "");
    frame->ShowWindow(SW_SHOW);
    EXPECT_FALSE(state(ID_EDIT_UNDO) & TBSTATE_ENABLED) << "its handler disables it";
    EXPECT_FALSE(state(ID_FILE_OPEN) & TBSTATE_ENABLED) << "nobody handles it";
    EXPECT_TRUE(state(ID_FILE_NEW) & TBSTATE_ENABLED);
    CString idle;
    idle.LoadString(AFX_IDS_IDLEMESSAGE);
    // Without this check, a string that failed to load would match the emptied pane.
    EXPECT_FALSE(idle.IsEmpty());
    EXPECT_EQ(messageText(), idle);
}

} // namespace
