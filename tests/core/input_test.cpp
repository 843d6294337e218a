// Mouse and keyboard routing, capture, focus and activation, leave tracking, timers, the queue.
#include <gmock/gmock.h>

#include "core_fixture.h"

using Kind = pl::InputEvent::Kind;

// The popup has no frame, so its client area starts at (100, 100) and the child's at (110, 120).
// The log is read right after the helper calls with no idle() between, so the test counts on the
// mouse helper having its messages delivered by the time it returns.
TEST_F(CoreTest, ClicksGoToTheChildUnderTheCursorInClientCoordinates) {
    HWND parent = top(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
    HWND c = child(parent, 1, RECT{10, 20, 110, 120});
    Log().clear();
    mouse(Kind::MouseMove, 130, 150);
    mouse(Kind::MouseDown, 130, 150);
    mouse(Kind::MouseUp, 130, 150);
    auto downs = LogOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, c);
    // Screen x 130 less the popup's 100 and the child's 10 gives 20; screen y 150 less 100 and 20
    // gives 30.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 30);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(LogOf(WM_LBUTTONUP).size(), 1u);
    EXPECT_FALSE(LogOf(WM_SETCURSOR).empty());
    // The press landed on the child, but a child is not activated itself: activation goes to its
    // top-level window.
    EXPECT_EQ(GetActiveWindow(), parent);
}

TEST_F(CoreTest, SecondClickInTimeIsADoubleClick) {
    HWND w = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    Log().clear();
    // The presses are 100 ms apart on the back-end's clock. The second is reported as
    // WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to it, hence one of each.
    for (int i = 0; i < 2; ++i) {
        mouse(Kind::MouseDown, 10, 10);
        mouse(Kind::MouseUp, 10, 10);
        backend.advanceClock(100);
    }
    EXPECT_EQ(LogOf(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(LogOf(WM_LBUTTONDBLCLK).size(), 1u);
    // With the 100 ms already added after the second click, the third press comes 1100 ms after
    // the second, too late to pair with it, so it is a plain press again.
    backend.advanceClock(1000);
    mouse(Kind::MouseDown, 10, 10);
    EXPECT_EQ(LogOf(WM_LBUTTONDOWN).size(), 2u);
    (void)w;
}

TEST_F(CoreTest, CaptureReceivesMouseOutsideItsWindow) {
    HWND a = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND b = top(WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100});
    // Until ReleaseCapture the window under the cursor does not matter: (250, 50) lies over b, yet
    // the move goes to a. Its coordinates are a's and are not clipped, so x is 250 in a window 100
    // pixels wide.
    SetCapture(a);
    Log().clear();
    mouse(Kind::MouseMove, 250, 50);
    auto moves = LogOf(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 250);
    ReleaseCapture();
    // Without this the captured move would still be first in the log, and at(0) below would find a
    // instead of b.
    Log().clear();
    mouse(Kind::MouseMove, 251, 50);
    EXPECT_EQ(LogOf(WM_MOUSEMOVE).at(0).hwnd, b);
}

TEST_F(CoreTest, LeaveTrackingPostsOneLeaveAndCanBeCancelled) {
    HWND parent = top(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    HWND a = child(parent, 1, RECT{0, 0, 100, 100});
    HWND b = child(parent, 2, RECT{100, 0, 200, 100});
    // The cursor must be over a before tracking is asked for; otherwise the leave would come at
    // once, as the last step of this test shows.
    mouse(Kind::MouseMove, 50, 50);
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, a, 0};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().clear();
    mouse(Kind::MouseMove, 60, 50);
    EXPECT_TRUE(LogOf(WM_MOUSELEAVE).empty());
    // x 150 crosses from a (0 to 100) into b (100 to 200), which uses up the request on a.
    mouse(Kind::MouseMove, 150, 50);
    auto leaves = LogOf(WM_MOUSELEAVE);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].hwnd, a);
    mouse(Kind::MouseMove, 50, 50);
    EXPECT_EQ(LogOf(WM_MOUSELEAVE).size(), 1u); // a leave is asked for once

    TRACKMOUSEEVENT onB{sizeof onB, TME_LEAVE, b, 0};
    mouse(Kind::MouseMove, 150, 50);
    TrackMouseEvent(&onB);
    // The cancel names the same window and the same kind of tracking as the request it withdraws.
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_CANCEL | TME_LEAVE, b, 0};
    TrackMouseEvent(&cancel);
    Log().clear();
    // (250, 150) is outside both children, so b is really left and a request still standing would
    // have produced its message.
    mouse(Kind::MouseMove, 250, 150);
    EXPECT_TRUE(LogOf(WM_MOUSELEAVE).empty());

    // Asking while the cursor is already elsewhere gives the leave at once.
    TrackMouseEvent(&onB);
    // The leave is posted rather than sent, so the queue has to run before it can be in the log.
    idle();
    EXPECT_EQ(LogOf(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(CoreTest, ActivationAndFocusMessages) {
    HWND first = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = child(first, 1, RECT{0, 0, 50, 20});
    SetFocus(edit);
    EXPECT_EQ(GetFocus(), edit);
    Log().clear();
    // Creating a visible top-level window activates it. The window losing activation is told
    // first, with the new one in lParam, and the new one after it, so the order of the first two
    // entries is part of the check.
    HWND second = top(WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{300, 300, 400, 400});
    EXPECT_EQ(GetActiveWindow(), second);
    auto acts = LogOf(WM_ACTIVATE);
    ASSERT_GE(acts.size(), 2u);
    EXPECT_EQ(acts[0].hwnd, first);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_INACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(acts[0].lParam), second);
    EXPECT_EQ(acts[1].hwnd, second);
    // Nothing here calls SetFocus for the second window: the focus follows the activation and is
    // taken from the edit child, which gets the single WM_KILLFOCUS.
    EXPECT_EQ(GetFocus(), second);
    auto kills = LogOf(WM_KILLFOCUS);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].hwnd, edit);
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), first);
}

