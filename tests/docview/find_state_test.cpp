// Find across the windows of a document: the find state is shared, so Find Next (F3) in one
// window looks for what was looked for in the other, each from its own selection; the Find
// dialog goes with the window that opened it.
#include "docview_fixture.h"
#include "platform/fw/findreplace.h"
#include "platform/win/runtime.h"

namespace {

class FindStateTest : public DocViewTest {
protected:
    void SetUp() override {
        DocViewTest::SetUp();
        AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
        state->strFind.Empty();
        state->bCase = state->bWord = FALSE;
        state->bNext = TRUE;
    }
    static void command(CWnd* pView, UINT id) { pView->SendMessage(WM_COMMAND, id, 0); }
    static std::pair<long, long> sel(CRichEditView* v) {
        long a, b;
        v->GetSel(a, b);
        return {a, b};
    }
};

TEST_F(FindStateTest, FindNextInTheOtherWindowLooksForTheSameFromItsOwnSelection) {
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* first = views(pDoc).at(0);
    first->ReplaceSel("one two one two one", TRUE);
    windowNew();
    pl::RunUntilIdle();
    CRichEditView* second = views(pDoc).at(1);
    first->SetSel(0, 0);
    ASSERT_TRUE(first->FindTextSimple("two", FALSE, FALSE));
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    state->strFind = "two"; // as the dialog leaves it
    EXPECT_EQ(sel(first), (std::pair{4L, 7L}));
    // The second window has its caret at the start: its F3 finds the first "two" too.
    second->SetSel(0, 0);
    command(second, ID_EDIT_REPEAT);
    EXPECT_EQ(sel(second), (std::pair{4L, 7L}));
    command(second, ID_EDIT_REPEAT);
    EXPECT_EQ(sel(second), (std::pair{12L, 15L}));
    // The first window's selection stayed where its own search left it.
    EXPECT_EQ(sel(first), (std::pair{4L, 7L}));
    command(first, ID_EDIT_REPEAT);
    EXPECT_EQ(sel(first), (std::pair{12L, 15L}));
}

TEST_F(FindStateTest, TheFindDialogGoesWithTheWindowThatOpenedIt) {
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* first = views(pDoc).at(0);
    first->ReplaceSel("alpha beta alpha", TRUE);
    windowNew();
    pl::RunUntilIdle();
    CRichEditView* second = views(pDoc).at(1);
    command(second, ID_EDIT_FIND);
    pl::RunUntilIdle();
    AFX_RICHEDIT_STATE* state = AfxGetRichEditState();
    ASSERT_NE(state->pFindReplaceDlg, nullptr);
    HWND hDlg = state->hWndFindReplaceDlg;
    ASSERT_TRUE(::IsWindow(hDlg));
    // Closing the other window leaves the dialog up.
    CFrameWnd* pFirstFrame = first->GetParentFrame();
    pFirstFrame->SendMessage(WM_CLOSE);
    pl::RunUntilIdle();
    EXPECT_TRUE(::IsWindow(hDlg));
    // Closing its own window takes it down, and the state forgets it.
    pDoc->SetModifiedFlag(FALSE);
    second->GetParentFrame()->SendMessage(WM_CLOSE);
    pl::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_EQ(state->pFindReplaceDlg, nullptr);
    EXPECT_EQ(state->hWndFindReplaceDlg, nullptr);
}

// "Cannot find" stands over the Find dialog when it is up, and the dialog is active again after
// it, ready for the next search; without the dialog it stands over the main window.
TEST_F(FindStateTest, CannotFindStandsOverTheFindDialog) {
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* view = views(pDoc).at(0);
    view->ReplaceSel("some text", TRUE);
    static HWND owner; // seen by the script while the message box is up
    pl::script::RegisterCommand(
        "owner", [](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string&) {
            owner = ::GetWindow(::GetActiveWindow(), GW_OWNER);
            return true;
        });
    owner = nullptr;
    script("owner\nanswer ok\nowner\nanswer ok\n");
    EXPECT_FALSE(view->FindTextSimple("missing", FALSE, FALSE));
    EXPECT_EQ(owner, frame->m_hWnd);
    command(view, ID_EDIT_FIND);
    pl::RunUntilIdle();
    HWND hDlg = AfxGetRichEditState()->hWndFindReplaceDlg;
    ASSERT_TRUE(::IsWindow(hDlg));
    EXPECT_FALSE(view->FindTextSimple("missing", FALSE, FALSE));
    EXPECT_EQ(owner, hDlg);
    EXPECT_EQ(::GetActiveWindow(), hDlg);
}

} // namespace
