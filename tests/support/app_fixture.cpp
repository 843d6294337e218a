/*
 * Turns a test's mouse and key actions into injected input events, then drains the message queue,
 * so the effects have been dispatched when a helper returns. The clock moves only through
 * advance(), which pumps after each step so that timers falling due are handled in turn.
 */
#include "tests/support/app_fixture.h"

#include "platform/fw/wnd.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

namespace {

void Inject(pl::InputEvent::Kind kind, POINT at, int button = 0) {
    pl::InputEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    e.button = button;
    pl::InjectInput(e);
}

} // namespace

void AppTest::pump() {
    MSG msg;
    // The limit ends the loop even when handlers keep posting new messages.
    for (int guard = 0; guard < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (msg.message == WM_QUIT) break;
        if (!app.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    CWnd::DeleteTempMap();
}

void AppTest::advance(uint32_t ms) {
    // Whole steps of 50 only: advance(120) moves the clock by 150, advance(0) not at all.
    for (uint32_t done = 0; done < ms; done += 50) {
        backend.advanceClock(50);
        pump();
    }
}

void AppTest::moveTo(POINT screen) {
    Inject(pl::InputEvent::Kind::MouseMove, screen);
    pump();
}

void AppTest::press(POINT screen, int button) {
    moveTo(screen);
    Inject(pl::InputEvent::Kind::MouseDown, screen, button);
    pump();
}

void AppTest::release(POINT screen, int button) {
    Inject(pl::InputEvent::Kind::MouseUp, screen, button);
    pump();
}

void AppTest::key(int vk) {
    pl::InputEvent e;
    e.kind = pl::InputEvent::Kind::KeyDown;
    e.vk = vk;
    pl::InjectInput(e);
    e.kind = pl::InputEvent::Kind::KeyUp;
    pl::InjectInput(e);
    pump();
}

// The mask drops the top byte, so the result compares equal to a plain RGB value.
COLORREF AppTest::pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x] & 0xFFFFFF; }
