// CMiniFrameWnd: an owned popup made with the mini frame's own class, creation that fails with
// PostNcDestroy run once, the owner's caption kept active, deactivation by a click on the owner,
// WM_CANCELMODE when another window takes the mouse, borrowing a control with SetParent, and
// pre-translation reaching a frame that is not the main window.
#include <vector>

#include "platform/fw/miniframe.h"
#include "platform/fw/treectrl.h"
#include "platform/fw/winapp.h"
#include "treelist_fixture.h"

namespace {

// What the mini frames did; kept outside the objects, which delete themselves.
struct FrameRecord {
    int postNcDestroy = 0;
    int deleted = 0;
    int cancelModes = 0;
    // This and others grow together in OnActivate, so entry i of both belongs to the same
    // WM_ACTIVATE.
    std::vector<UINT> activations;
    std::vector<HWND> others;
    std::vector<UINT> pretranslated;
    // Set by a test before Create; the two refusals stop the creation at different points, before
    // there is a window and during WM_CREATE.
    bool refusePreCreate = false;
    bool refuseCreate = false;
};
// Shared by all the frames of a test. SetUp replaces it with a fresh record so that counts do not
// carry over from the test before.
FrameRecord g_rec;

// Writes what happens to the frame into g_rec and otherwise passes most calls on to CMiniFrameWnd.
// The destructor counts too, so a test can tell that the object was deleted exactly once.
class CRecordingMiniFrame : public CMiniFrameWnd {
public:
    ~CRecordingMiniFrame() override { ++g_rec.deleted; }
    void PostNcDestroy() override {
        ++g_rec.postNcDestroy;
        CMiniFrameWnd::PostNcDestroy(); // a frame deletes itself
    }
    // FALSE here makes the creation fail before any window exists.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return g_rec.refusePreCreate ? FALSE : CMiniFrameWnd::PreCreateWindow(cs);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        g_rec.pretranslated.push_back(pMsg->message);
        return CMiniFrameWnd::PreTranslateMessage(pMsg);
    }

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpcs) {
        // An answer of -1 to WM_CREATE makes the system destroy the half-made window, so this
        // failure passes through the window's destruction as well.
        return g_rec.refuseCreate ? -1 : CMiniFrameWnd::OnCreate(lpcs);
    }
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
        g_rec.activations.push_back(nState);
        // The handle is kept and not the CWnd pointer, because that object may be a temporary one.
        // A missing other window is recorded as null.
        g_rec.others.push_back(AfxGetSafeHwnd(pWndOther));
        CMiniFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    }
    // Counts the message and does not call the base class.
    void OnCancelMode() { ++g_rec.cancelModes; }
};

BEGIN_MESSAGE_MAP(CRecordingMiniFrame, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_ACTIVATE()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

class MiniFrameTest : public TreeListTest {
protected:
    // The owner is made active first, so a later change of activation in a test comes from the
    // test's own steps.
    void SetUp() override {
        TreeListTest::SetUp();
        g_rec = FrameRecord{};
        owner = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 420, 320});
        SetActiveWindow(owner);
        idle();
    }
    void TearDown() override {
        // CWnd::FromHandle makes temporary objects for windows that have none, such as owner. They
        // are dropped before the base fixture takes its turn.
        CWnd::DeleteTempMap();
        TreeListTest::TearDown();
    }
    // A heap mini frame as drop-down panels make them: no class, no title, id 0.
    CRecordingMiniFrame* make(DWORD style, RECT r = RECT{100, 100, 246, 261}) {
        auto* frame = new CRecordingMiniFrame;
        // A failed Create has already deleted the frame through PostNcDestroy, so there is nothing
        // to free here and the pointer must not be used again.
        if (!frame->Create(nullptr, "", style, r, CWnd::FromHandle(owner), 0)) return nullptr;
        return frame;
    }
    // Gives the wParam of the last WM_NCACTIVATE in the log: 1 for an active caption, 0 for an
    // inactive one. The starting value 2 stands for "no such message", so that case fails a
    // comparison with either.
    UINT lastNcActivate(HWND hwnd) {
        UINT last = 2;
        for (const Recorded& r : Log())
            if (r.hwnd == hwnd && r.msg == WM_NCACTIVATE) last = static_cast<UINT>(r.wParam);
        return last;
    }
    // Counts from the last time the log was cleared, so a test clears it just before the step it
    // wants to measure.
    int count(HWND hwnd, UINT msg) {
        int n = 0;
        for (const Recorded& r : Log())
            n += r.hwnd == hwnd && r.msg == msg;
        return n;
    }

    HWND owner = nullptr;
};

