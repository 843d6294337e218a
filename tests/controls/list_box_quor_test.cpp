// The flat list box: the one-pixel border that replaces the client edge, the frame alone lit
// while the mouse is over it (an owner-drawn list counts its item draws), and a scroll bar that
// stays inside the painted frame.
#include <gtest/gtest.h>

#include "controls/list_box_quor.h"
#include "controls_fixture.h"
#include "platform/fw/crect.h"
#include "test_palette.h"

namespace {

// Tests a subclassed list box by reading its pixels back from the screen. The fixture sets a
// palette of distinct colours and opens a dialog; makeList puts a filled list in it, attached to
// the object under test, and ringIs checks the outermost pixels. Mouse moves then switch the frame
// between shadow and highlight, while the item draw count, the tracker's call log and the update
// region show that the client area is left alone.
constexpr int kListId = 401;
constexpr COLORREF kItemColour = RGB(30, 200, 90);

// An owner-drawn list that counts its item draws and fills each item in one colour.
class CountingList : public CListBoxQuor {
public:
    int m_nDraws = 0;
    // A solid fill lets one pixel inside an item show whether it is still on screen. The brush is
    // made for this draw, so it is deleted here too.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
        ++m_nDraws;
        HBRUSH brush = CreateSolidBrush(kItemColour);
        FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, brush);
        DeleteObject(brush);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override {
        lpMeasureItemStruct->itemHeight = 16;
    }
};

class ListBoxQuorTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        hDlg = MakeDialog(nullptr, RECT{20, 20, 340, 260});
        ASSERT_TRUE(hDlg);
        ASSERT_TRUE(dialog.SubclassWindow(hDlg)); // reflects WM_DRAWITEM to the list
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at a failed assertion, so hDlg may still be null.
        if (IsWindow(hDlg)) DestroyWindow(hDlg);
        ControlsTest::TearDown();
    }
    // Fills the plain control first and attaches the list object afterwards, so the object takes
    // over a window that still has its client edge and already holds its items.
    // LBS_NOINTEGRALHEIGHT keeps the exact height asked for instead of trimming it to whole items.
    HWND makeList(CListBoxQuor& list, int items, DWORD extra = 0, RECT r = RECT{20, 20, 170, 120}) {
        HWND h = MakeControl(hDlg, "LISTBOX", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                                 LBS_NOINTEGRALHEIGHT | extra,
                             r, kListId, WS_EX_CLIENTEDGE);
        EXPECT_TRUE(h);
        for (int i = 0; i < items; ++i) {
            // Fits the longest positive int: 5 characters, 10 digits and the terminator make 16.
            // LBS_HASSTRINGS makes even an owner-drawn list copy the text, so the buffer can be
            // reused.
            char text[16];
            std::snprintf(text, sizeof text, "Item %d", i + 1);
            SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        EXPECT_TRUE(list.SubclassWindow(h));
        // Callers read pixels and draw counts straight after this, so the first painting has to be
        // done here.
        idle();
        return h;
    }
    // Every pixel of the outermost ring of the window has this colour.
    testing::AssertionResult ringIs(HWND h, COLORREF c) const {
        CRect r;
        ::GetWindowRect(h, &r);
        // Coordinates count from the window's corner, not the client's: a window 150 by 100 has
        // rows 0 and 99 and columns 0 and 149 checked.
        for (int x = 0; x < r.Width(); ++x)
            for (int y : {0, int(r.Height()) - 1})
                if (windowPixel(h, x, y) != c)
                    return testing::AssertionFailure() << "(" << x << ", " << y << ")";
        for (int y = 0; y < r.Height(); ++y)
            for (int x : {0, int(r.Width()) - 1})
                if (windowPixel(h, x, y) != c)
                    return testing::AssertionFailure() << "(" << x << ", " << y << ")";
        return testing::AssertionSuccess();
    }

    // Built with the fixture, before SetUp creates a window, and destroyed after TearDown, so no
    // test window sees the colours change.
    DistinctPalette palette;
    HWND hDlg = nullptr;
    CWnd dialog;
};

} // namespace

