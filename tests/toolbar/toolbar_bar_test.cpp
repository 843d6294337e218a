// The framework toolbar: creation and styles, buttons from the toolbar resource, the button
// style word, the layout along each side with its borders and gripper outside the client area.
#include <set>

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/res/toolbar_resource.h"
#include "platform/win/resources.h"
#include "toolbar_fixture.h"

namespace {

class ToolbarBarTest : public ToolbarTest {
protected:
    // The commands come straight from the resource, as an independent list to compare the bar
    // with. A missing resource gives an empty list, which the size check in the test then reports.
    std::vector<WORD> resourceCommands() {
        auto res = pl::res::LoadToolbarResource(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
        return res ? res->commands : std::vector<WORD>{};
    }
    // Item rectangles are in the bar's client coordinates, so the gripper is not counted in them.
    CRect clientRect(int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return r;
    }
    CRect windowRect() {
        CRect r;
        bar.GetWindowRect(&r);
        return r;
    }
    // Client area in screen coordinates, so that it can be compared edge by edge with
    // windowRect(); the differences are the borders and the gripper.
    CRect clientOnScreen() {
        CRect r;
        bar.GetClientRect(&r);
        bar.ClientToScreen(&r);
        return r;
    }
};

TEST_F(ToolbarBarTest, CreateExGivesTheWindowStylesToTheControlAndKeepsTheBarStyles) {
    ASSERT_TRUE(
        bar.CreateEx(frame, TBSTYLE_FLAT, kMainBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    char cls[32] = {};
    GetClassNameA(bar.m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "ToolbarWindow32");
    DWORD style = bar.GetStyle();
    // The upper word holds the window styles and the lower word the control's own. The CBRS bits
    // must not leak into either; they are kept in m_dwStyle.
    EXPECT_EQ(style & 0xFFFF0000u, static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    // The CCS styles keep the control from placing and sizing itself, which is left to the frame's
    // layout.
    EXPECT_EQ(style & 0xFFFFu, static_cast<DWORD>(TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                                                  CCS_NODIVIDER | CCS_NORESIZE));
    EXPECT_EQ(bar.m_dwStyle, kMainBarStyle & CBRS_ALL);
    EXPECT_EQ(bar.GetOwner(), frame);
    EXPECT_EQ(bar.m_pDockSite, frame);
    EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
    EXPECT_TRUE(bar.m_nFlags & WF_TOOLTIPS) << "CBRS_TOOLTIPS turns the bar's tooltips on";
    // The four borders start at zero, so the button layout gets no extra margin from them.
    EXPECT_EQ(bar.m_cxLeftBorder + bar.m_cxRightBorder + bar.m_cyTopBorder + bar.m_cyBottomBorder,
              0);
}

TEST_F(ToolbarBarTest, LoadToolBarMakesTheResourcesButtonsWithTheBitmapsImages) {
    makeMainBar(FALSE);
    std::vector<WORD> commands = resourceCommands();
    ASSERT_EQ(commands.size(), 14u);
    ASSERT_EQ(bar.GetCount(), 14);
    // Counts real buttons only: a separator takes a place in the bar but no image, so button index
    // and image index drift apart after the first separator.
    int image = 0;
    for (int i = 0; i < 14; ++i) {
        UINT id, style;
        int iImage;
        bar.GetButtonInfo(i, id, style, iImage);
        EXPECT_EQ(id, commands[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(bar.GetItemID(i), commands[static_cast<size_t>(i)]) << i;
        if (commands[static_cast<size_t>(i)] == 0) {
            EXPECT_EQ(style & 0xFF, static_cast<UINT>(TBSTYLE_SEP)) << i;
        } else {
            EXPECT_EQ(style & 0xFF, static_cast<UINT>(TBSTYLE_BUTTON)) << i;
            EXPECT_EQ(iImage, image++) << "images follow the buttons in order, " << i;
        }
        EXPECT_TRUE(style & TBBS_ENABLED) << i;
    }
    // 14 items less 4 separators leave 10 images.
    EXPECT_EQ(image, 10);
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 16));
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    // The control packs width and height into one value, width in the low word, and must agree
    // with the bar's own m_sizeButton.
    EXPECT_EQ(bar.DefCtrlMessage(TB_GETBUTTONSIZE), MAKELONG(23, 22));
    auto images = reinterpret_cast<HIMAGELIST>(bar.DefCtrlMessage(TB_GETIMAGELIST));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 10);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    // Without drop-downs the first button is exactly one standard button in size.
    EXPECT_EQ(clientRect(0).Size(), CSize(23, 22));
}

TEST_F(ToolbarBarTest, LoadToolBarFailsForAResourceThatIsNotThere) {
    ASSERT_TRUE(
        bar.CreateEx(frame, TBSTYLE_FLAT, kMainBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    // The bar itself exists by now, so the failure comes from the resource lookup alone and must
    // leave no buttons behind.
    EXPECT_FALSE(bar.LoadToolBar(999));
    EXPECT_EQ(bar.GetCount(), 0);
}

TEST_F(ToolbarBarTest, CommandToIndexAndGetItemIdAnswerMinusOneAndZeroOutside) {
    makeMainBar(FALSE);
    EXPECT_EQ(bar.CommandToIndex(ID_FILE_NEW), 0);
    EXPECT_EQ(bar.CommandToIndex(ID_EDIT_UNDO), 10);
    EXPECT_EQ(bar.CommandToIndex(ID_DATE), 13);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    // Valid indexes run from 0 to 13, so 14 is the first one past the end. Zero is also the id of
    // a plain separator, so a zero answer alone does not show that an index is out of range.
    EXPECT_EQ(bar.GetItemID(14), 0u);
    EXPECT_EQ(bar.GetItemID(-1), 0u);
}

TEST_F(ToolbarBarTest, TheStyleWordHoldsTheStyleByteAndTheStateByteAboveIt) {
    makeMainBar(FALSE);
    int cut = bar.CommandToIndex(ID_EDIT_CUT);
    // With TBSTYLE_BUTTON 0 and TBSTATE_ENABLED 4 the word is 0x0400; the separator below, with
    // style 1, gives 0x0401.
    EXPECT_EQ(bar.GetButtonStyle(cut), static_cast<UINT>(TBSTYLE_BUTTON | (TBSTATE_ENABLED << 8)));
    EXPECT_EQ(bar.GetButtonStyle(3), static_cast<UINT>(TBSTYLE_SEP | (TBSTATE_ENABLED << 8)));
    // This changes the state in the control directly, so the next check shows that GetButtonStyle
    // reads the control's current state.
    bar.DefCtrlMessage(TB_CHECKBUTTON, ID_EDIT_CUT, TRUE);
    EXPECT_EQ(bar.GetButtonStyle(cut), static_cast<UINT>(TBBS_CHECKED | TBBS_ENABLED));

    // Writing the state byte sets the button's state; the style byte its style.
    bar.SetButtonStyle(cut, TBBS_CHECKBOX | TBBS_INDETERMINATE);
    // The new word carries no enabled bit, so the state is replaced as a whole and the button is
    // no longer enabled. Callers that want to keep the state must combine their bits with
    // GetButtonStyle first.
    EXPECT_EQ(bar.DefCtrlMessage(TB_GETSTATE, ID_EDIT_CUT), TBSTATE_INDETERMINATE);
    TBBUTTON b{};
    bar.DefCtrlMessage(TB_GETBUTTON, static_cast<WPARAM>(cut), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(b.fsStyle, TBSTYLE_CHECK);
}

TEST_F(ToolbarBarTest, ADropDownStyleWidensTheButtonAndMovesTheOnesAfterIt) {
    makeMainBar(FALSE);
    int undo = bar.CommandToIndex(ID_EDIT_UNDO);
    CRect before = clientRect(undo), next = clientRect(undo + 1);
    // Measured before the change, as the length of the bar has to grow by the same amount as the
    // one button.
    CSize sizeBefore = bar.CalcFixedLayout(FALSE, TRUE);
    // The old word is kept and only the drop-down bit added, so the enabled state survives.
    bar.SetButtonStyle(undo, bar.GetButtonStyle(undo) | TBSTYLE_DROPDOWN);
    EXPECT_TRUE(bar.m_bDelayedButtonLayout) << "the bar's length changed";
    EXPECT_TRUE(frame->m_nIdleFlags & CFrameWnd::idleLayout) << "the frame lays its bars out again";
    CRect after = clientRect(undo);
    // The button grows to the right only: its left edge stays, and the next button moves by the
    // full 14 pixels.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.Width(), before.Width() + 14) << "13 pixels of arrow and the divider";
    EXPECT_EQ(clientRect(undo + 1).left, next.left + 14);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cx, sizeBefore.cx + 14);

    // Only a change of width asks for a new layout.
    bar.Layout();
    frame->RecalcLayout();
    bar.SetButtonStyle(undo, bar.GetButtonStyle(undo) | TBBS_CHECKED);
    // The layout above cleared the flag, so only the checked bit could have set it again, and that
    // bit leaves the width alone.
    EXPECT_FALSE(bar.m_bDelayedButtonLayout);
}

TEST_F(ToolbarBarTest, ASeparatorWithAnIdHoldsThePlaceOfAControlAsWideAsItsImage) {
    makeMainBar(FALSE);
    // For a separator the last argument is a width in pixels, not an image index, and
    // GetButtonInfo returns it the same way.
    bar.SetButtonInfo(5, 1234, TBBS_SEPARATOR, 100);
    UINT id, style;
    int iImage;
    bar.GetButtonInfo(5, id, style, iImage);
    EXPECT_EQ(id, 1234u);
    EXPECT_EQ(style & 0xFF, static_cast<UINT>(TBSTYLE_SEP));
    EXPECT_EQ(iImage, 100);
    EXPECT_EQ(clientRect(5).Width(), 100);
    // The id makes the place findable by command, which a plain separator with id 0 does not
    // offer.
    EXPECT_EQ(bar.CommandToIndex(1234), 5);
}

TEST_F(ToolbarBarTest, DockedAtTheTopTheClientAreaIsTheRowAndTheGripperAndBorderLieOutside) {
    makeMainBar();
    // Both rectangles are in screen coordinates.
    CRect win = windowRect(), client = clientOnScreen();
    CRect frameClient;
    frame->GetClientRect(&frameClient);
    frame->ClientToScreen(&frameClient);
    EXPECT_EQ(win.left, frameClient.left);
    EXPECT_EQ(win.top, frameClient.top);
    EXPECT_EQ(win.Width(), frameClient.Width()) << "a docked bar spans its side";
    EXPECT_EQ(client.left, win.left + 8) << "the gripper";
    EXPECT_EQ(client.top, win.top);
    EXPECT_EQ(client.bottom, win.bottom - 1) << "the border line below the bar";
    EXPECT_EQ(client.right, win.right);
    // One row: every button on the same line, its margin above and below.
    for (int i = 0; i < bar.GetCount(); ++i) {
        EXPECT_EQ(clientRect(i).top, clientRect(0).top) << i;
        EXPECT_FALSE(bar.GetButtonStyle(i) & TBBS_WRAPPED) << i;
    }
    // The top of a button is the margin above it. With a margin m and a height of 22 the bottom
    // lies at m + 22, so the sum 2m + 22 is the row with equal margins.
    EXPECT_EQ(client.Height(), clientRect(0).bottom + clientRect(0).top);
    CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    // Item 13 is the last one, so its right edge plus the 8 pixels of gripper is the length the
    // bar asks for, although the docked window is stretched to the frame's width.
    EXPECT_EQ(size.cx, 8 + clientRect(13).right);
    EXPECT_EQ(size.cy, win.Height());
}

TEST_F(ToolbarBarTest, DockedLeftEveryButtonWrapsIntoOneColumnWithSeparatorsAcross) {
    makeMainBar();
    // The old side and border bits are cleared first, since the alignment bits would otherwise
    // name two sides at once.
    bar.SetBarStyle((bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | CBRS_LEFT);
    frame->RecalcLayout();
    pump();
    // Starting at -1 lets the first item lie at 0 and still pass the strict comparison.
    int widest = 0, y = -1;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect r = clientRect(i);
        EXPECT_TRUE(bar.GetButtonStyle(i) & TBBS_WRAPPED) << i;
        EXPECT_EQ(r.left, 0) << i;
        EXPECT_GT(r.top, y) << "each item below the one before, " << i;
        EXPECT_GE(r.top, y) << i;
        y = r.top;
        if (bar.GetItemID(i) == 0) {
            EXPECT_LT(r.Height(), 22) << "a separator is a gap between two buttons, " << i;
            // The item after a separator always exists here, because the last item is a button.
            EXPECT_EQ(clientRect(i + 1).top, r.bottom) << i;
        }
        widest = std::max(widest, r.right);
    }
    // 23 for the button and 14 for the arrow part make 37.
    EXPECT_EQ(widest, 37) << "the drop-down buttons are the widest";
    CRect win = windowRect(), client = clientOnScreen();
    EXPECT_EQ(client.top, win.top + 8) << "the gripper lies across the top";
    EXPECT_EQ(client.left, win.left);
    EXPECT_EQ(client.right, win.right - 1) << "the border line right of the bar";
    // The column has only the one-pixel border line beside it, so the window is 38 wide; the
    // gripper now adds to the height instead.
    EXPECT_EQ(win.Width(), widest + 1);

    // Back at the top, the buttons form one row again.
    bar.SetBarStyle((bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | CBRS_TOP);
    frame->RecalcLayout();
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_FALSE(bar.GetButtonStyle(i) & TBBS_WRAPPED) << i;
    EXPECT_EQ(clientRect(13).top, clientRect(0).top);
}

TEST_F(ToolbarBarTest, APendingLayoutIsDoneAtTheNextPaint) {
    makeMainBar();
    // Setting an empty array of buttons is enough to mark the layout as pending; nothing but the
    // repaint below then carries it out.
    bar.SetButtons(nullptr, 0);
    EXPECT_TRUE(bar.m_bDelayedButtonLayout);
    repaint(bar);
    EXPECT_FALSE(bar.m_bDelayedButtonLayout);
}

TEST_F(ToolbarBarTest, TheNonClientAreaShowsTheGripperAndTheBorderLine) {
    makeMainBar();
    CRect win = windowRect();
    // Half the height keeps the samples away from the ends of the gripper.
    int mid = win.top + win.Height() / 2;
    // The gripper fills columns 0 to 7: face colour at the edge, one ridge from 2 to 4 and the
    // other from 5 to 7. The client area starts at 8.
    EXPECT_EQ(pixel(win.left + 1, mid), GetSysColor(COLOR_BTNFACE));
    // Two raised ridges: light on their left, dark on their right.
    EXPECT_EQ(pixel(win.left + 2, mid), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(win.left + 4, mid), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(win.left + 5, mid), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(win.left + 7, mid), GetSysColor(COLOR_BTNSHADOW));
    // The last row of the window lies outside the client area; column 300 is well past the
    // gripper.
    EXPECT_EQ(pixel(win.left + 300, win.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace
