// The drop-down notification of the flat toolbar inside a frame: reflected to the bar itself,
// turned into the negated command for the dock site, and a press of the button when nobody
// takes that command.
#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/wnd_class.h"
#include "toolbar_fixture.h"

namespace {

class DropDownTest : public ToolbarTest {
protected:
    POINT arrowOf(UINT id) {
        RECT r = buttonRect(bar.CommandToIndex(id));
        return POINT{r.right - 7, (r.top + r.bottom) / 2};
    }
    // What the bar answers to a TBN_DROPDOWN sent as the control sends it, to its parent.
    LRESULT sendDropDown(UINT id) {
        NMTOOLBARA nm{};
        nm.hdr.hwndFrom = bar.m_hWnd;
        nm.hdr.idFrom = AFX_IDW_TOOLBAR;
        nm.hdr.code = TBN_DROPDOWN;
        nm.iItem = static_cast<int>(id);
        return frame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&nm));
    }
};

TEST_F(DropDownTest, TheDockSiteGetsTheSixteenBitNegationOfTheButtonsCommand) {
    makeMainBar();
    press(arrowOf(ID_EDIT_UNDO));
    release(arrowOf(ID_EDIT_UNDO));
    press(arrowOf(ID_DATE));
    release(arrowOf(ID_DATE));
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{7893, 32763}));
    EXPECT_EQ(frame->m_nParentDropDowns, 0) << "the bar keeps the notification to itself";
}

TEST_F(DropDownTest, TheAnswerIsDefaultWhenTheFrameTakesTheCommandAndTreatPressedOtherwise) {
    makeMainBar();
    EXPECT_EQ(sendDropDown(ID_EDIT_UNDO), TBDDRET_DEFAULT);
    frame->m_bTakeDropDowns = FALSE;
    EXPECT_EQ(sendDropDown(ID_EDIT_UNDO), TBDDRET_TREATPRESSED);
    EXPECT_EQ(sendDropDown(ID_FILE_NEW), TBDDRET_TREATPRESSED) << "65536 - 57600 has no handler";
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{7893}));
}

TEST_F(DropDownTest, WithNobodyForTheDropDownThePressOfTheArrowIsAPressOfTheButton) {
    makeMainBar();
    frame->m_bTakeDropDowns = FALSE;
    press(arrowOf(ID_DATE));
    EXPECT_TRUE(bar.DefCtrlMessage(TB_ISBUTTONPRESSED, ID_DATE));
    release(arrowOf(ID_DATE));
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{ID_DATE}));
}

TEST_F(DropDownTest, TheMainPartOfADropDownButtonIsAnOrdinaryButton) {
    makeMainBar();
    RECT r = buttonRect(bar.CommandToIndex(ID_EDIT_UNDO));
    POINT main{r.right - 14, (r.top + r.bottom) / 2};
    press(main);
    release(main);
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{ID_EDIT_UNDO}));
}

TEST_F(DropDownTest, ABarWithoutDockSiteTreatsTheArrowAsTheButton) {
    // Created in a plain child window, not in a frame: no dock site to ask.
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), "holder", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 400, 60), frame, 100));
    CToolBarQuor loose;
    ASSERT_TRUE(
        loose.CreateEx(&holder, TBSTYLE_FLAT, kMainBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    ASSERT_EQ(loose.m_pDockSite, nullptr);
    ASSERT_TRUE(loose.LoadToolBar(IDR_MAINFRAME));
    NMTOOLBARA nm{};
    nm.hdr.hwndFrom = loose.m_hWnd;
    nm.hdr.idFrom = AFX_IDW_TOOLBAR;
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = ID_EDIT_UNDO;
    EXPECT_EQ(holder.SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&nm)),
              TBDDRET_TREATPRESSED);
    EXPECT_TRUE(frame->m_commands.empty());
}

} // namespace
