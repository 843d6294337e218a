// The MDI client: making document windows, activating them, the Window menu's list, arranging,
// maximising with the buttons in the frame's bar, and the keyboard between windows.
#include "menu_fixture.h"

#include <string>

#include "platform/win/gdi/syscolors.h"
#include "platform/win/rect_api.h"

namespace {

// The client handle shared between the fixture and MdiFrameProc, which is a plain callback and
// can't reach the fixture's members. DefFrameProcA needs it to route commands to the MDI client,
// so it must follow the client of the running test.
HWND g_client = nullptr;

// Notes the menu messages and still passes them on, so a test can look at a command and also see
// its default effect. Without a current test only the noting is skipped.
LRESULT CALLBACK MdiFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (MenuTest* t = CurrentMenuTest(); t && (msg == WM_COMMAND || msg == WM_INITMENUPOPUP))
        t->notes.push_back(Note{hwnd, msg, wParam, lParam});
    return DefFrameProcA(hwnd, g_client, msg, wParam, lParam);
}

// Notes just the messages about activation and system commands.
// ActivationTellsBothChildrenAndMovesTheFocusAndTheTop counts the notes exactly, so noting another
// kind of message here can break its counts.
LRESULT CALLBACK DocProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (MenuTest* t = CurrentMenuTest();
        t && (msg == WM_MDIACTIVATE || msg == WM_NCACTIVATE || msg == WM_SYSCOMMAND))
        t->notes.push_back(Note{hwnd, msg, wParam, lParam});
    return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

// Gives each test a frame window with a menu bar and an empty MDI client filling its client area.
// Tests add documents with make() and read the result back through active(), rectInClient() and
// listed().
class MdiTest : public MenuTest {
protected:
    // The order matters: the classes must exist before their windows, the Window submenu before
    // the client that is told to fill it, and the frame before the client, which is its child.
    void SetUp() override {
        MenuTest::SetUp();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = MdiFrameProc;
        wc.lpszClassName = "MdiFrame";
        RegisterClassExA(&wc);
        wc.lpfnWndProc = DocProc;
        // A class background may be a system colour index plus one in place of a real brush. The
        // clipping test relies on this when it expects COLOR_WINDOW in a document's text area.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Doc";
        RegisterClassExA(&wc);
        menu = docMenu();
        windowMenu = GetSubMenu(menu, 4); // after File, Edit, View and Format
        // The frame procedure already runs while CreateWindowExA is creating the frame, so it must
        // see null then and not the client of an earlier test.
        g_client = nullptr;
        f = CreateWindowExA(0, "MdiFrame", "Pellorin", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                            700, 500, nullptr, menu, nullptr, nullptr);
        // Tells the client which menu receives the document list and which command id the first
        // document gets; the following ones count up from kFirstChild.
        CLIENTCREATESTRUCT ccs{windowMenu, kFirstChild};
        RECT r;
        GetClientRect(f, &r);
        g_client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, r.right,
                                   r.bottom, f, nullptr, nullptr, &ccs);
        client = g_client;
        pl::RunUntilIdle();
    }
    // Creates a document the way an application does, by sending WM_MDICREATE. Style 0 and
    // CW_USEDEFAULT leave styles, place and size to the client. The title pointer need only last
    // for the send, which returns after the window is made.
    HWND make(const std::string& title) {
        MDICREATESTRUCTA mcs{"Doc", title.c_str(), nullptr, static_cast<int>(CW_USEDEFAULT),
                             static_cast<int>(CW_USEDEFAULT), static_cast<int>(CW_USEDEFAULT),
                             static_cast<int>(CW_USEDEFAULT), 0, 0};
        HWND h = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        pl::RunUntilIdle();
        return h;
    }
    HWND active(BOOL* maximized = nullptr) {
        return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }
    RECT rectInClient(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen to
        // client coordinates. With the client's origin at screen (30, 80), a window at (50, 100)
        // gives left 20, top 20.
        MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The Window menu's entries after its own four.
    std::vector<std::pair<UINT, std::string>> listed() {
        std::vector<std::pair<UINT, std::string>> out;
        // With documents open, item 4 is the separator, so the result holds one entry more than
        // the lines below it: three documents give four entries.
        for (int i = 4; i < GetMenuItemCount(windowMenu); ++i) {
            char text[128] = {};
            GetMenuStringA(windowMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            out.emplace_back(GetMenuItemID(windowMenu, i), text);
        }
        return out;
    }
    HMENU menu = nullptr, windowMenu = nullptr;
    HWND f = nullptr, client = nullptr;
};

TEST_F(MdiTest, ChildrenGetTheDocumentStylesAndCascadedPlaces) {
    HWND a = make("One"), b = make("Two"), c = make("Three");
    ASSERT_TRUE(a && b && c);
    const DWORD want = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                       WS_MAXIMIZEBOX | WS_VISIBLE;
    for (HWND h : {a, b, c}) {
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) & want, want);
        EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD);
        EXPECT_EQ(GetParent(h), client);
    }
    // Each new child is placed one caption plus one frame further right and down, so the three
    // start at 0, step and 2 * step.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(rectInClient(a).left, 0);
    EXPECT_EQ(rectInClient(b).left, step);
    EXPECT_EQ(rectInClient(c).top, 2 * step);
    // Starts as TRUE so that the FALSE expected below can only come from the client writing it.
    BOOL maximized = TRUE;
    EXPECT_EQ(active(&maximized), c);
    EXPECT_FALSE(maximized);
    EXPECT_EQ(GetFocus(), c);
    EXPECT_EQ(GetWindow(client, GW_CHILD), c) << "the newest is on top";
}

