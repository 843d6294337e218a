// CWnd's window operations that carry framework rules: style changes with the frame-change
// flags, the pre-translation walk, parent frames, centring, owners and ids.
#include <string>
#include <vector>

#include "fw_fixture.h"
#include "platform/fw/cpoint.h"
#include "platform/win/comctl.h"

namespace {

// Logs the flags of each WM_WINDOWPOSCHANGING that arrives, which lets a test tell a style change
// that also repositions the window from one that merely sets bits.
class CRecordPosWnd : public CWnd {
public:
    std::vector<UINT> m_flags; // WINDOWPOS flags of every position change
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) {
        // Copied before the base handler runs, because the structure is passed by pointer and a
        // handler may alter it.
        m_flags.push_back(lpwndpos->flags);
        CWnd::OnWindowPosChanging(lpwndpos);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordPosWnd, CWnd)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

class WndOpsTest : public FwTest {};

TEST_F(WndOpsTest, ModifyStyleChangesBitsAndRepositionsOnlyWhenAskedTo) {
    CRecordPosWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Creating the window may already have logged position changes; clearing makes the checks
    // below count from zero.
    wnd.m_flags.clear();

    // Nothing to change: FALSE and no repositioning, whatever the flags.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_POPUP, SWP_FRAMECHANGED));
    EXPECT_TRUE(wnd.m_flags.empty());

    // With the flags argument left out, the bit changes but no position change may follow.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_BORDER));
    EXPECT_TRUE(wnd.GetStyle() & WS_BORDER);
    EXPECT_TRUE(wnd.m_flags.empty());

    EXPECT_TRUE(wnd.ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED));
    EXPECT_FALSE(wnd.GetStyle() & WS_BORDER);
    ASSERT_EQ(wnd.m_flags.size(), 1u);
    // The call passes just SWP_FRAMECHANGED. The other four bits must be added by ModifyStyle
    // itself, or the zero position and size would move, resize, reorder or activate the window.
    const UINT kExpected =
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    // Masking first lets further flags be present without failing the check.
    EXPECT_EQ(wnd.m_flags[0] & kExpected, kExpected);

    EXPECT_TRUE(wnd.ModifyStyleEx(WS_EX_CLIENTEDGE, 0));
    EXPECT_FALSE(wnd.GetExStyle() & WS_EX_CLIENTEDGE);
    // The bit went away in the first call, so the same request now finds nothing to change and
    // answers FALSE.
    EXPECT_FALSE(wnd.ModifyStyleEx(WS_EX_CLIENTEDGE, 0));
}

// Records where the pre-translation walk went; answers TRUE where told to.
class CTranslatingWnd : public CWnd {
public:
    // The vector is shared by the three windows of the test and not owned, so it has to outlive
    // them; the order of its entries is the order of the walk.
    CTranslatingWnd(std::string name, std::vector<std::string>* pVisits)
        : m_name(std::move(name)), m_pVisits(pVisits) {}
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Recorded before the answer is worked out, so the window that stops the walk is in the
        // list too.
        m_pVisits->push_back(m_name);
        return pMsg->message == m_nTakes;
    }
    // Zero is WM_NULL, so until a test sets this field a WM_KEYDOWN is let through.
    UINT m_nTakes = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_pVisits;
};

TEST_F(WndOpsTest, PreTranslationWalksFromTheTargetUpAndStopsWhereTold) {
    std::vector<std::string> visits;
    // The windows nest as top, middle, a plain window, leaf. The visits are therefore expected in
    // the opposite order, without the plain one.
    CTranslatingWnd top("top", &visits), middle("middle", &visits), leaf("leaf", &visits);
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(middle.Create(nullptr, "", 0, RECT{0, 0, 100, 100}, &top, 1));
    // A window without an object in between is passed over.
    HWND hWndPlain = foreign(middle.m_hWnd, 2, RECT{0, 0, 80, 80});
    ASSERT_TRUE(leaf.Create(nullptr, "", 0, RECT{0, 0, 10, 10}, CWnd::FromHandle(hWndPlain), 3));

    // The message is built by hand and not posted; its hwnd is where the walk starts.
    MSG msg{};
    msg.hwnd = leaf.m_hWnd;
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(visits, (std::vector<std::string>{"leaf", "middle", "top"}));

    visits.clear();
    middle.m_nTakes = WM_KEYDOWN;
    // The TRUE from middle ends the walk and becomes its result, so top is not asked.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(visits, (std::vector<std::string>{"leaf", "middle"}));

    // The walk goes no higher than the window it is told to stop at.
    visits.clear();
    // Middle must let the message through again. Otherwise its TRUE would end the walk and hide
    // whether the stop window did.
    middle.m_nTakes = 0;
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg));
    // The stop window is included: middle is still asked, and top above it is not.
    EXPECT_EQ(visits, (std::vector<std::string>{"leaf", "middle"}));
}

// Stands in for the frame classes, which are not part of this layer.
class CTestFrame : public CWnd {};
// No window of this class is created, so a search for it must find nothing even though other
// frames lie above.
class COtherFrame : public CWnd {};

TEST_F(WndOpsTest, ParentFrameIsTheNearestFrameAboveAndTopLevelFrameTheOutermost) {
    CTestFrame outer, inner;
    CWnd view;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(inner.Create(nullptr, "", 0, RECT{0, 0, 200, 200}, &outer, 1));
    ASSERT_TRUE(view.Create(nullptr, "", 0, RECT{0, 0, 100, 100}, &inner, 2));

    EXPECT_EQ(view.GetParentFrame<CTestFrame>(), &inner);
    // The search begins at the parent, so inner gets outer and not itself; for the same reason
    // outer gets nullptr.
    EXPECT_EQ(inner.GetParentFrame<CTestFrame>(), &outer);
    EXPECT_EQ(outer.GetParentFrame<CTestFrame>(), nullptr);
    EXPECT_EQ(view.GetParentFrame<COtherFrame>(), nullptr);
    EXPECT_EQ(view.GetTopLevelFrame<CTestFrame>(), &outer);
    // Unlike GetParentFrame, this search counts the window itself, so the outermost frame is its
    // own top-level frame.
    EXPECT_EQ(outer.GetTopLevelFrame<CTestFrame>(), &outer);
}

