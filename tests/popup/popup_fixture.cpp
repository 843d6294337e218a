/*
 * Builds and tears down the small application the panel tests run in, and records what the panel
 * does to its client. SetUp starts the platform on a headless backend, then makes the frame and
 * its view; TearDown undoes this in reverse. The recording client logs a word for each call, keeps
 * the arguments and returns whatever answer the test has set. The controls are created hidden as
 * children of the frame, ready for a panel to borrow.
 */
#include "popup_fixture.h"

#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/comctl.h"
#include "platform/win/richedit.h"
#include "platform/win/runtime.h"

// One counter for the whole process, so a count carries over until it is reset; SetUp does that
// for each test.
int& PopupDeletions() {
    static int n = 0;
    return n;
}

bool RecordingClient::OnInit() {
    calls.push_back("init");
    return initAnswer;
}
void RecordingClient::OnShow() {
    calls.push_back("show");
}
void RecordingClient::OnHide(bool bAbort) {
    calls.push_back(bAbort ? "hide abort" : "hide");
}
int RecordingClient::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    calls.push_back("key");
    lastChar = nChar;
    lastRep = nRepCnt;
    lastKeyFlags = nFlags;
    return keyAnswer;
}
int RecordingClient::OnLButtonDown(UINT nFlags, CPoint point) {
    calls.push_back("down");
    lastMouseFlags = nFlags;
    lastPoint = point;
    return downAnswer;
}
int RecordingClient::OnLButtonUp(UINT nFlags, CPoint point) {
    calls.push_back("up");
    lastMouseFlags = nFlags;
    lastPoint = point;
    return upAnswer;
}
IPopupClient* RecordingClient::GetChildClient(HWND hWnd) {
    calls.push_back("child");
    lastChildQuery = hWnd;
    return child;
}

void PopupTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::RegisterCommonControlClasses();
    PopupDeletions() = 0;
    frame = new CFrameWnd;
    // A class background given as a system colour is the colour's index plus one, which keeps
    // index 0 apart from a null brush.
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        frame->Create(cls, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    app.m_pMainWnd = frame;
    view = new CRichEditView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(300, 0, 580, 300),
                             frame, AFX_IDW_PANE_FIRST));
    frame->SetActiveView(view);
    view->SetWindowText("abc");
    // Parks the pointer outside the 600 by 400 frame, near the screen's far corner, so it hovers
    // over nothing the tests look at.
    moveTo(POINT{630, 470});
    pump();
}

void PopupTest::TearDown() {
    // Lets a panel closed at the end of a test handle its destroy message while the platform still
    // runs.
    pump();
    // Cleared first because the frame object deletes itself with its window.
    app.m_pMainWnd = nullptr;
    if (frame && IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    pl::ShutdownPlatform();
}

// Creates the window in the one shared CWnd, so a test that calls this again must destroy the
// previous window first.
CWnd& PopupTest::control(int cx, int cy) {
    EXPECT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_CHILD,
                               CRect(10, 10, 10 + cx, 10 + cy), frame, 7));
    return plain;
}

void PopupTest::makeTree() {
    DWORD style = WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
                  TVS_SHOWSELALWAYS;
    ASSERT_TRUE(tree.Create(style, CRect(0, 0, 144, 159), frame, 1));
    auto add = [&](const char* text, HTREEITEM parent) {
        return tree.InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, TVI_LAST);
    };
    auto numbered = [&](int first, int last, HTREEITEM parent) {
        for (int i = first; i <= last; ++i)
            add(("Item " + std::to_string(i)).c_str(), parent);
    };
    HTREEITEM root = add("Root", TVI_ROOT);
    numbered(1, 4, root);
    // Expanded after its children are added, since an item without children has nothing to expand.
    // In the end 13 rows are open: the root, items 1 to 5, 6 to 9 under Item 5, and 10 to 12 under
    // Item 9.
    tree.Expand(root, TVE_EXPAND);
    HTREEITEM five = add("Item 5", root);
    numbered(6, 8, five);
    tree.Expand(five, TVE_EXPAND);
    HTREEITEM nine = add("Item 9", five);
    numbered(10, 12, nine);
    tree.Expand(nine, TVE_EXPAND);
    tree.Select(root, TVGN_CARET);
}

void PopupTest::makeList() {
    DWORD style = WS_CHILD | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE;
    ASSERT_TRUE(list.Create(style, CRect(0, 0, 195, 125), frame, 2));
    // Seven columns of 27 take 189 of the 195 pixels, so the weekday names form the first row. The
    // 38 items fill six rows, 120 of the 125 pixels.
    list.SetIconSpacing(27, 20);
    list.SetExtendedStyle(LVS_EX_TRACKSELECT);
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i)
        list.InsertItem(LVIF_TEXT, i, days[i], 0, 0, 0, 0);
    for (int i = 1; i <= 31; ++i)
        list.InsertItem(LVIF_TEXT, i + 6, std::to_string(i).c_str(), 0, 0, 0, 0);
}

void PopupTest::release(POINT screen) {
    AppTest::release(screen);
    backend.advanceClock(1000); // the next press is no double-click
}

void PopupTest::click(POINT screen) {
    press(screen);
    release(screen);
}

POINT PopupTest::screenOf(const CWnd& wnd, POINT client) {
    ::ClientToScreen(wnd.m_hWnd, &client);
    return client;
}

std::string PopupTest::viewText() {
    CString text;
    view->GetWindowText(text);
    return text.GetString();
}

// Looks handles up in the permanent map, so windows without a lasting CWnd object are skipped, and
// the cast then keeps only panels.
int PopupTest::popupWindows() {
    int n = 0;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (CWnd::FromHandlePermanent(h) && dynamic_cast<CPopup*>(CWnd::FromHandlePermanent(h)))
            ++n;
    return n;
}
