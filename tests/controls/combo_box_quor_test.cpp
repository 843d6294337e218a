// The flat combo box on the screen: its frames and drop button in a dialog and in a placed
// control bar, focused, hot, dropped and disabled; the heights after a resize; the edit field's
// selection; Enter and Escape in a bar; a drop-down list without an edit field.
#include <gtest/gtest.h>

#include "controls/combo_box_quor.h"
#include "controls_fixture.h"
#include "draw/color_model.h"
#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/wnd_class.h"
#include "test_palette.h"

namespace {

constexpr int kComboId = 301;
constexpr int kButton = 16; // SM_CXHTHUMB

// The expected fills are computed from the palette's highlight colour, so a change of that colour
// carries through to the tests.
COLORREF HotFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 70, -57);
}
COLORREF PressedFill() {
    return AdjustLumSat(DistinctPalette::kHighlight, 50, -50);
}

// It ignores the layout arguments and answers a fixed height of 40, the height inBar creates it
// with.
class TestBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 40); }
};

// Counts the combo box's command reaching the frame.
class TestFrame : public CFrameWnd {
public:
    int m_nCommands = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void OnComboCommand() { ++m_nCommands; }
};

// Just kComboId is counted. A second box made with kComboId + 1 leaves m_nCommands alone.
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kComboId, &TestFrame::OnComboCommand)
END_MESSAGE_MAP()

CWnd g_standInDockBar; // only its address is used

// What one paint of the control shows, read at the places that tell the states apart.
struct Look {
    COLORREF outer;      // (0, 0) of the client area
    COLORREF inner;      // (1, 1)
    COLORREF separator;  // the column just left of the button
    COLORREF buttonEdge; // the button's left outline
    COLORREF buttonFill; // inside the button
    COLORREF arrow;      // the arrow's apex
};

// A test declares its combo boxes itself and puts them in one of two hosts, a dialog (hDlg) or a
// control bar in a frame. It then sets mouse, focus or list state, lets the paint happen with
// idle(), and compares a Look read from the screen with one of the expected looks.
class ComboBoxQuorTest : public ControlsTest {
protected:
    void TearDown() override {
        // The stand-in is no dock bar: a bar leaving a real one removes itself from it.
        bar.m_pDockBar = nullptr;
        // The saved handle is tested instead of frame->m_hWnd, because the frame object deletes
        // itself with its window and the pointer may be stale by then.
        if (frame && IsWindow(frameHwnd)) frame->DestroyWindow();
        if (hDlg && IsWindow(hDlg)) DestroyWindow(hDlg);
        ControlsTest::TearDown();
    }
    // A combo box of the dialog manager attached to the flat class.
    HWND makeCombo(CComboBoxQuor& c, HWND parent, DWORD kind = CBS_DROPDOWN) {
        // The rectangle is 140 high, which for a drop-down combo box takes in the open list and
        // not just the closed field.
        HWND h = MakeControl(parent, "COMBOBOX", "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | kind,
                             RECT{20, 10, 200, 150}, kComboId);
        // These are EXPECT_ checks because ASSERT_ returns without a value and so does not compile
        // in a function that returns a handle.
        EXPECT_TRUE(h);
        for (const char* s : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        EXPECT_TRUE(c.SubclassWindow(h));
        // Lets the pending paint happen, so a test can read pixels as soon as the helper returns.
        idle();
        return h;
    }
    void inDialog(CComboBoxQuor& c, DWORD kind = CBS_DROPDOWN) {
        hDlg = MakeDialog(nullptr, RECT{20, 20, 320, 220});
        // A failed ASSERT_ leaves just this helper; the calling test goes on with its next line.
        ASSERT_TRUE(hDlg);
        makeCombo(c, hDlg, kind);
    }
    // A frame with a control bar placed (docked) by a stand-in dock bar, the combo box on it.
    void inBar(CComboBoxQuor& c, bool placed = true) {
        frame = new TestFrame; // deletes itself with its window
        // Win32 takes a system colour plus one as a class brush, so that colour 0 is not mistaken
        // for no brush.
        LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(
            frame->Create(cls, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
        frameHwnd = frame->m_hWnd;
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "bar", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 480, 40), frame, 200));
        bar.m_dwStyle = CBRS_TOP;
        // A non-null dock bar is what makes the bar count as placed. The object behind it is a
        // plain CWnd, so nothing may use it as a dock bar.
        if (placed) bar.m_pDockBar = reinterpret_cast<CDockBar*>(&g_standInDockBar);
        makeCombo(c, bar.m_hWnd);
    }