TEST_F(ListBoxQuorTest, AttachingSwapsTheClientEdgeForAOnePixelShadowBorder) {
    CListBoxQuor list;
    HWND h = makeList(list, 3, 0, RECT{20, 20, 170, 120});
    EXPECT_EQ(list.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(list.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(list.m_tracker.m_hControl, h);
    EXPECT_EQ(list.m_tracker.m_wFlags, TRACK_FRAMECHANGED);
    // The frame was recalculated at once: one pixel on every side (no scroll bar: few items).
    CRect window, client;
    list.GetWindowRect(&window);
    list.GetClientRect(&client);
    POINT origin{0, 0};
    list.ClientToScreen(&origin);
    EXPECT_EQ(origin.x - window.left, 1);
    EXPECT_EQ(origin.y - window.top, 1);
    EXPECT_EQ(client.Height(), window.Height() - 2);
    EXPECT_TRUE(ringIs(h, DistinctPalette::kShadow));
    EXPECT_EQ(windowPixel(h, 1, window.Height() - 2), DistinctPalette::kWindow)
        << "inside the border the list's own background";
}

TEST_F(ListBoxQuorTest, HoverRepaintsOnlyTheFrame) {
    CountingList list;
    HWND h = makeList(list, 4, LBS_OWNERDRAWFIXED);
    ASSERT_GT(list.m_nDraws, 0) << "the items were drawn once";
    EXPECT_TRUE(ringIs(h, DistinctPalette::kShadow));
    EXPECT_EQ(windowPixel(h, 5, 5), kItemColour);
    const int draws = list.m_nDraws;

    // Starts logging after the list is set up, so the counts cover the hover alone.
    TrackerCallLog log(&list.m_tracker);
    moveToClient(h, 40, 30);
    EXPECT_TRUE(list.m_tracker.IsHover());
    EXPECT_TRUE(ringIs(h, DistinctPalette::kHighlight));
    EXPECT_EQ(list.m_nDraws, draws) << "no item was redrawn";
    ASSERT_EQ(log.count(TrackerCall::SetPos), 1);
    EXPECT_EQ(log.count(TrackerCall::Invalidate), 0);

    moveToClient(h, 60, 35);
    // One SetPos and one other call, which is not Invalidate; a second move that repeated either
    // would raise the total.
    EXPECT_EQ(log.calls.size(), 2u) << "later moves make no calls";

    moveToClient(hDlg, 280, 200);
    EXPECT_FALSE(list.m_tracker.IsHover());
    EXPECT_TRUE(ringIs(h, DistinctPalette::kShadow));
    EXPECT_EQ(list.m_nDraws, draws);
    EXPECT_EQ(windowPixel(h, 5, 5), kItemColour);
}

TEST_F(ListBoxQuorTest, FrameChangeLeavesTheClientAreaValid) {
    CListBoxQuor list;
    HWND h = makeList(list, 4);
    // Calls the tracker directly with no idle() before the check, so a client area made invalid
    // would still show in the update region.
    list.m_tracker.OnMouseMove(nullptr);
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(h, &update, FALSE)) << "only the frame waits for a paint";
    list.m_tracker.OnMouseLeave(nullptr);
}

TEST_F(ListBoxQuorTest, ScrollBarLiesInsideThePaintedFrame) {
    CListBoxQuor list;
    HWND h = makeList(list, 40);
    ASSERT_NE(list.GetStyle() & WS_VSCROLL, 0u);
    CRect window, client;
    list.GetWindowRect(&window);
    list.GetClientRect(&client);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(client.Width(), window.Width() - 2 - cx)
        << "the scroll bar is between client and border";
    // Shadow must come first: the second pass moves the mouse in, and nothing moves it out again.
    for (COLORREF frame : {DistinctPalette::kShadow, DistinctPalette::kHighlight}) {
        if (frame == DistinctPalette::kHighlight) moveToClient(h, 30, 30);
        EXPECT_TRUE(ringIs(h, frame));
        // The scroll bar's arrow buttons in the face colour, just inside the frame.
        const int left = window.Width() - 1 - cx;
        EXPECT_EQ(windowPixel(h, left + 3, 3), DistinctPalette::kFace);
        EXPECT_EQ(windowPixel(h, left + 3, window.Height() - 4), DistinctPalette::kFace);
        EXPECT_NE(windowPixel(h, left + 1, window.Height() / 2), frame)
            << "the track is not covered by the frame";
    }
}

TEST_F(ListBoxQuorTest, ScreenshotIdleAndHot) {
    CListBoxQuor idleList, hotList;
    makeList(idleList, 6, 0, RECT{20, 20, 150, 140});
    HWND hot = MakeControl(hDlg, "LISTBOX", "",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                           RECT{170, 20, 300, 140}, kListId + 1, WS_EX_CLIENTEDGE);
    ASSERT_TRUE(hot);
    for (int i = 0; i < 20; ++i)
        SendMessageA(hot, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Entry"));
    ASSERT_TRUE(hotList.SubclassWindow(hot));
    // Selects the second item before painting, so the picture shows a selection in the idle list.
    idleList.SetCurSel(1);
    idle();
    moveToClient(hot, 40, 40);
    EXPECT_TRUE(hotList.m_tracker.IsHover());
    RECT r{20, 20, 340, 260};
    screenshot("flat_list_boxes", &r);
    EXPECT_TRUE(ringIs(idleList.m_hWnd, DistinctPalette::kShadow));
    EXPECT_TRUE(ringIs(hot, DistinctPalette::kHighlight));
}