namespace {

// For a WS_POPUP window the parent argument sets the owner. CreateWindowExA takes a width and a
// height, so the rectangle's right and bottom are turned into sizes. The popup is created visible
// and so becomes active, which the tests below rely on.
HWND OwnedPopup(HWND owner, RECT r) {
    return CreateWindowExA(0, "Recorder", "Popup", WS_POPUP | WS_VISIBLE | WS_CAPTION, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr,
                           nullptr);
}

} // namespace

TEST_F(CoreTest, SetFocusDoesNotActivateAWindowThatAModalOneKeepsDisabled) {
    HWND main = top();
    HWND document = child(main, 1, RECT{0, 0, 50, 20});
    SetFocus(document);
    HWND dialog = OwnedPopup(main, RECT{100, 100, 300, 200});
    HWND button = child(dialog, 2, RECT{10, 10, 60, 30});
    // This is the state a modal dialog sets up: the owner is disabled while the popup it owns
    // stays enabled and active.
    EnableWindow(main, FALSE);
    SetFocus(button);
    ASSERT_EQ(GetActiveWindow(), dialog);

    // The document child is not disabled itself; its top-level window is, and that is enough to
    // refuse. A refused call returns null and must leave both the active window and the focus as
    // they were.
    EXPECT_EQ(SetFocus(document), nullptr) << "refused";
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), button);
    Log().clear();
    key('Z', true);
    key('Z', false);
    auto keys = LogOf(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, button) << "the key reaches the dialog, not the window behind it";

    // The same call now succeeds and brings main forward, which shows that the refusal hung on the
    // disabled state alone.
    EnableWindow(main, TRUE);
    SetFocus(document);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), document);
}

