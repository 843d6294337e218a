// The status bar: parts and their rectangles, texts and types, borders, the minimum height,
// the simple mode, its place in the parent, its pane borders and the size grip.
#include <algorithm>
#include <cstring>

#include "comctl_fixture.h"

namespace {

// Creates status bars in a fresh frame and checks them from outside, by the answers to their
// messages, by their window rectangles and by the pixels they paint. SetUp makes the frame, bar()
// puts a control into it, and the other helpers measure its parts. Layout is brought up to date by
// sending WM_SIZE to the bar, which the tests do themselves after moving the frame or changing the
// minimum height. Tests that read pixels call idle() first so that pending painting is done.
class StatusBarTest : public ComctlTest {
protected:
    // The base SetUp runs first because parentWindow() belongs to the fixture it prepares. The
    // frame is an overlapped window so that it can be maximised and restored.
    void SetUp() override {
        ComctlTest::SetUp();
        frame = parentWindow(RECT{0, 0, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    // The bar is created with no size, so its place and height come from the control's own layout.
    // The frame owns it as a child window.
    HWND bar(DWORD style = SBARS_SIZEGRIP) {
        HWND sb = CreateWindowExA(0, STATUSCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0,
                                  0, 0, frame, reinterpret_cast<HMENU>(0xE801), nullptr, nullptr);
        idle();
        return sb;
    }
    RECT partRect(HWND sb, int index) {
        // The -1 values make an unanswered SB_GETRECT easy to tell from a real rectangle, since
        // the failed expectation does not stop the test.
        RECT r{-1, -1, -1, -1};
        EXPECT_TRUE(
            SendMessageA(sb, SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    int clientHeight(HWND hwnd) {
        RECT r{};
        GetClientRect(hwnd, &r);
        return r.bottom;
    }
    // Counts the pixels of a client rectangle that are not the face colour.
    int inkIn(HWND hwnd, RECT r) {
        // A comparison counts as 1 or 0, so the sum is the number of differing pixels. The right
        // and bottom edges are exclusive.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += clientPixel(hwnd, x, y) != GetSysColor(COLOR_BTNFACE);
        return n;
    }
    HWND frame = nullptr;
};

TEST_F(StatusBarTest, SitsAtTheBottomOfItsParent) {
    HWND sb = bar();
    RECT parentClient{}, r{};
    GetClientRect(frame, &parentClient);
    GetWindowRect(sb, &r);
    // A RECT is passed as two points, which turns both corners from screen to client coordinates
    // of the frame in one call.
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, parentClient.right);
    EXPECT_EQ(r.bottom, parentClient.bottom);
    EXPECT_GT(r.bottom - r.top, 4);

    MoveWindow(frame, 0, 0, 500, 350, TRUE);
    // Both parameters are zero, so the new place has to come from the parent's client area and not
    // from the message.
    SendMessageA(sb, WM_SIZE, 0, 0); // the parent passes its WM_SIZE on
    GetClientRect(frame, &parentClient);
    GetWindowRect(sb, &r);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.right, parentClient.right);
    EXPECT_EQ(r.bottom, parentClient.bottom);
}

TEST_F(StatusBarTest, NoParentAlignOrNoResizeKeepsTheCreatorsPlace) {
    // Either style set must keep the rectangle given at creation, even after WM_SIZE: left 5 plus
    // width 100 gives right 105, and top 6 plus height 30 gives bottom 36.
    for (DWORD style : {CCS_NORESIZE, CCS_NOPARENTALIGN | CCS_NORESIZE}) {
        HWND sb = CreateWindowExA(0, STATUSCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | style, 5, 6,
                                  100, 30, frame, nullptr, nullptr, nullptr);
        SendMessageA(sb, WM_SIZE, 0, 0);
        RECT r{};
        GetWindowRect(sb, &r);
        MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 6);
        EXPECT_EQ(r.right, 105);
        EXPECT_EQ(r.bottom, 36);
        DestroyWindow(sb);
    }
}

TEST_F(StatusBarTest, PartsAndTheirRectangles) {
    HWND sb = bar();
    int one[1] = {};
    // A new bar already has one part, which runs to the end of the bar.
    EXPECT_EQ(SendMessageA(sb, SB_GETPARTS, 1, reinterpret_cast<LPARAM>(one)), 1);
    EXPECT_EQ(one[0], -1);

    const int rights[3] = {100, 200, -1};
    EXPECT_TRUE(SendMessageA(sb, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
    // There is room for four edges but three parts exist; the 77 shows whether the control writes
    // past the third.
    int got[4] = {0, 0, 0, 77};
    EXPECT_EQ(SendMessageA(sb, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(got)), 3);
    EXPECT_EQ(got[0], 100);
    EXPECT_EQ(got[2], -1);
    EXPECT_EQ(got[3], 77) << "only as many as there are";
    // With no room and no buffer the message still answers the number of parts.
    EXPECT_EQ(SendMessageA(sb, SB_GETPARTS, 0, 0), 3);

    int h = clientHeight(sb);
    RECT client{};
    GetClientRect(sb, &client);
    // A part after the first starts 2 pixels past the edge before it: 100 + 2 = 102 and 200 + 2 =
    // 202. The edge -1 is reported as the client width.
    struct Case {
        int index, left, right;
    } cases[] = {{0, 0, 100}, {1, 102, 200}, {2, 202, client.right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RECT r = partRect(sb, c.index);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.bottom, h - 2);
    }
    RECT r{};
    // Parts count from 0, so index 3 is the first that does not exist. A request for zero parts is
    // refused too.
    EXPECT_FALSE(SendMessageA(sb, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&r)));
    EXPECT_FALSE(SendMessageA(sb, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(rights)));
}

TEST_F(StatusBarTest, BordersAreThePlatforms) {
    HWND sb = bar();
    int borders[3] = {-1, -1, -1};
    EXPECT_TRUE(SendMessageA(sb, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    // In order: the horizontal border, the vertical border and the gap between parts. The last two
    // account for the top of 2 and the left edge of 102 in the rectangles test.
    EXPECT_EQ(borders[0], 0);
    EXPECT_EQ(borders[1], 2);
    EXPECT_EQ(borders[2], 2);
}

TEST_F(StatusBarTest, TextsKeepTheirTypes) {
    HWND sb = bar();
    const int rights[3] = {100, 200, -1};
    SendMessageA(sb, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights));
    struct Case {
        int part;
        UINT type;
        const char* text;
    } cases[] = {
        {0, 0, "Ready"}, {1, SBT_NOBORDERS, "CAP"}, {2, SBT_POPOUT, "NUM"}, {1, SBT_NOBORDERS, ""}};
    // Part 1 is set twice, the second time to an empty text, which must replace "CAP".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The part index and the drawing type share wParam: the index in the low byte, the type in
        // the bits above it.
        EXPECT_TRUE(SendMessageA(sb, SB_SETTEXT, static_cast<WPARAM>(c.part) | c.type,
                                 reinterpret_cast<LPARAM>(c.text)));
        // The old content shows that an empty text is really written, as a terminator at the
        // start.
        char buffer[32] = "garbage";
        LRESULT r = SendMessageA(sb, SB_GETTEXT, static_cast<WPARAM>(c.part),
                                 reinterpret_cast<LPARAM>(buffer));
        // The answer packs the length in the low word and the type in the high word, so "CAP"
        // without borders gives 3 and SBT_NOBORDERS.
        EXPECT_EQ(LOWORD(r), std::strlen(c.text));
        EXPECT_EQ(HIWORD(r), c.type);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(SendMessageA(sb, SB_GETTEXTLENGTH, static_cast<WPARAM>(c.part), 0),
                  MAKELONG(std::strlen(c.text), c.type));
    }
    // An owner-drawn part keeps lParam as a plain value. SB_GETTEXT then returns that value
    // instead of a length, and needs no buffer.
    EXPECT_TRUE(SendMessageA(sb, SB_SETTEXT, 2 | SBT_OWNERDRAW, 0x5A5A));
    EXPECT_EQ(SendMessageA(sb, SB_GETTEXT, 2, 0), 0x5A5A);
    EXPECT_FALSE(SendMessageA(sb, SB_SETTEXT, 3, reinterpret_cast<LPARAM>("no such part")));
}

TEST_F(StatusBarTest, MinimumHeightIsTheDrawingAreaWithoutBorders) {
    HWND sb = bar();
    int natural = clientHeight(sb);
    SendMessageA(sb, SB_SETMINHEIGHT, 40, 0);
    EXPECT_EQ(clientHeight(sb), natural) << "not before the bar is sized again";
    SendMessageA(sb, WM_SIZE, 0, 0);
    // The minimum covers the drawing area alone; the vertical border of 2 is added above and
    // below, giving 44.
    EXPECT_EQ(clientHeight(sb), 40 + 2 * 2);
    RECT r = partRect(sb, 0);
    EXPECT_EQ(r.bottom - r.top, 40);
    SendMessageA(sb, SB_SETMINHEIGHT, 1, 0);
    SendMessageA(sb, WM_SIZE, 0, 0);
    EXPECT_EQ(clientHeight(sb), natural) << "the text's height still counts";
}

TEST_F(StatusBarTest, SimpleModeShowsItsOwnText) {
    HWND sb = bar();
    const int rights[2] = {100, -1};
    SendMessageA(sb, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
    SendMessageA(sb, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("pane"));
    // The simple text has its own slot and can be set while the parts are still showing.
    SendMessageA(sb, SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("menu prompt"));
    EXPECT_FALSE(SendMessageA(sb, SB_ISSIMPLE, 0, 0));
    SendMessageA(sb, SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(SendMessageA(sb, SB_ISSIMPLE, 0, 0));
    RECT client{};
    GetClientRect(sb, &client);
    // In simple mode part 0 is reported as the whole bar, so its right edge is the client width
    // and not 100.
    RECT r = partRect(sb, 0);
    EXPECT_EQ(r.right, client.right);
    char buffer[32] = {};
    SendMessageA(sb, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "pane") << "the parts keep their texts";
    SendMessageA(sb, SB_SIMPLE, FALSE, 0);
    EXPECT_EQ(partRect(sb, 0).right, 100);
}

TEST_F(StatusBarTest, PanesHaveOnePixelSunkenBordersUnlessTold) {
    // There is no size grip here, as its pixels would lie in the corner of the last pane that is
    // read below.
    HWND sb = bar(0);
    const int rights[2] = {100, -1};
    SendMessageA(sb, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
    SendMessageA(sb, SB_SETTEXT, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(""));
    idle();
    RECT a = partRect(sb, 0), b = partRect(sb, 1);
    // A sunken border is dark at the top left and light at the bottom right. The far corner is at
    // right - 1 and bottom - 1 because those edges are exclusive.
    EXPECT_EQ(clientPixel(sb, a.left, a.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(clientPixel(sb, a.right - 1, a.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(clientPixel(sb, a.left + 1, a.top + 1), GetSysColor(COLOR_BTNFACE))
        << "one pixel only";
    EXPECT_EQ(clientPixel(sb, a.left, 0), GetSysColor(COLOR_BTNFACE)) << "the bar's own background";
    EXPECT_EQ(clientPixel(sb, b.left, b.top), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(clientPixel(sb, b.right - 1, b.bottom - 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(StatusBarTest, TabsCentreAndRightAlignTheText) {
    HWND sb = bar(0);
    // Text before the first tab goes left, text between the tabs is centred, and text after the
    // second goes right.
    SendMessageA(sb, SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>("LLL\tCCC\tRRR"));
    idle();
    RECT r = partRect(sb, 0);
    // The empty gaps prove that the three texts stand apart. For a part 390 wide starting at 0,
    // the gaps are 45 to 130 and 260 to 345, and the centre strip is 175 to 215.
    int w = r.right - r.left, third = w / 3;
    RECT left{r.left, r.top, r.left + 40, r.bottom},
        gapA{r.left + 45, r.top, r.left + third, r.bottom};
    RECT centre{r.left + w / 2 - 20, r.top, r.left + w / 2 + 20, r.bottom};
    RECT gapB{r.right - third, r.top, r.right - 45, r.bottom},
        right{r.right - 40, r.top, r.right, r.bottom};
    EXPECT_GT(inkIn(sb, left), 0);
    EXPECT_EQ(inkIn(sb, gapA), 0);
    EXPECT_GT(inkIn(sb, centre), 0);
    EXPECT_EQ(inkIn(sb, gapB), 0);
    EXPECT_GT(inkIn(sb, right), 0);
}

TEST_F(StatusBarTest, SizeGripGoesWhenTheFrameIsMaximised) {
    HWND sb = bar(SBARS_SIZEGRIP);
    SendMessageA(sb, SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(""));
    idle();
    RECT client{};
    GetClientRect(sb, &client);
    // An 11 by 11 square, one pixel in from the bottom right corner. It is worked out again after
    // each change of the frame, since the client size changes with it.
    RECT corner{client.right - 12, client.bottom - 12, client.right - 1, client.bottom - 1};
    EXPECT_GT(inkIn(sb, corner), 0) << "the grip";

    ShowWindow(frame, SW_MAXIMIZE);
    // The grip depends on the frame's state, and the bar gets its chance to notice through this
    // message.
    SendMessageA(sb, WM_SIZE, 0, 0);
    idle();
    GetClientRect(sb, &client);
    corner = RECT{client.right - 12, client.bottom - 12, client.right - 1, client.bottom - 1};
    EXPECT_EQ(inkIn(sb, corner), 0) << "no grip on a maximised frame";

    ShowWindow(frame, SW_RESTORE);
    SendMessageA(sb, WM_SIZE, 0, 0);
    idle();
    GetClientRect(sb, &client);
    corner = RECT{client.right - 12, client.bottom - 12, client.right - 1, client.bottom - 1};
    EXPECT_GT(inkIn(sb, corner), 0);
}

TEST_F(StatusBarTest, OwnerDrawnPartIsDrawnByTheParent) {
    HWND recorder = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    HWND sb = CreateWindowExA(0, STATUSCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              recorder, reinterpret_cast<HMENU>(0xE801), nullptr, nullptr);
    idle();
    // Messages from creating the bar are dropped, so the count below covers the change of text
    // alone.
    Log().clear();
    SendMessageA(sb, SB_SETTEXT, 0 | SBT_OWNERDRAW, 0x77);
    EXPECT_EQ(SendMessageA(sb, SB_GETTEXT, 0, 0), 0x77);
    idle();
    auto draws = LogOf(WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].hwnd, recorder);
    // For WM_DRAWITEM wParam is the id of the control, here the one given as its menu handle.
    EXPECT_EQ(draws[0].wParam, 0xE801u);
}

} // namespace