    // Takes client coordinates and converts them, as pixel() reads by screen position. The control
    // must have been painted by then, or the old picture is read.
    COLORREF client(HWND h, int x, int y) const {
        POINT p{x, y};
        ClientToScreen(h, &p);
        return pixel(p.x, p.y);
    }
    // The columns are counted back from the right edge. With a client width of 180 and a 16 pixel
    // button, the separator is read at x = 163, the outline at 164, the fill at 165 and the arrow
    // at (360 - 16) / 2 = 172, the middle of the button.
    Look look(const CComboBoxQuor& c) const {
        RECT r;
        ::GetClientRect(c.m_hWnd, &r);
        const int w = kButton;
        Look l;
        l.outer = client(c.m_hWnd, 0, 0);
        l.inner = client(c.m_hWnd, 1, 1);
        l.separator = client(c.m_hWnd, r.right - 1 - w, r.bottom / 2);
        l.buttonEdge = client(c.m_hWnd, r.right - w, r.bottom / 2);
        l.buttonFill = client(c.m_hWnd, r.right - w + 1, 2);
        l.arrow = client(c.m_hWnd, (2 * r.right - w) / 2, r.bottom / 2 + 2);
        return l;
    }
    // Compares part by part without stopping, so one run names all the parts that differ.
    static void expectLook(const Look& got, const Look& want, const char* what) {
        EXPECT_EQ(got.outer, want.outer) << what << ": outer frame";
        EXPECT_EQ(got.inner, want.inner) << what << ": inner frame";
        EXPECT_EQ(got.separator, want.separator) << what << ": separator";
        EXPECT_EQ(got.buttonEdge, want.buttonEdge) << what << ": button outline";
        EXPECT_EQ(got.buttonFill, want.buttonFill) << what << ": button fill";
        EXPECT_EQ(got.arrow, want.arrow) << what << ": arrow";
    }
    // The states' looks with the test palette.
    static Look idleInDialog() {
        using P = DistinctPalette;
        // The values are matched to the fields of Look by position: outer, inner, separator,
        // button edge, button fill, arrow. Reordering the fields means reordering all these lists.
        return {P::kShadow, P::kWindow, P::kWindow, P::kShadow, P::kFace, P::kBtnText};
    }
    static Look idleInBar() {
        using P = DistinctPalette;
        // Differs from the dialog look in the outer frame and the button outline, which take the
        // window colour instead of the shadow colour.
        return {P::kWindow, P::kWindow, P::kWindow, P::kWindow, P::kFace, P::kBtnText};
    }
    static Look lit() {
        using P = DistinctPalette;
        // The same look serves for a box under the mouse and for a focused one in a placed bar.
        // The arrow is plain black here, not the palette's button text colour.
        return {P::kHighlight, P::kWindow, P::kWindow, P::kHighlight, HotFill(), RGB(0, 0, 0)};
    }
    static Look dropped() {
        using P = DistinctPalette;
        // Keeps the highlighted frame of the lit look; the button fill and the light arrow tell
        // the two apart.
        return {P::kHighlight, P::kWindow,    P::kWindow,
                P::kHighlight, PressedFill(), RGB(240, 240, 240)};
    }

    DistinctPalette palette;
    HWND hDlg = nullptr;
    TestFrame* frame = nullptr;
    HWND frameHwnd = nullptr;
    TestBar bar;
};

} // namespace