TEST_F(MiniFrameTest, APopupOwnedByTheParentWithTheMiniFramesClass) {
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_BORDER | MFS_SYNCACTIVE);
    ASSERT_NE(frame, nullptr);
    HWND hwnd = frame->m_hWnd;
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), owner);
    // For a popup GetParent gives the owner, so this agrees with GW_OWNER although the frame is no
    // child window.
    EXPECT_EQ(GetParent(hwnd), owner);
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(style & MFS_SYNCACTIVE);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)
        << "no caption, no tool window";
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 246);
    EXPECT_EQ(r.bottom, 261);
    char cls[96] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    EXPECT_STRNE(cls, "");
    // Finds just those objects that are permanently attached to a window, so it proves that the
    // handle belongs to this frame and not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), frame);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    // The frame deletes itself during this call. The checks after it therefore read g_rec and not
    // the object.
    frame->DestroyWindow();
    EXPECT_EQ(g_rec.postNcDestroy, 1);
    EXPECT_EQ(g_rec.deleted, 1);
}

// WS_CAPTION contains the WS_BORDER bit, so the second case shows that a border alone is not taken
// for a caption. Either of the two MFS_ thick frame styles must end up as WS_THICKFRAME on the
// window.
TEST_F(MiniFrameTest, CaptionsAndFrames) {
    struct Case {
        DWORD style;
        bool tool, thick;
    } cases[] = {
        {WS_POPUP | WS_CAPTION, true, false},
        {WS_POPUP | WS_BORDER, false, false},
        {WS_POPUP | WS_CAPTION | MFS_THICKFRAME, true, true},
        {WS_POPUP | WS_CAPTION | MFS_4THICKFRAME, true, true},
    };
    for (const Case& c : cases) {
        CRecordingMiniFrame* frame = make(c.style);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ((GetWindowLongA(frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0, c.tool)
            << c.style;
        EXPECT_EQ((GetWindowLongA(frame->m_hWnd, GWL_STYLE) & WS_THICKFRAME) != 0, c.thick)
            << c.style;
        frame->DestroyWindow();
    }
    // A small caption: a tool window's caption is lower than a frame's.
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_CAPTION);
    RECT wr{}, cr{};
    GetWindowRect(frame->m_hWnd, &wr);
    GetClientRect(frame->m_hWnd, &cr);
    // The window's height less the client height is the caption and the borders together, so the
    // limit adds 8 pixels to the height of a normal caption.
    EXPECT_LT((wr.bottom - wr.top) - cr.bottom, GetSystemMetrics(SM_CYCAPTION) + 8);
    frame->DestroyWindow();
}

TEST_F(MiniFrameTest, MoveAndCornerFramesAnswerTheHitTest) {
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_CAPTION | MFS_THICKFRAME | MFS_4THICKFRAME);
    ASSERT_NE(frame, nullptr);
    RECT wr{};
    GetWindowRect(frame->m_hWnd, &wr);
    // WM_NCHITTEST takes screen coordinates, so the corner comes straight from the window
    // rectangle. A normal sizing frame would answer HTTOPLEFT here.
    LRESULT corner = SendMessageA(frame->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(wr.left, wr.top));
    EXPECT_EQ(corner, HTTOP) << "no diagonal sizing";
    frame->DestroyWindow();
    frame = make(WS_POPUP | WS_CAPTION | MFS_THICKFRAME | MFS_MOVEFRAME);
    GetWindowRect(frame->m_hWnd, &wr);
    // Halfway down the left edge a sizing frame would answer HTLEFT. With MFS_MOVEFRAME the edge
    // counts as the caption, so dragging it moves the frame.
    EXPECT_EQ(
        SendMessageA(frame->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(wr.left, (wr.top + wr.bottom) / 2)),
        HTCAPTION);
    frame->DestroyWindow();
}