TEST_F(CoreTest, TheLastActivePopupIsTheFamilysMostRecentlyActiveWindow) {
    HWND main = top();
    EXPECT_EQ(GetLastActivePopup(main), main) << "it owns nothing yet";
    HWND dialog = OwnedPopup(main, RECT{100, 100, 300, 200});
    ASSERT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetLastActivePopup(main), dialog);
    EXPECT_EQ(GetLastActivePopup(dialog), dialog) << "an owned window answers itself";
    // The chain is main, dialog, question: the answer for main has to follow ownership through
    // more than one level.
    HWND question = OwnedPopup(dialog, RECT{150, 150, 250, 180});
    EXPECT_EQ(GetLastActivePopup(main), question) << "owned through the dialog";
    DestroyWindow(question);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetLastActivePopup(main), dialog);

    HWND stranger = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{400, 300, 600, 400});
    ASSERT_EQ(GetActiveWindow(), stranger);
    EXPECT_EQ(GetLastActivePopup(main), dialog) << "another family's activation";
    SetActiveWindow(main);
    EXPECT_EQ(GetLastActivePopup(main), main);
    // The dialog is made the last active one again just before it dies, so a remembered handle
    // would now be stale and main must answer with itself.
    SetActiveWindow(dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetLastActivePopup(main), main) << "the window that was active last has gone";
    HWND control = child(main, 3, RECT{0, 0, 5, 5});
    EXPECT_EQ(GetLastActivePopup(control), control) << "a child answers itself";
}

TEST_F(CoreTest, KeysReachTheFocusAndKeepTheirState) {
    HWND w = top();
    SetFocus(w);
    Log().clear();
    // GetKeyState packs two facts: the low bit flips with each press, and the sign bit is set
    // while the key is down. Two full presses of Caps Lock take the low bit to 1 and back to 0.
    key(VK_CAPITAL, true);
    key(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_GE(GetKeyState(VK_CAPITAL), 0); // up again
    key(VK_CAPITAL, true);
    key(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);

    key(VK_MENU, true);
    key('F', true);
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    key('F', false);
    key(VK_MENU, false);
    auto sys = LogOf(WM_SYSKEYDOWN);
    // Alt itself is the first system key and F the second, so index 1 is F; bit 29 of its lParam
    // says that Alt was held.
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>('F'));
    EXPECT_TRUE(sys[1].lParam & (1 << 29));

    Log().clear();
    key(VK_RETURN, true);
    auto chars = LogOf(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 13u);
    key(VK_RETURN, false);

    pl::InputEvent text;
    text.kind = Kind::Text;
    // Three bytes but two characters: C3 A9 is the UTF-8 form of U+00E9 and must arrive as one
    // WM_CHAR, not two.
    text.text = "a\xC3\xA9";
    pl::InjectInput(text);
    idle();
    chars = LogOf(WM_CHAR);
    // The log was not cleared after Return, so its 13 is still at index 0 and the two typed
    // characters follow it.
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(chars[2].wParam, 0xE9u); // characters carry Unicode code points
}

// A key that goes out as a system key (here: nothing has the focus) gives its character as
// WM_SYSCHAR; the text that comes with it must not be typed again once a window has the focus
// (a menu chosen by that key may have given the focus away before the text arrives).
TEST_F(CoreTest, TextThatCameWithASystemKeyIsNotTypedLater) {
    HWND w = top();
    SetFocus(nullptr);
    Log().clear();
    key('1', true);
    SetFocus(w); // what choosing a menu entry by the key might do
    pl::InputEvent text;
    text.kind = pl::InputEvent::Kind::Text;
    text.text = "1";
    pl::InjectInput(text);
    key('1', false);
    idle();
    EXPECT_EQ(LogOf(WM_SYSCHAR).size(), 1u);
    EXPECT_TRUE(LogOf(WM_CHAR).empty());
    // The next ordinary key types as usual.
    key('2', true);
    // The event still carries "1" although the key is '2'; the check counts characters and does
    // not look at which one came.
    pl::InjectInput(text);
    key('2', false);
    idle();
    EXPECT_EQ(LogOf(WM_CHAR).size(), 1u);
}

TEST_F(CoreTest, TimersFireWhenTheClockPassesThem) {
    HWND w = top();
    SetTimer(w, 42, 100, nullptr);
    idle();
    EXPECT_TRUE(LogOf(WM_TIMER).empty());
    // The first idle() above found nothing due. Moving the clock by exactly one period is enough
    // to make the timer fire.
    backend.advanceClock(100);
    idle();
    ASSERT_EQ(LogOf(WM_TIMER).size(), 1u);
    EXPECT_EQ(LogOf(WM_TIMER)[0].wParam, 42u);
    idle();
    EXPECT_EQ(LogOf(WM_TIMER).size(), 1u); // rescheduled, not repeated at once
    KillTimer(w, 42);
    // Five periods pass here, so a timer that had survived KillTimer would show up in the count.
    backend.advanceClock(500);
    idle();
    EXPECT_EQ(LogOf(WM_TIMER).size(), 1u);
}