TEST_F(ComboBoxQuorTest, AttachingTakesTheEditFieldAndSetsTheFullHeightTo100) {
    CComboBoxQuor c;
    // The starting values: seven items for the open list, and -1 for heights not yet known.
    EXPECT_EQ(c.m_nDropItems, 7);
    EXPECT_EQ(c.m_nSelFieldHeight, -1);
    EXPECT_EQ(c.m_nPendingHeight, -1);
    inDialog(c);
    // A CBS_DROPDOWN box has its edit field as a child window, and attaching must pick up that
    // very window.
    EXPECT_EQ(c.m_edit.m_hWnd, ::GetWindow(c.m_hWnd, GW_CHILD));
    EXPECT_NE(c.m_edit.m_hWnd, nullptr);
    EXPECT_EQ(c.m_tracker.m_hControl, c.m_hWnd);
    EXPECT_EQ(c.m_tracker.m_wFlags, TRACK_INVALIDATE);
    // Our own handlers did not see that size change.
    EXPECT_EQ(c.m_nSelFieldHeight, -1);
    EXPECT_EQ(c.m_nPendingHeight, -1);
    CRect dropped;
    c.GetDroppedControlRect(&dropped);
    // makeCombo asks for 140, so the 100 can come only from attaching.
    EXPECT_EQ(dropped.Height(), 100);
}

TEST_F(ComboBoxQuorTest, MadeWithCreateInABarItFollowsHoverAndFocusAsWhenSubclassed) {
    CComboBoxQuor c;
    inBar(c, true);
    CComboBoxQuor made;
    // Beside the subclassed one, so both can be compared state by state.
    ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                            CRect(240, 10, 420, 150), &bar, kComboId + 1));
    idle();
    ASSERT_NE(made.m_edit.m_hWnd, nullptr) << "the text field made with the box is attached";
    EXPECT_EQ(made.m_edit.m_hWnd, ::GetWindow(made.m_hWnd, GW_CHILD));

    // This one height is used for both boxes, which holds because both are made 140 high.
    RECT r;
    ::GetClientRect(made.m_hWnd, &r);
    for (CComboBoxQuor* box : {&c, &made}) {
        const char* which = box == &c ? "subclassed" : "made with Create";
        SCOPED_TRACE(which);
        // Parks the mouse outside the frame, which ends at (500, 300), so no hover is left over
        // from the previous step.
        moveTo(600, 450);
        expectLook(look(*box), idleInBar(), "idle");
        moveToClient(box->m_hWnd, 30, r.bottom / 2); // over the text field
        expectLook(look(*box), lit(), "hot over the text field");
        moveTo(600, 450);
        expectLook(look(*box), idleInBar(), "after the mouse left");
        POINT at{30, r.bottom / 2};
        ::ClientToScreen(box->m_hWnd, &at);
        moveTo(at.x, at.y);
        mouseButton(true, at.x, at.y);
        mouseButton(false, at.x, at.y);
        // Moving the mouse away after the click leaves the focus as the only reason for the lit
        // look.
        moveTo(600, 450);
        EXPECT_EQ(::GetFocus(), box->m_edit.m_hWnd);
        expectLook(look(*box), lit(), "focused by a click");
        // Also takes the focus off this box before the next one is tested.
        frame->SetFocus();
        idle();
        expectLook(look(*box), idleInBar(), "after the focus left");
    }
}

TEST_F(ComboBoxQuorTest, InADialogTheFocusedComboIsDrawnIdleAndFocusDoesNotRepaint) {
    CComboBoxQuor c;
    inDialog(c);
    moveTo(600, 450);
    expectLook(look(c), idleInDialog(), "idle");
    c.SetFocus();
    EXPECT_EQ(::GetFocus(), c.m_edit.m_hWnd);
    RECT update;
    // Has to come before any idle(), since painting would empty the update region and hide a
    // repaint request.
    EXPECT_FALSE(::GetUpdateRect(c.m_hWnd, &update, FALSE)) << "focus changes do not repaint";
    // Forces a paint while the box has the focus. Without it the check below would just see the
    // old picture.
    c.Invalidate();
    idle();
    expectLook(look(c), idleInDialog(), "focused in a dialog");
}