// Creation is stopped by an unknown class, by PreCreateWindow, by WM_CREATE or by a parent that no
// longer exists. Whether or not a window was ever made, the frame must be cleaned up once: a count
// of 0 would be a leak and 2 a double delete.
TEST_F(MiniFrameTest, AFailedCreationRunsPostNcDestroyOnce) {
    enum How { BadClass, RefusedPreCreate, RefusedCreate, DeadParent };
    for (How how : {BadClass, RefusedPreCreate, RefusedCreate, DeadParent}) {
        g_rec = FrameRecord{};
        g_rec.refusePreCreate = how == RefusedPreCreate;
        g_rec.refuseCreate = how == RefusedCreate;
        // Making a window and destroying it at once gives a handle value that no longer names a
        // window.
        HWND gone = top(WS_POPUP, RECT{0, 0, 10, 10});
        DestroyWindow(gone);
        CWnd dead;
        dead.m_hWnd = gone;
        // The test never deletes the frame, as a failed Create does that.
        auto* frame = new CRecordingMiniFrame;
        BOOL made = frame->Create(how == BadClass ? "NoSuchClass" : nullptr, "",
                                  WS_POPUP | WS_BORDER, RECT{0, 0, 50, 50},
                                  how == DeadParent ? &dead : CWnd::FromHandle(owner), 0);
        // Takes the stale handle away again before dead is destroyed, so its destructor has no
        // window to deal with.
        dead.m_hWnd = nullptr;
        EXPECT_FALSE(made) << how;
        EXPECT_EQ(g_rec.postNcDestroy, 1) << how;
        EXPECT_EQ(g_rec.deleted, 1) << how;
    }
}

// The mini frame is the active window in both passes, so the owner's caption is the one difference
// that MFS_SYNCACTIVE makes.
TEST_F(MiniFrameTest, SyncActiveKeepsTheOwnersCaptionActive) {
    for (bool sync : {true, false}) {
        // Without this the second pass could find a WM_NCACTIVATE left from the first.
        Log().clear();
        CRecordingMiniFrame* frame = make(WS_POPUP | WS_BORDER | (sync ? MFS_SYNCACTIVE : 0));
        ASSERT_NE(frame, nullptr);
        frame->ShowWindow(SW_SHOW);
        idle();
        EXPECT_EQ(GetActiveWindow(), frame->m_hWnd);
        EXPECT_EQ(lastNcActivate(owner), sync ? 1u : 0u) << (sync ? "synchronised" : "plain");
        frame->DestroyWindow();
        // Makes the owner active again, so both passes start from the same state.
        SetActiveWindow(owner);
        idle();
    }
}

TEST_F(MiniFrameTest, AClickOnTheOwnerDeactivatesAndCancelsTheMiniFrame) {
    CRecordingMiniFrame* frame =
        make(WS_POPUP | WS_BORDER | MFS_SYNCACTIVE, RECT{300, 30, 400, 100});
    frame->ShowWindow(SW_SHOW);
    idle();
    // Showing the frame has already recorded an activation. It is dropped so that the single entry
    // expected later is the loss of activation.
    g_rec.activations.clear();
    g_rec.others.clear();
    RECT wr{};
    GetWindowRect(owner, &wr);
    mouse(pl::InputEvent::Kind::MouseMove, wr.left + 60, wr.bottom - 40);
    mouse(pl::InputEvent::Kind::MouseDown, wr.left + 60, wr.bottom - 40);
    mouse(pl::InputEvent::Kind::MouseUp, wr.left + 60, wr.bottom - 40);
    EXPECT_EQ(GetActiveWindow(), owner);
    ASSERT_EQ(g_rec.activations.size(), 1u);
    EXPECT_EQ(g_rec.activations[0], UINT(WA_INACTIVE));
    EXPECT_EQ(g_rec.others[0], owner);
    EXPECT_EQ(g_rec.cancelModes, 1) << "the click ends the popup's mode";
    // The owner's caption is active now because the owner really is the active window, no longer
    // because of the synchronising style.
    EXPECT_EQ(lastNcActivate(owner), 1u);
    // A click on another window makes the owner's caption inactive too.
    frame->SetActiveWindow();
    idle();
    HWND third = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{450, 300, 600, 450});
    // Activates the frame once more now that the third window exists, so the click is what takes
    // the activation away. The point 520,400 lies in that window and to the right of the owner,
    // which ends at 420.
    frame->SetActiveWindow();
    idle();
    mouse(pl::InputEvent::Kind::MouseMove, 520, 400);
    mouse(pl::InputEvent::Kind::MouseDown, 520, 400);
    mouse(pl::InputEvent::Kind::MouseUp, 520, 400);
    EXPECT_EQ(GetActiveWindow(), third);
    EXPECT_EQ(lastNcActivate(owner), 0u);
    frame->DestroyWindow();
}

