// Window creation and destruction, the tree, z-order, attributes, positions and frames.
#include "core_fixture.h"

using Kind = pl::InputEvent::Kind;

// The first five messages are compared and later ones are left open. The size check before the
// comparison is an ASSERT because begin() + 5 would run past the end of a shorter list.
TEST_F(CoreTest, CreationAndDestructionFollowThePlatformsMessageOrder) {
    HWND parent = top(WS_OVERLAPPEDWINDOW);
    HWND c = child(parent, 7, RECT{0, 0, 50, 50});
    std::vector<UINT> created = MessagesTo(c);
    std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    ASSERT_GE(created.size(), expected.size());
    EXPECT_EQ(std::vector<UINT>(created.begin(), created.begin() + 5), expected);

    Log().clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Recorded& r : Log())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.push_back({r.hwnd, r.msg});
    // WM_DESTROY goes from parent to child, so the parent can still use its children while
    // handling it. WM_NCDESTROY goes the other way, so the parent's is the last message of the
    // four.
    std::vector<std::pair<HWND, UINT>> want{
        {parent, WM_DESTROY}, {c, WM_DESTROY}, {c, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, want);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(c));
}

TEST_F(CoreTest, StaleHandlesStayInvalidWhenTheirSlotIsReused) {
    HWND first = top();
    DestroyWindow(first);
    // The second window may take over the slot that the first one freed. The handles must still
    // differ, or the calls below on the old handle would act on the new window.
    HWND second = top();
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(SendMessageA(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(SetWindowPos(first, nullptr, 0, 0, 5, 5, SWP_NOZORDER));
    EXPECT_TRUE(IsWindow(second));
}

TEST_F(CoreTest, ChildrenKeepCreationOrderAndMoveInZOrder) {
    HWND parent = top();
    HWND a = child(parent, 1, RECT{0, 0, 10, 10});
    HWND b = child(parent, 2, RECT{0, 0, 10, 10});
    HWND c = child(parent, 3, RECT{0, 0, 10, 10});
    // New children go below their siblings, so the order from the top is a, b, c.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    // This gives c, a, b. The next call names a as the window to insert after, which puts c
    // directly below a: a, c, b.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    EXPECT_EQ(GetDlgItem(parent, 2), b);
    EXPECT_EQ(GetDlgCtrlID(b), 2);
    EXPECT_EQ(GetParent(b), parent);
    EXPECT_TRUE(IsChild(parent, b));
}

TEST_F(CoreTest, ChildWindowFromPointPassesOverOnlyTheChildrenItIsAskedTo) {
    // Three children stacked at one point, the topmost hidden, the next disabled, then a
    // transparent one; the parent where none is left.
    HWND parent = top();
    HWND hidden = child(parent, 1, RECT{0, 0, 50, 50}, WS_CHILD);
    HWND disabled = child(parent, 2, RECT{0, 0, 50, 50}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND clear = child(parent, 3, RECT{0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, WS_EX_TRANSPARENT);
    const POINT pt{20, 20};
    struct Case {
        UINT flags;
        HWND want;
    } cases[] = {{CWP_ALL, hidden},
                 {CWP_SKIPINVISIBLE, disabled},
                 {CWP_SKIPINVISIBLE | CWP_SKIPDISABLED, clear},
                 {CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT, parent}};
    // Each row adds one flag and so uncovers the next window down. With all three children skipped
    // the point is still inside the parent, which then answers itself.
    for (const Case& c : cases)
        EXPECT_EQ(ChildWindowFromPointEx(parent, pt, c.flags), c.want) << c.flags;
    EXPECT_EQ(ChildWindowFromPoint(parent, pt), hidden) << "the plain search skips nothing";
    EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{-500, 20}, CWP_ALL), nullptr)
        << "outside the parent";
}

TEST_F(CoreTest, ClientAreaFollowsTheFrameStyles) {
    struct Case {
        DWORD style, exStyle;
        RECT insets; // left, top, right, bottom
    } cases[] = {
        {WS_CHILD, 0, {0, 0, 0, 0}},
        {WS_CHILD | WS_BORDER, 0, {1, 1, 1, 1}},
        {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {WS_CHILD | WS_BORDER | WS_VSCROLL, 0, {1, 1, 17, 1}},
        {WS_CHILD | WS_DLGFRAME, 0, {3, 3, 3, 3}},
        {WS_CHILD | WS_CAPTION, 0, {3, 22, 3, 3}},
        {WS_CHILD | WS_CAPTION | WS_THICKFRAME, 0, {4, 23, 4, 4}},
    };
    HWND parent = top();
    for (const Case& c : cases) {
        // The insets are measured on a window 100 by 80. With border and scroll bar the right
        // inset is 1 + 16 = 17; with a caption the top is the frame plus 19, so 3 + 19 = 22 or,
        // with the thick frame, 4 + 19 = 23.
        HWND w = child(parent, 1, RECT{5, 5, 105, 85}, c.style, c.exStyle);
        RECT wr, cr;
        GetWindowRect(w, &wr);
        GetClientRect(w, &cr);
        POINT o{0, 0};
        ClientToScreen(w, &o);
        EXPECT_EQ(o.x - wr.left, c.insets.left) << std::hex << c.style;
        EXPECT_EQ(o.y - wr.top, c.insets.top) << std::hex << c.style;
        // The client rectangle starts at (0, 0), so its right edge has to be moved by the client
        // origin before it can be compared with the screen rectangle.
        EXPECT_EQ(wr.right - (o.x + cr.right), c.insets.right) << std::hex << c.style;
        EXPECT_EQ(wr.bottom - (o.y + cr.bottom), c.insets.bottom) << std::hex << c.style;
        RECT adjusted{0, 0, cr.right, cr.bottom};
        // Going back from client to window must give the same width: for the plain caption case
        // the client is 94 wide, and 94 + 3 + 3 is 100 again.
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(adjusted.right - adjusted.left, wr.right - wr.left);
        DestroyWindow(w);
    }
}

TEST_F(CoreTest, SetWindowPosReportsChangesAndFrameChangeRecalculates) {
    HWND parent = top();
    HWND w = child(parent, 1, RECT{0, 0, 40, 30}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    // Creation and first paint are finished and dropped from the log, so what is seen next comes
    // from SetWindowPos alone.
    idle();
    Log().clear();
    SetWindowPos(w, nullptr, 5, 6, 50, 40, SWP_NOZORDER);
    std::vector<UINT> seen = MessagesTo(w);
    auto has = [&](UINT m) { return std::find(seen.begin(), seen.end(), m) != seen.end(); };
    EXPECT_TRUE(has(WM_WINDOWPOSCHANGING));
    EXPECT_TRUE(has(WM_NCCALCSIZE));
    EXPECT_TRUE(has(WM_WINDOWPOSCHANGED));
    EXPECT_TRUE(has(WM_SIZE));
    EXPECT_TRUE(has(WM_MOVE));

    // Swap the sunken edge for a one-pixel border, as a flat list box does.
    SetWindowLongA(w, GWL_EXSTYLE, 0);
    SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(GetWindowLongA(w, GWL_STYLE) | WS_BORDER));
    Log().clear();
    // The zeros are ignored because of the no-move and no-size flags. SWP_FRAMECHANGED is what
    // makes the window work out its client area again after the style change.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_FALSE(LogOf(WM_NCCALCSIZE).empty());
    RECT cr;
    GetClientRect(w, &cr);
    // The window is 50 wide. The sunken edge took 2 pixels a side and left 46; the border takes 1
    // a side and leaves 48.
    EXPECT_EQ(cr.right, 48);
    idle();
    EXPECT_FALSE(LogOf(WM_NCPAINT).empty());
}

TEST_F(CoreTest, ShowWindowMinimisesMaximisesAndRestores) {
    HWND parent = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
    HWND w = child(parent, 1, RECT{20, 20, 120, 100},
                   WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
    RECT before;
    GetWindowRect(w, &before);
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    RECT pc, r;
    GetClientRect(parent, &pc);
    GetWindowRect(w, &r);
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    // Window rectangles are in screen coordinates, so the parent's client origin is taken off
    // before comparing with its client height.
    EXPECT_EQ(r.bottom - o.y, pc.bottom); // minimised windows line up at the bottom
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    RECT client;
    GetClientRect(w, &client);
    // The thick frame is 4 pixels a side, so a window that just fits the parent has a client area
    // 8 narrower; one whose frame hangs outside has more.
    EXPECT_GE(client.right, pc.right - 8);
    // The window went from minimised straight to maximised, so the restore must bring back the
    // rectangle from before both.
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.bottom, before.bottom);
    EXPECT_FALSE(IsIconic(w) || IsZoomed(w));
}

TEST_F(CoreTest, SubclassingThroughTheWindowProcedure) {
    // The lambda must capture nothing to convert to a window procedure, so what it needs is
    // static. The counter is reset because statics outlive a single run of the test.
    static WNDPROC original;
    static int seen;
    seen = 0;
    HWND w = top();
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        w, GWL_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER + 5) ++seen;
            return CallWindowProcA(original, h, m, wp, lp);
        })));
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(seen, 1);
    // The narrow long value is a token that still reaches the procedure.
    LONG token = GetWindowLongA(w, GWL_WNDPROC);
    // A 64-bit address does not fit in a LONG, so the value is a token that CallWindowProcA must
    // recognise. Widening it through uint32_t keeps a token with its top bit set from being
    // sign-extended into another value.
    EXPECT_EQ(CallWindowProcA(
                  reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(static_cast<uint32_t>(token))),
                  w, WM_USER + 5, 0, 0),
              0);
    EXPECT_EQ(seen, 2);
    // Writing the token back must install the procedure it stands for, so the count goes up once
    // more.
    SetWindowLongA(w, GWL_WNDPROC, token);
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(seen, 3);
}

TEST_F(CoreTest, TextAndLongValues) {
    HWND w = top();
    SetWindowTextA(w, "Pellorin - NewFile1");
    char buffer[8];
    // The buffer holds 8 bytes, so 7 characters and the terminator fit. The count returned leaves
    // out the terminator, while the length call reports the full 19.
    EXPECT_EQ(GetWindowTextA(w, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Pellori");
    EXPECT_EQ(GetWindowTextLengthA(w), 19);
    EXPECT_EQ(backend.title(), "Pellorin - NewFile1");
    SetWindowLongPtrA(w, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrA(w, GWL_USERDATA), 1234);
    EnableWindow(w, FALSE);
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_DISABLED);
}