TEST_F(ComboBoxQuorTest, InAPlacedBarFocusLightsItAndLosingFocusPutsItBack) {
    CComboBoxQuor c;
    inBar(c);
    moveTo(600, 450);
    expectLook(look(c), idleInBar(), "idle in a bar");
    c.SetFocus();
    EXPECT_EQ(::GetFocus(), c.m_edit.m_hWnd);
    RECT update;
    // Asked before idle() for the same reason: the paint clears the region.
    EXPECT_TRUE(::GetUpdateRect(c.m_hWnd, &update, FALSE)) << "the focus repaints in a bar";
    idle();
    expectLook(look(c), lit(), "focused in a bar");
    frame->SetFocus(); // the edit field loses the focus
    idle();
    expectLook(look(c), idleInBar(), "after the focus left");
}

TEST_F(ComboBoxQuorTest, InABarThatIsNotPlacedItLooksAsInADialog) {
    CComboBoxQuor c;
    // The same bar and frame but with no dock bar set, so neither the bar look nor the focus
    // highlight applies.
    inBar(c, false);
    moveTo(600, 450);
    c.SetFocus();
    idle();
    expectLook(look(c), idleInDialog(), "bar not placed");
}

TEST_F(ComboBoxQuorTest, MouseOverTheComboAndItsEditFieldKeepsItLit) {
    CComboBoxQuor c;
    inDialog(c);
    moveTo(600, 450);
    RECT r;
    ::GetClientRect(c.m_hWnd, &r);
    // Eight pixels from the right edge is the middle of the 16 pixel button.
    moveToClient(c.m_hWnd, r.right - 8, r.bottom / 2); // the drop button
    EXPECT_TRUE(c.m_tracker.IsHover());
    expectLook(look(c), lit(), "hot over the button");
    moveToClient(c.m_hWnd, 30, r.bottom / 2); // the edit field
    EXPECT_TRUE(c.m_tracker.IsHover());
    // The edit field is a window of its own and gets the mouse messages there, so the tracker must
    // follow it and still count the combo box as hot.
    EXPECT_EQ(c.m_tracker.m_hTracked, c.m_edit.m_hWnd);
    expectLook(look(c), lit(), "hot over the edit field");
    moveTo(600, 450);
    EXPECT_FALSE(c.m_tracker.IsHover());
    expectLook(look(c), idleInDialog(), "after leaving");
}

TEST_F(ComboBoxQuorTest, DroppedIsLitAndPushedWhateverTheFocusAndMouse) {
    // The local bool hides the fixture's member bar, which is why the cleanup below writes
    // this->bar.
    for (bool bar : {false, true}) {
        CComboBoxQuor c;
        if (bar)
            inBar(c);
        else
            inDialog(c);
        // Keeps hover out of the result: the look must come from the open list alone.
        moveTo(600, 450);
        c.ShowDropDown(TRUE);
        idle();
        ASSERT_TRUE(c.GetDroppedState());
        c.Invalidate();
        idle();
        expectLook(look(c), dropped(), bar ? "dropped in a bar" : "dropped in a dialog");
        c.ShowDropDown(FALSE);
        idle();
        if (bar) {
            this->bar.m_pDockBar = nullptr;
            frame->DestroyWindow();
            // The frame has deleted itself by now; the null pointer stops TearDown from touching
            // it.
            frame = nullptr;
        } else {
            DestroyWindow(hDlg);
            // Leaves nothing for TearDown to destroy and frees the member for the next host.
            hDlg = nullptr;
        }
    }
}

TEST_F(ComboBoxQuorTest, DisabledUsesTheFaceColourInsideAndAGreyArrow) {
    CComboBoxQuor c;
    inDialog(c);
    moveTo(600, 450);
    c.EnableWindow(FALSE);
    c.Invalidate();
    idle();
    using P = DistinctPalette;
    // The inner frame and the separator go from the window colour to the face colour; the outer
    // frame and the outline stay as in the idle look.
    expectLook(look(c), Look{P::kShadow, P::kFace, P::kFace, P::kShadow, P::kFace, P::kGrayText},
               "disabled");
}