TEST_F(CoreTest, PostedMessagesComeInOrderAndQuitEndsGetMessage) {
    HWND w = top();
    // Messages left over from creating the window are drained first, so that the next two
    // GetMessageA calls return the posted ones.
    idle();
    PostMessageA(w, WM_USER + 1, 1, 0);
    PostMessageA(w, WM_USER + 2, 2, 0);
    PostQuitMessage(3);
    MSG m;
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 1u);
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 2u);
    // The quit was requested after both posts and is seen once they are taken; the exit code
    // travels in wParam.
    EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 3u);
}

TEST(HeadlessBackend, AWaitWithoutScriptedInputEndsTheRunWithTheLoopsName) {
    pl::HeadlessBackend backend;
    pl::InitPlatform(&backend);
    {
        // The scope gives the running loop a name, which the message on stderr must repeat so that
        // a stalled run can be traced to its loop.
        pl::LoopScope loop("the test's modal loop");
        MSG m;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0)); // the input ended: every loop finishes
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    ::testing::HasSubstr("the test's modal loop waits for input"));
    }
    EXPECT_TRUE(backend.inputRanOut()); // which the launcher turns into exit code 2
    pl::ShutdownPlatform();
}

// A back-end that ends its input once and then only ever runs out of time, as a display whose
// window has gone may: a loop that goes on waiting is told to quit again, with code 3.
class DryBackend : public pl::HeadlessBackend {
public:
    // The first call hands out a Quit event; later calls return false at once, meaning that no
    // event came, whatever timeout was asked for.
    bool waitEvent(pl::InputEvent& event, int, const char*) override {
        if (quitSent) return false;
        quitSent = true;
        event = pl::InputEvent{};
        event.kind = pl::InputEvent::Kind::Quit;
        return true;
    }
    bool quitSent = false;
};

TEST(MessageQueue, ALoopThatWaitsOnAfterTheInputEndedIsToldToQuitWithCode3) {
    DryBackend backend;
    pl::InitPlatform(&backend);
    MSG m;
    EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 0u); // the end of the input
    ::testing::internal::CaptureStderr();
    // Calling again after the quit imitates a loop that ignored it. Each wait now comes back
    // empty, so the queue itself has to give up, report it on stderr and quit with 3 rather than
    // spin for ever.
    EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("keeps waiting for more"));
    pl::ShutdownPlatform();
}

// Ends its input, then runs dry for `dryWaits` waits and quits with code 7.
class DryThenQuitBackend : public pl::HeadlessBackend {
public:
    explicit DryThenQuitBackend(int dryWaits) : dryWaits(dryWaits) {}
    bool waitEvent(pl::InputEvent& event, int timeout, const char*) override {
        if (!quitSent) {
            quitSent = true;
            event = pl::InputEvent{};
            event.kind = pl::InputEvent::Kind::Quit;
            return true;
        }
        // The short circuit keeps a zero timeout from raising the count. The comparison is for
        // equality, so the quit is posted once, from inside the wait, and the queue must look for
        // it after the wait returns false.
        if (timeout != 0 && ++waited == dryWaits) PostQuitMessage(7); // polls do not count
        return false;
    }
    int dryWaits, waited = 0;
    bool quitSent = false;
};

TEST(MessageQueue, TheWaitsAfterTheEndOfTheInputAreCountedAgainInTheNextSession) {
    // Two sessions of 6,000 waits each: together past the bound, each well within it.
    for (int session = 0; session < 2; ++session) {
        // The back-end is new in each session, so its own counters start from zero and just the
        // queue's count could carry over. If it did, the second session would reach 12,000 and end
        // with 3 instead of 7.
        DryThenQuitBackend backend(6000);
        pl::InitPlatform(&backend);
        MSG m;
        EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
        EXPECT_EQ(m.wParam, 0u); // the end of the input
        EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
        EXPECT_EQ(m.wParam, 7u) << "session " << session << " was told to quit after "
                                << backend.waited << " waits";
        pl::ShutdownPlatform();
    }
}
