// The caption buttons track a press as every clickable part does: pushed while the cursor is
// over the held button, raised again when it leaves, no command when it is let go outside.
#include "core_fixture.h"

namespace {

using Kind = pl::InputEvent::Kind;

class CaptionButtonsTest : public CoreTest {
protected:
    // The screen rectangle whose points hit-test as `hit`, found along the caption's middle.
    RECT buttonRect(HWND w, LRESULT hit) {
        RECT wr;
        GetWindowRect(w, &wr);
        const int y = wr.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        RECT r{0, 0, 0, 0};
        for (int x = wr.left; x < wr.right; ++x) {
            if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hit) continue;
            if (r.right == 0) r.left = x;
            r.right = x + 1;
        }
        const int x = (r.left + r.right) / 2;
        for (int yy = wr.top; yy < wr.bottom; ++yy) {
            if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, yy)) != hit) continue;
            if (r.bottom == 0) r.top = yy;
            r.bottom = yy + 1;
        }
        return r;
    }
    std::vector<COLORREF> pixels(const RECT& r) const {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(pixel(x, y));
        return out;
    }
};

TEST_F(CaptionButtonsTest, AHeldButtonLooksPushedOnlyWhileTheCursorIsOverIt) {
    for (LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        SCOPED_TRACE(hit);
        HWND w = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 310, 210});
        SetActiveWindow(w);
        idle();
        RECT button = buttonRect(w, hit);
        ASSERT_GT(button.right - button.left, 4);
        ASSERT_GT(button.bottom - button.top, 4);
        const std::vector<COLORREF> raised = pixels(button);
        const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        std::vector<COLORREF> held, left;
        int phase = 0;
        // The tracking loop waits for input: look at the screen each time, then move on.
        backend.setIdleHook([&](int, const char*) {
            pl::InputEvent e;
            e.x = 160;
            e.y = 150; // the client area, off the button
            if (phase == 0) {
                held = pixels(button);
                e.kind = Kind::MouseMove;
            } else if (phase == 1) {
                left = pixels(button);
                e.kind = Kind::MouseUp;
            } else {
                return pl::HeadlessBackend::HookResult::End;
            }
            ++phase;
            backend.queue(e);
            return pl::HeadlessBackend::HookResult::Continue;
        });
        mouse(Kind::MouseMove, centre.x, centre.y);
        Log().clear();
        mouse(Kind::MouseDown, centre.x, centre.y);
        backend.setIdleHook(nullptr);
        ASSERT_EQ(phase, 2) << "the press was tracked until the release";
        EXPECT_NE(held, raised) << "held with the cursor over it, the button is pushed";
        EXPECT_EQ(left, raised) << "with the cursor gone from it, the button is raised again";
        EXPECT_EQ(pixels(button), raised);
        EXPECT_TRUE(LogOf(WM_SYSCOMMAND).empty()) << "let go outside, the button does nothing";
        DestroyWindow(w);
    }
}

} // namespace