TEST_F(ComboBoxQuorTest, FramesAndSeparatorGeometry) {
    CComboBoxQuor c;
    inDialog(c);
    moveTo(600, 450);
    RECT r;
    ::GetClientRect(c.m_hWnd, &r);
    // R and B lie one past the last pixel. For R = 180 the columns checked below are 162 for the
    // inner frame's right side, 163 for the line and 164 for the button outline.
    const int R = r.right, B = r.bottom, w = kButton;
    using P = DistinctPalette;
    for (int x = 0; x < R; ++x) {
        EXPECT_EQ(client(c.m_hWnd, x, 0), P::kShadow) << x;
        EXPECT_EQ(client(c.m_hWnd, x, B - 1), P::kShadow) << x;
    }
    for (int y = 0; y < B; ++y) {
        EXPECT_EQ(client(c.m_hWnd, 0, y), P::kShadow) << y;
        EXPECT_EQ(client(c.m_hWnd, R - 1, y), P::kShadow) << y;
    }
    // Inner frame (1, 1, R - 1 - w, B - 1) and the line at R - 1 - w: two columns before the
    // button, whose outline starts at R - w.
    for (int y = 1; y < B - 1; ++y) {
        // Row 0 and row B - 1 belong to the outer frame, so the loop runs from 1 to B - 2.
        EXPECT_EQ(client(c.m_hWnd, 1, y), P::kWindow) << y;
        EXPECT_EQ(client(c.m_hWnd, R - 2 - w, y), P::kWindow) << y;
        EXPECT_EQ(client(c.m_hWnd, R - 1 - w, y), P::kWindow) << y;
        EXPECT_EQ(client(c.m_hWnd, R - w, y), P::kShadow) << y;
    }
    // Stops at R - 2 - w, the inner frame's last column; beyond it come the line and the button.
    for (int x = 1; x < R - 1 - w; ++x) {
        EXPECT_EQ(client(c.m_hWnd, x, 1), P::kWindow) << x;
        EXPECT_EQ(client(c.m_hWnd, x, B - 2), P::kWindow) << x;
    }
    EXPECT_EQ(client(c.m_hWnd, R - w + 1, 1), P::kFace) << "the button's fill below the frame";
}

TEST_F(ComboBoxQuorTest, ResizeTo22GivesA16PixelFieldAndSevenItemsBelow) {
    CComboBoxQuor c;
    inDialog(c);
    // Index -1 asks for the height of the selection field, index 0 for that of a list item. Both
    // are read before the resize because the expected sums need the original values.
    const int firstField = c.GetItemHeight(-1);
    const int item = c.GetItemHeight(0);
    ASSERT_GT(firstField, 0);
    ASSERT_GT(item, 0);
    CRect r;
    c.GetWindowRect(&r);
    c.SetWindowPos(nullptr, 0, 0, r.Width(), 22, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(c.m_nSelFieldHeight, firstField);
    EXPECT_EQ(c.m_nPendingHeight, -1);
    // The field gets the asked height less 6 pixels: 22 gives 16, and 30 gives 24 further down.
    EXPECT_EQ(c.GetItemHeight(-1), 16);
    c.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 22) << "the closed combo box takes the asked height";
    CRect dropped;
    c.GetDroppedControlRect(&dropped);
    // Built from the original field height, not the new 16. With items of 13, a field of 15 and a
    // border of 1, it is 91 + 7 + 15 = 113. Seven items are allowed for although the list holds
    // five.
    EXPECT_EQ(dropped.Height(), 7 * item + 7 * GetSystemMetrics(SM_CYBORDER) + firstField);

    // A second resize keeps the height read the first time.
    c.SetWindowPos(nullptr, 0, 0, r.Width(), 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(c.GetItemHeight(-1), 24);
    EXPECT_EQ(c.m_nSelFieldHeight, firstField);
    c.GetDroppedControlRect(&dropped);
    // Equal to the sum above when SM_CYBORDER is 1. The new height of 30 does not enter into it.
    EXPECT_EQ(dropped.Height(), 7 * item + 7 + firstField);
    c.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 30);
}