TEST_F(WndOpsTest, RelationsOwnersAndIds) {
    CWnd top, child;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 10, 10}, &top, 7));
    // Sits two levels below top and has no framework object of its own, which the lookups below
    // depend on.
    HWND hWndGrandchild = foreign(child.m_hWnd, 8);

    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(child.GetOwner(), &top); // no owner set: the parent
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Setting an owner changes what GetOwner answers and leaves the parent link alone.
    child.SetOwner(&other);
    EXPECT_EQ(child.GetOwner(), &other);
    EXPECT_EQ(child.GetParent(), &top);

    EXPECT_EQ(CWnd::FromHandle(hWndGrandchild)->GetTopLevelParent(), &top);
    EXPECT_EQ(top.GetDlgItem(7), &child);
    // GetDlgItem looks at direct children, and 8 belongs to a grandchild; GetDescendantWindow goes
    // deeper and finds it.
    EXPECT_EQ(top.GetDlgItem(8), nullptr);
    EXPECT_EQ(top.GetDescendantWindow(8)->m_hWnd, hWndGrandchild);
    EXPECT_EQ(top.GetDescendantWindow(8, TRUE), nullptr); // no framework object
    EXPECT_TRUE(top.IsChild(CWnd::FromHandle(hWndGrandchild)));
    EXPECT_FALSE(child.IsChild(&top));

    EXPECT_EQ(child.GetDlgCtrlID(), 7);
    // The return value is the previous id; lookups by the new id work at once.
    EXPECT_EQ(child.SetDlgCtrlID(70), 7);
    EXPECT_EQ(top.GetDlgItem(70), &child);
}

TEST_F(WndOpsTest, CenterWindowCentresAChildInItsParentAndKeepsPopupsOnTheScreen) {
    CWnd parent, child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr,
                                nullptr));
    // Odd sizes check the rounding: half of 101 is 50 and half of 41 is 20, measured from the
    // parent's middle at 150, 100.
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 101, 41}, &parent, 1));
    child.CenterWindow();
    RECT rc;
    child.GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, here 200, 130; relative to the parent at 100,
    // 50 that is 100, 80.
    parent.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, 150 - 50);
    EXPECT_EQ(rc.top, 100 - 20);

    // Owned by a window near the screen's corner: pushed back inside the screen.
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, parent.m_hWnd, nullptr));
    // The parent's middle is now at 0, 20. A 200 by 100 popup centred there would start at -100,
    // -30, so both coordinates have to be pulled back to 0.
    parent.SetWindowPos(nullptr, -150, -80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    popup.CenterWindow();
    popup.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);

    // Without an owner: the middle of the screen.
    CWnd lone;
    ASSERT_TRUE(lone.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    lone.CenterWindow();
    lone.GetWindowRect(&rc);
    // The fixture's screen is taken to be 640 by 480, which gives 220, 190.
    EXPECT_EQ(rc.left, (640 - 200) / 2);
    EXPECT_EQ(rc.top, (480 - 100) / 2);
}

TEST_F(WndOpsTest, WaitCursorNestsAndGivesBackTheCursorItReplaced) {
    HCURSOR hcurArrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR hcurWait = LoadCursorA(nullptr, IDC_WAIT);
    // If both cursors had the same handle, the GetCursor checks below would prove nothing.
    ASSERT_NE(hcurArrow, hcurWait);
    // This is the cursor the outermost BeginWaitCursor has to remember and the last EndWaitCursor
    // has to put back.
    SetCursor(hcurArrow);

    CWnd target;
    target.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), hcurWait);
    target.BeginWaitCursor();
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hcurWait); // the outer pair is still open
    SetCursor(hcurArrow);             // as a message box would
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), hcurWait);
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hcurArrow);
    // An unmatched end changes nothing.
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), hcurArrow);
    // With no pair open, restoring must not bring the wait cursor back.
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), hcurArrow);
}

TEST_F(WndOpsTest, ToolHitTestNamesTheChildControlUnderThePoint) {
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    // Covers x 10 to 59 and y 10 to 29, since the right and bottom edges lie outside a RECT.
    HWND hWndControl = foreign(parent.m_hWnd, 31, RECT{10, 10, 60, 30});

    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(parent.OnToolHitTest(CPoint(20, 15), &ti), 31);
    EXPECT_EQ(ti.hwnd, parent.m_hWnd);
    // The id is the return value; uId holds the control's handle instead, which is what
    // TTF_IDISHWND announces.
    EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(hWndControl));
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    // This value means the tip text is requested later, when it is needed.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);

    // Over the window itself, or with nobody asking for the details.
    TOOLINFO none{};
    none.cbSize = sizeof none;
    // The point is inside the window but off the control, so the answer is -1 and the structure
    // keeps its null hwnd.
    EXPECT_EQ(parent.OnToolHitTest(CPoint(150, 80), &none), -1);
    EXPECT_EQ(none.hwnd, nullptr);
    // The control's last pixel still counts as a hit, and a null structure is accepted.
    EXPECT_EQ(parent.OnToolHitTest(CPoint(59, 29), nullptr), 31);
}

} // namespace
