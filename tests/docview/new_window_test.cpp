// Window, New Window in the framework: a second frame and view on the active rich-edit document,
// numbered titles, one text with the document's modified flag, saving through whichever view is
// left, and the question about unsaved changes only at the document's last window.
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "docview_fixture.h"
#include "platform/fw/afxres.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/richedit.h"
#include "platform/win/runtime.h"

namespace {

using Titles = std::vector<std::string>;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(DocViewTest, NewWindowOpensAnotherWindowOnTheActiveDocument) {
    CTestRichDoc* pDoc = newDocument();
    ASSERT_NE(pDoc, nullptr);
    CRichEditView* first = views(pDoc).at(0);
    first->ReplaceSel("shared text", TRUE);
    windowNew();
    pl::RunUntilIdle();
    ASSERT_EQ(views(pDoc).size(), 2u);
    CRichEditView* second = views(pDoc)[1];
    EXPECT_EQ(titles(), (Titles{"NewFile1:2", "NewFile1:1"}));
    EXPECT_EQ(frame->MDIGetActive(), second->GetParentFrame());
    EXPECT_NE(first->GetParentFrame(), second->GetParentFrame());
    EXPECT_EQ(text(second), "shared text");
    EXPECT_EQ(second->SendMessage(EM_GETSHARECOUNT), 2);
    // The new window starts at the top; the first keeps its caret after what it typed.
    long a, b;
    second->GetSel(a, b);
    EXPECT_EQ(a, 0);
    first->GetSel(a, b);
    EXPECT_EQ(a, 11);
    // A third is numbered on.
    windowNew();
    pl::RunUntilIdle();
    EXPECT_EQ(titles(), (Titles{"NewFile1:3", "NewFile1:2", "NewFile1:1"}));
    EXPECT_EQ(first->SendMessage(EM_GETSHARECOUNT), 3);
}

TEST_F(DocViewTest, NewWindowWithoutAnActiveDocumentMakesNoWindow) {
    windowNew(); // no document window at all
    pl::RunUntilIdle();
    EXPECT_TRUE(titles().empty());
    // A document window with no document behind it.
    auto* pBare = new CMDIChildWnd;
    LPCSTR cls =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(pBare->Create(cls, "bare", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    pl::RunUntilIdle();
    windowNew();
    pl::RunUntilIdle();
    EXPECT_EQ(titles(), (Titles{"bare"}));
    pBare->DestroyWindow();
}

TEST_F(DocViewTest, TheModifiedFlagIsTheDocumentsInEveryWindow) {
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* first = views(pDoc).at(0);
    first->ReplaceSel("x", TRUE);
    ASSERT_TRUE(pDoc->IsModified());
    // Opening another window on it does not make the changes look saved.
    windowNew();
    pl::RunUntilIdle();
    CRichEditView* second = views(pDoc).at(1);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_TRUE(second->SendMessage(EM_GETMODIFY));
    pDoc->SetModifiedFlag(FALSE);
    EXPECT_FALSE(first->SendMessage(EM_GETMODIFY));
    EXPECT_FALSE(second->SendMessage(EM_GETMODIFY));
    second->ReplaceSel("y", TRUE);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(text(first), "yx");
    // Undo from the first window takes back the second window's typing.
    first->SendMessage(EM_UNDO);
    EXPECT_EQ(text(second), "x");
}

TEST_F(DocViewTest, SavingWritesTheDocumentOnceThroughWhicheverWindowIsLeft) {
    std::string path = ::testing::TempDir() + "docview-" + std::to_string(::getpid()) + ".rtf";
    CTestRichDoc* pDoc = newDocument();
    CRichEditView* first = views(pDoc).at(0);
    first->ReplaceSel("alpha", TRUE);
    windowNew();
    pl::RunUntilIdle();
    CRichEditView* second = views(pDoc).at(1);
    second->SetSel(0, 0);
    second->ReplaceSel("beta ", TRUE);
    ASSERT_TRUE(pDoc->DoSave(path.c_str()));
    EXPECT_EQ(pDoc->m_nWrites, 1);
    EXPECT_NE(ReadAll(path).find("beta alpha"), std::string::npos);
    std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(titles(), (Titles{name + ":2", name + ":1"}));
    // The window that made the text closes: the document and its text stay with the other.
    CFrameWnd* pFirstFrame = first->GetParentFrame();
    pFirstFrame->SendMessage(WM_CLOSE);
    pl::RunUntilIdle();
    ASSERT_EQ(docTemplate->Documents().size(), 1u);
    ASSERT_EQ(views(pDoc).size(), 1u);
    EXPECT_EQ(pDoc->GetView(), second);
    EXPECT_EQ(titles(), (Titles{name}));
    second->SetSel(second->GetTextLength(), second->GetTextLength());
    second->ReplaceSel(" gamma", TRUE);
    EXPECT_TRUE(pDoc->IsModified());
    ASSERT_TRUE(pDoc->DoFileSave());
    EXPECT_EQ(pDoc->m_nWrites, 2);
    EXPECT_NE(ReadAll(path).find("beta alpha gamma"), std::string::npos);
    EXPECT_FALSE(pDoc->IsModified());
    ::unlink(path.c_str());
}

TEST_F(DocViewTest, OnlyTheDocumentsLastWindowAsksAboutUnsavedChanges) {
    CTestRichDoc* pDoc = newDocument();
    views(pDoc).at(0)->ReplaceSel("unsaved", TRUE);
    windowNew();
    pl::RunUntilIdle();
    // The script runs only when a loop waits: "asked" sees the question that is up.
    static int asked; // the command outlives the test
    asked = 0;
    pl::script::RegisterCommand(
        "asked", [](pl::script::ScriptDriver&, const std::vector<std::string>&, std::string&) {
            char name[32] = {};
            HWND up = ::GetActiveWindow();
            if (up && ::GetClassNameA(up, name, sizeof name) && std::string(name) == "#32770")
                ++asked;
            return true;
        });
    script("asked\nanswer cancel\n");
    CFrameWnd* pSecond = views(pDoc).at(1)->GetParentFrame();
    EXPECT_TRUE(pDoc->CanCloseFrame(pSecond)); // another window stays: no question
    EXPECT_EQ(asked, 0);
    pSecond->SendMessage(WM_CLOSE);
    pl::RunUntilIdle();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(titles(), (Titles{"NewFile1"}));
    // The last window asks; Cancel keeps the window and the document.
    CFrameWnd* pFirst = views(pDoc).at(0)->GetParentFrame();
    pFirst->SendMessage(WM_CLOSE);
    pl::RunUntilIdle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(titles(), (Titles{"NewFile1"}));
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(text(views(pDoc).at(0)), "unsaved");
}

} // namespace