TEST_F(ComboBoxQuorTest, NoSizeChangeLeavesHeightsAndClearsTheUnfocusedSelection) {
    CComboBoxQuor c;
    inDialog(c);
    CRect before, dropBefore;
    c.GetWindowRect(&before);
    c.GetDroppedControlRect(&dropBefore);
    const int field = c.GetItemHeight(-1);
    c.m_edit.SetWindowText("Wednesday");
    c.m_edit.SetSel(0, 4);
    // SWP_NOSIZE makes the 500 by 500 meaningless. A handler that used the size without looking at
    // the flag would change the heights compared below.
    c.SetWindowPos(nullptr, 40, 30, 500, 500, SWP_NOSIZE | SWP_NOZORDER);
    CRect after, dropAfter;
    c.GetWindowRect(&after);
    c.GetDroppedControlRect(&dropAfter);
    EXPECT_EQ(after.Height(), before.Height());
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(dropAfter.Height(), dropBefore.Height());
    EXPECT_EQ(c.GetItemHeight(-1), field);
    EXPECT_EQ(c.m_nSelFieldHeight, -1) << "nothing read without a size";
    int start = -1, end = -1;
    c.m_edit.GetSel(start, end);
    // An empty selection has equal ends, wherever the caret is.
    EXPECT_EQ(start, end) << "the selection is removed";

    // With the focus in the edit field the selection stays.
    c.m_edit.SetFocus();
    // Selected again because the first move removed it, and after SetFocus so that the focus
    // change cannot alter it.
    c.m_edit.SetSel(0, 4);
    c.SetWindowPos(nullptr, 50, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    c.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
}

TEST_F(ComboBoxQuorTest, DialogCodeWantsAllKeysOnlyWhileEnterIsDown) {
    CComboBoxQuor c;
    inDialog(c);
    c.SetFocus();
    // The answer with Enter up is the baseline, so the test does not depend on which other flags
    // the control reports.
    const UINT up = UINT(c.SendMessage(WM_GETDLGCODE));
    key(VK_RETURN, true);
    // Without this check, a key press that did not reach the key state would look like a fault of
    // the control.
    ASSERT_TRUE(GetKeyState(VK_RETURN) & 0x8000);
    const UINT down = UINT(c.SendMessage(WM_GETDLGCODE));
    key(VK_RETURN, false);
    EXPECT_EQ(down, up | DLGC_WANTALLKEYS);
    EXPECT_EQ(UINT(c.SendMessage(WM_GETDLGCODE)), up);
}

TEST_F(ComboBoxQuorTest, EnterInAPlacedBarIsACommandToTheOwnerFrame) {
    CComboBoxQuor c;
    inBar(c);
    c.SetFocus();
    idle();
    // This Enter goes through the message loop as real input; the message built by hand below is
    // the second one, so the count goes from 1 to 2.
    press(VK_RETURN);
    EXPECT_EQ(frame->m_nCommands, 1);
    EXPECT_EQ(::GetFocus(), c.m_edit.m_hWnd);
    // The key is not swallowed: pre-translation lets it go on to the edit field.
    MSG msg{c.m_edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(c.PreTranslateMessage(&msg));
    EXPECT_EQ(frame->m_nCommands, 2);
}

TEST_F(ComboBoxQuorTest, EscapeInAPlacedBarClosesTheListOrReturnsToTheDocument) {
    CComboBoxQuor c;
    inBar(c);
    c.SetFocus();
    c.ShowDropDown(TRUE);
    idle();
    ASSERT_TRUE(c.GetDroppedState());
    MSG msg{c.m_edit.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // Called directly to see the return value as well: FALSE means the key still goes on to the
    // edit field.
    EXPECT_FALSE(c.PreTranslateMessage(&msg));
    EXPECT_FALSE(c.GetDroppedState()) << "an open list is only closed";
    EXPECT_EQ(::GetFocus(), c.m_edit.m_hWnd);
    idle();
    // With the list closed, the same key now takes the other path and gives up the focus.
    press(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), frame->GetActiveFrame()->m_hWnd) << "back to the active document";
    // Unlike Enter, Escape sends no command on either path.
    EXPECT_EQ(frame->m_nCommands, 0);
}

TEST_F(ComboBoxQuorTest, OutsideAPlacedBarEnterAndEscapeAreNotSpecial) {
    CComboBoxQuor c;
    inBar(c, false);
    c.SetFocus();
    idle();
    press(VK_RETURN);
    press(VK_ESCAPE);
    // Both keys went through the loop, yet no command was sent and the focus did not move.
    EXPECT_EQ(frame->m_nCommands, 0);
    EXPECT_EQ(::GetFocus(), c.m_edit.m_hWnd);
}

TEST_F(ComboBoxQuorTest, DropDownListWithoutEditFieldStillPaintsAndTracks) {
    CComboBoxQuor c;
    inDialog(c, CBS_DROPDOWNLIST);
    // A drop-down list shows its selection itself, so there is no child window and m_edit stays
    // unattached.
    EXPECT_EQ(::GetWindow(c.m_hWnd, GW_CHILD), nullptr);
    EXPECT_EQ(c.m_edit.m_hWnd, nullptr);
    moveTo(600, 450);
    expectLook(look(c), idleInDialog(), "drop-down list idle");
    // A point in the field, left of the button. Here the combo box itself gets the mouse, so the
    // tracked window is its own and not an edit field's.
    moveToClient(c.m_hWnd, 20, 5);
    EXPECT_TRUE(c.m_tracker.IsHover());
    EXPECT_EQ(c.m_tracker.m_hTracked, c.m_hWnd);
    expectLook(look(c), lit(), "drop-down list hot");
    moveTo(600, 450);
    expectLook(look(c), idleInDialog(), "drop-down list after leaving");
}

TEST_F(ComboBoxQuorTest, ScreenshotIdleHotAndDropped) {
    hDlg = MakeDialog(nullptr, RECT{20, 20, 420, 260});
    ASSERT_TRUE(hDlg);
    CComboBoxQuor idleC, hotC, droppedC;
    // The three boxes are made at the same place with the same id, then moved apart. The third
    // gets its own column from x = 220, so its open list does not cover the other two, which end
    // at 180.
    HWND a = makeCombo(idleC, hDlg);
    HWND b = makeCombo(hotC, hDlg);
    HWND d = makeCombo(droppedC, hDlg);
    ::SetWindowPos(a, nullptr, 20, 20, 160, 22, SWP_NOZORDER);
    ::SetWindowPos(b, nullptr, 20, 60, 160, 22, SWP_NOZORDER);
    ::SetWindowPos(d, nullptr, 220, 20, 160, 22, SWP_NOZORDER);
    idleC.SetCurSel(0);
    hotC.SetCurSel(1);
    droppedC.SetCurSel(2);
    idle();
    // In a box 160 wide the button starts at 144, so x = 150 is over it.
    moveToClient(b, 150, 10);
    EXPECT_TRUE(hotC.m_tracker.IsHover());
    droppedC.ShowDropDown(TRUE);
    idle();
    // Asks for a full repaint with the list open, so the dropped look is on the screen for the
    // picture.
    droppedC.Invalidate();
    idle();
    // The dialog's own rectangle in screen coordinates.
    RECT r{20, 20, 420, 260};
    screenshot("flat_combo_boxes", &r);
    // The same pixels are checked after the picture is taken, so it is known to show three
    // different states.
    expectLook(look(idleC), idleInDialog(), "idle");
    expectLook(look(hotC), lit(), "hot");
    expectLook(look(droppedC), dropped(), "dropped");
}