// What counts is how the two top-level windows are related. A control in the popup loses its mode
// when the owner's side takes the mouse, but a control in the owner keeps its mode when an owned
// popup takes it. WM_CAPTURECHANGED is sent in all three cases.
TEST_F(MiniFrameTest, WindowsLosingTheMouseToAnotherFamilyGetCancelMode) {
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_BORDER);
    frame->ShowWindow(SW_SHOW);
    HWND inFrame = child(frame->m_hWnd, 5, RECT{0, 0, 40, 40});
    HWND inOwner = child(owner, 6, RECT{0, 0, 40, 40});
    HWND inOwner2 = child(owner, 7, RECT{50, 0, 90, 40});
    struct Case {
        HWND holder, taker;
        int cancels;
    } cases[] = {
        {inFrame, inOwner, 1},  // to the owner's family: the popup's control ends its mode
        {inOwner, inFrame, 0},  // to a popup the holder's window owns (a drop-down list)
        {inOwner, inOwner2, 0}, // within one window
    };
    for (const Case& c : cases) {
        // Lets go of the capture from the case before, so that the holder starts from a window
        // with no capture.
        ReleaseCapture();
        SetCapture(c.holder);
        // Cleared after the holder has the capture, so just the messages from handing it to the
        // taker are counted.
        Log().clear();
        SetCapture(c.taker);
        EXPECT_EQ(count(c.holder, WM_CANCELMODE), c.cancels);
        EXPECT_EQ(count(c.holder, WM_CAPTURECHANGED), 1) << "told once that the mouse went";
        EXPECT_EQ(GetCapture(), c.taker);
    }
    ReleaseCapture();
    frame->DestroyWindow();
}

TEST_F(MiniFrameTest, AControlBorrowedWithSetParentKeepsFocusAndVisibilityRight) {
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_BORDER, RECT{100, 100, 246, 261});
    HWND tree = CreateWindowExA(0, WC_TREEVIEW, nullptr, WS_CHILD | TVS_HASBUTTONS, 0, 0, 144, 159,
                                owner, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // SetParent returns the previous parent, which is how these two calls show where the tree was.
    EXPECT_EQ(SetParent(tree, frame->m_hWnd), owner);
    EXPECT_EQ(GetParent(tree), frame->m_hWnd);
    EXPECT_FALSE(IsWindowVisible(tree));
    ShowWindow(tree, SW_SHOW);
    // IsWindowVisible is true only when the window and all its parents are shown, so the tree has
    // to wait for the frame.
    EXPECT_FALSE(IsWindowVisible(tree)) << "the frame is still hidden";
    frame->ShowWindow(SW_SHOW);
    idle();
    EXPECT_TRUE(IsWindowVisible(tree));
    SetFocus(tree);
    EXPECT_EQ(GetFocus(), tree);
    EXPECT_EQ(GetActiveWindow(), frame->m_hWnd);
    RECT r{};
    GetWindowRect(tree, &r);
    // The frame's left edge is at 100 and its border takes one pixel, so a child at 0 starts at
    // 101.
    EXPECT_EQ(r.left, 101) << "at the frame's client origin, inside its border";
    // Giving it back: hidden first, so the keys stop going to it, then returned.
    ShowWindow(tree, SW_HIDE);
    // Hiding the control that has the focus hands the focus to its parent, which at this point is
    // still the frame.
    EXPECT_EQ(GetFocus(), frame->m_hWnd);
    EXPECT_EQ(SetParent(tree, owner), frame->m_hWnd);
    EXPECT_EQ(GetParent(tree), owner);
    EXPECT_FALSE(IsWindowVisible(tree));
    // Destroying a window destroys its children, so the tree has to be back with the owner before
    // this call.
    frame->DestroyWindow();
    EXPECT_TRUE(IsWindow(tree)) << "the borrowed control went back before the frame was destroyed";
}

TEST_F(MiniFrameTest, PreTranslationReachesTheMiniFrameOfAControl) {
    CRecordingMiniFrame* frame = make(WS_POPUP | WS_BORDER);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(TVS_HASBUTTONS, RECT{0, 0, 144, 159}, CWnd::FromHandle(owner), 1));
    tree.SetParent(frame);
    CWinThread thread;
    // The main window is the owner, so the frame can see the message only if the thread walks up
    // the parents from msg.hwnd, from the tree to the frame.
    thread.m_pMainWnd = CWnd::FromHandle(owner);
    MSG msg{};
    msg.hwnd = tree.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_DOWN;
    // FALSE means that nobody used the message up, so it would go on to be translated and
    // dispatched. The frame must have seen it all the same.
    EXPECT_FALSE(thread.PreTranslateMessage(&msg));
    ASSERT_EQ(g_rec.pretranslated.size(), 1u);
    EXPECT_EQ(g_rec.pretranslated[0], UINT(WM_KEYDOWN));
    thread.m_pMainWnd = nullptr;
    // Gives the tree back first. Otherwise its window would be destroyed with the frame while the
    // tree object is still in use here.
    tree.SetParent(CWnd::FromHandle(owner));
    frame->DestroyWindow();
}

} // namespace