TEST_F(MdiTest, WithAllChildStylesChildrenStillClipEachOtherSoTheOneBehindCannotPaintOverTheFront) {
    // With this style the client takes the caller's window styles as given. The styles passed
    // below lack WS_CLIPSIBLINGS, so finding it on the back window shows that the client added it.
    SetWindowLongA(client, GWL_STYLE, GetWindowLongA(client, GWL_STYLE) | MDIS_ALLCHILDSTYLES);
    MDICREATESTRUCTA mcs{"Doc", "Back", nullptr, static_cast<int>(CW_USEDEFAULT),
                         static_cast<int>(CW_USEDEFAULT), static_cast<int>(CW_USEDEFAULT),
                         static_cast<int>(CW_USEDEFAULT), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0};
    HWND back = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    mcs.szTitle = "Front";
    HWND front = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    pl::RunUntilIdle();
    ASSERT_TRUE(back && front);
    EXPECT_TRUE(GetWindowLongA(back, GWL_STYLE) & WS_CLIPSIBLINGS);
    // The back window's right edge runs through the front window's text area.
    RECT b, f;
    GetWindowRect(back, &b);
    GetWindowRect(front, &f);
    // The right side of a RECT is exclusive, so right - 1 is the back window's last column. The
    // two asserts make sure that this column really lies beneath the front window, as the check
    // would otherwise prove nothing.
    const POINT edge{b.right - 1, (f.top + f.bottom) / 2};
    ASSERT_LT(f.left, edge.x);
    ASSERT_GT(f.right, edge.x);
    const COLORREF inFront = pixel(edge.x, edge.y);
    EXPECT_EQ(inFront & 0xFFFFFF, GetSysColor(COLOR_WINDOW));
    // Repaints frame and background at once. The frame matters because the probed column is part
    // of the back window's border.
    RedrawWindow(back, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    pl::RunUntilIdle();
    EXPECT_EQ(pixel(edge.x, edge.y), inFront) << "the window behind painted over the front one";
}

TEST_F(MdiTest, ActivationTellsBothChildrenAndMovesTheFocusAndTheTop) {
    HWND a = make("One");
    make("Two");
    HWND c = make("Three");
    // Creating the three windows has activated each in turn, so those notes have to go first.
    notes.clear();
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    std::vector<Note> toC, toA;
    // Whatever is not for c lands in toA, including messages to the second window. The exact count
    // of two below therefore also shows that the uninvolved window is told nothing.
    for (const Note& n : notes) (n.hwnd == c ? toC : toA).push_back(n);
    ASSERT_EQ(toC.size(), 2u);
    EXPECT_EQ(toC[0].msg, static_cast<UINT>(WM_NCACTIVATE));
    EXPECT_EQ(toC[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(toC[1].msg, static_cast<UINT>(WM_MDIACTIVATE));
    ASSERT_EQ(toA.size(), 2u);
    EXPECT_EQ(toA[0].msg, static_cast<UINT>(WM_NCACTIVATE));
    EXPECT_EQ(toA[0].wParam, static_cast<WPARAM>(TRUE));
    for (const Note* n : {&toC[1], &toA[1]}) {
        EXPECT_EQ(reinterpret_cast<HWND>(n->wParam), c) << "wParam: the one deactivated";
        EXPECT_EQ(reinterpret_cast<HWND>(n->lParam), a) << "lParam: the one activated";
    }
    EXPECT_EQ(active(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetWindow(client, GW_CHILD), a);
}

TEST_F(MdiTest, ClickInAnInactiveChildActivatesIt) {
    HWND a = make("One");
    make("Two");
    const RECT r = rectInClient(a);
    // The second window is cascaded one step to the right, so a point 8 pixels from the left edge
    // is still uncovered and the click reaches the first window.
    POINT p{r.left + 8, r.top + 40};
    ClientToScreen(client, &p);
    queueClick(p);
    run();
    EXPECT_EQ(active(), a);
}

TEST_F(MdiTest, WindowMenuListsTheDocumentsWithTheActiveOneChecked) {
    make("One");
    HWND b = make("Two");
    make("Three");
    auto list = listed();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(GetMenuState(windowMenu, 4, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    using Entries = std::vector<std::pair<UINT, std::string>>;
    const Entries want{{kFirstChild, "&1 One"}, {kFirstChild + 1, "&2 Two"}, {kFirstChild + 2, "&3 Three"}};
    // Skips the separator, whose id and text are of no interest here.
    const Entries got(list.begin() + 1, list.end());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(GetMenuState(windowMenu, kFirstChild + 2, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(windowMenu, kFirstChild, MF_BYCOMMAND) & MF_CHECKED);
    // Choosing an entry reaches the client through the frame's default procedure.
    SendMessageA(f, WM_COMMAND, MAKEWPARAM(kFirstChild + 1, 0), 0);
    EXPECT_EQ(active(), b);
    EXPECT_TRUE(GetMenuState(windowMenu, kFirstChild + 1, MF_BYCOMMAND) & MF_CHECKED);
    // Renaming and destroying windows keep the list current.
    SetWindowTextA(b, "Renamed");
    char text[64] = {};
    GetMenuStringA(windowMenu, kFirstChild + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&2 Renamed");
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_FALSE(IsWindow(b));
    // The separator and the two documents left.
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_TRUE(active()) << "another window became active";
}

TEST_F(MdiTest, TenWindowsEndTheListWithTheOverflowEntry) {
    for (int i = 1; i <= 10; ++i) make("Doc" + std::to_string(i));
    const auto list = listed();
    // The ids follow the places in the list: kFirstChild to kFirstChild + 8 are the nine windows,
    // and kFirstChild + 9 is the overflow entry.
    ASSERT_EQ(list.size(), 11u); // separator, nine windows, the overflow entry
    for (UINT k = 0; k < 9; ++k) EXPECT_EQ(list[1 + k].first, kFirstChild + k);
    EXPECT_EQ(list[10].first, kFirstChild + 9);
    EXPECT_EQ(list[10].second, "&More Windows...");
    // The tenth window is active: it takes the ninth place.
    EXPECT_EQ(list[9].second, "&9 Doc10");
    EXPECT_TRUE(GetMenuState(windowMenu, kFirstChild + 8, MF_BYCOMMAND) & MF_CHECKED);
    // With nine the overflow entry goes.
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(active()), 0);
    EXPECT_EQ(listed().size(), 10u);
    // GetMenuState returns -1 for an id the menu does not have, which tells a removed entry from
    // one that is merely unchecked.
    EXPECT_EQ(GetMenuState(windowMenu, kFirstChild + 9, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MdiTest, CascadeAndTileLeaveMinimisedWindowsAtTheBottom) {
    HWND a = make("One"), b = make("Two"), c = make("Three");
    ShowWindow(b, SW_MINIMIZE);
    // Taken before any arranging, as the reference for both checks that the minimised window has
    // not moved.
    const RECT icon = rectInClient(b);
    RECT area;
    GetClientRect(client, &area);
    EXPECT_EQ(icon.bottom, area.bottom) << "a minimised window is a small caption at the bottom";
    EXPECT_EQ(icon.bottom - icon.top, GetSystemMetrics(SM_CYMINIMIZED));

    EXPECT_TRUE(SendMessageA(client, WM_MDICASCADE, 0, 0));
    {
        const RECT now = rectInClient(b);
        EXPECT_TRUE(EqualRect(&icon, &now)) << "the minimised window stays where it was";
    }
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const RECT ra = rectInClient(a), rc = rectInClient(c);
    EXPECT_EQ(rc.left - ra.left, step) << "two windows cascade, the top one in front";
    EXPECT_LE(ra.bottom, area.bottom - GetSystemMetrics(SM_CYMINIMIZED) + step);

    EXPECT_TRUE(SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0));
    // Tiling keeps one row free for minimised windows. With a client 400 high and minimised
    // windows 24 high, 376 remain, so the two horizontal tiles cover 0 to 188 and 188 to 376.
    const int usable = area.bottom - GetSystemMetrics(SM_CYMINIMIZED);
    // The tiles are dealt out from the top of the window order, so c, the active window, gets the
    // first and a the second.
    const RECT ta = rectInClient(a), tc = rectInClient(c);
    EXPECT_EQ(tc.top, 0);
    EXPECT_EQ(ta.top, usable / 2);
    EXPECT_EQ(ta.right - ta.left, area.right) << "horizontal tiles are full width";
    EXPECT_EQ(ta.bottom, usable);

    EXPECT_TRUE(SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0));
    EXPECT_EQ(rectInClient(c).left, 0);
    EXPECT_EQ(rectInClient(a).left, area.right / 2);
    EXPECT_EQ(rectInClient(a).bottom, usable);
    {
        const RECT now = rectInClient(b);
        EXPECT_TRUE(EqualRect(&icon, &now)) << "the minimised window stays where it was";
    }

    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(c, SW_MINIMIZE);
    EXPECT_FALSE(SendMessageA(client, WM_MDICASCADE, 0, 0)) << "nothing left to arrange";
    SendMessageA(client, WM_MDIICONARRANGE, 0, 0);
    // Although b was minimised first, a takes the leftmost place and b the one beside it.
    EXPECT_EQ(rectInClient(a).left, 0);
    EXPECT_EQ(rectInClient(b).left, GetSystemMetrics(SM_CXMINIMIZED));
}

TEST_F(MdiTest, MaximisedChildPutsItsButtonsIntoTheFrameBar) {
    HWND a = make("One"), b = make("Two");
    // Measured before maximising, so that both the shift by the icon and the return after
    // restoring can be checked against it.
    const RECT fileBefore = barItem(f, 0);
    SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    pl::RunUntilIdle();
    BOOL maximized = FALSE;
    EXPECT_EQ(active(&maximized), b);
    EXPECT_TRUE(maximized);
    RECT cr, area;
    GetClientRect(b, &cr);
    GetClientRect(client, &area);
    EXPECT_EQ(cr.right, area.right) << "the caption and frame lie outside the client";
    EXPECT_EQ(cr.bottom, area.bottom);
    const RECT file = barItem(f, 0);
    EXPECT_EQ(file.left, fileBefore.left + 20) << "the child's icon comes first";
    screenshot("menus/mdi_maximised.png");

    // Switching keeps the maximised state.
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(b));

    // The close button at the right end of the bar closes the active child.
    RECT wr;
    GetWindowRect(f, &wr);
    const int f4 = GetSystemMetrics(SM_CXFRAME);
    // A screen point inside the close button, counted back from the frame's right edge and halfway
    // down the bar. With the right edge at 720 and a frame of 4, x is 720 - 4 - 2 - 8 = 706.
    POINT close{wr.right - f4 - 2 - 8, file.top + GetSystemMetrics(SM_CYMENU) / 2};
    notes.clear();
    queueClick(close);
    run();
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(active(), b);
    EXPECT_TRUE(IsZoomed(b)) << "the next window takes the maximised state";

    SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(b), 0);
    pl::RunUntilIdle();
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(barItem(f, 0).left, fileBefore.left) << "the buttons leave the bar";
}

TEST_F(MdiTest, CtrlF6AndCtrlTabGoToTheNextWindowThroughTranslateMdiSysAccel) {
    HWND a = make("One"), b = make("Two"), c = make("Three");
    pl::InputEvent ctrl;
    ctrl.kind = pl::InputEvent::Kind::KeyDown;
    ctrl.vk = VK_CONTROL;
    // The message passed below says only which key went down. Whether Ctrl is held comes from the
    // keyboard state, so it has to be pressed through injected input first.
    pl::InjectInput(ctrl);
    MSG m{c, WM_KEYDOWN, VK_F6, 0, 0, {}};
    EXPECT_TRUE(TranslateMDISysAccel(client, &m));
    EXPECT_EQ(active(), b);
    // From top to bottom the order was c, b, a and is now b, a, c. That is why the next switch
    // goes to a and not back to c.
    EXPECT_EQ(GetWindow(GetWindow(client, GW_CHILD), GW_HWNDLAST), c) << "the one left goes to the bottom";
    m.wParam = VK_TAB;
    EXPECT_TRUE(TranslateMDISysAccel(client, &m));
    EXPECT_EQ(active(), a);
    m.wParam = 'A';
    EXPECT_FALSE(TranslateMDISysAccel(client, &m));
    // Ctrl must be released before the last check, and so that it is not left held down after the
    // test.
    ctrl.kind = pl::InputEvent::Kind::KeyUp;
    pl::InjectInput(ctrl);
    m.wParam = VK_F6;
    EXPECT_FALSE(TranslateMDISysAccel(client, &m)) << "F6 alone is not the window switch";
}

TEST_F(MdiTest, SystemCommandsOfAChildWorkThroughDefMdiChildProc) {
    HWND a = make("One"), b = make("Two");
    SendMessageA(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(b));
    EXPECT_EQ(active(), a) << "minimising hands the activation on";
    SendMessageA(b, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(b));
    EXPECT_EQ(active(), b);
    SendMessageA(b, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(b));
    SendMessageA(b, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(active(), a);
    // Zeroed, so both comparisons below fail if the child's default procedure leaves the structure
    // alone.
    MINMAXINFO mmi{};
    SendMessageA(a, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    RECT area;
    GetClientRect(client, &area);
    // A maximised child is larger than the client area and starts above it, which pushes its
    // caption and frame out of view.
    EXPECT_GT(mmi.ptMaxSize.x, area.right);
    EXPECT_LT(mmi.ptMaxPosition.y, 0);
}

} // namespace
