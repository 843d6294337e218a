// The caret: one per program, blinking by inverting its rectangle on a timer.
#include "platform/win/core/wm_state.h"
#include "platform/win/gdi.h"

namespace pl::core {
namespace {

struct Caret {
    HWND owner = nullptr;
    int width = 0, height = 0;
    POINT pos{0, 0};
    int hideCount = 1; // created hidden, as on the platform
    bool drawn = false;
    UINT_PTR timer = 0;
};

Caret& C() {
    static Caret caret;
    return caret;
}

void Invert() {
    Caret& c = C();
    if (!Win(c.owner)) return;
    HDC dc = GetDC(c.owner);
    if (!dc) return;
    PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void Erase() {
    if (C().drawn) Invert();
}

void CALLBACK Blink(HWND, UINT, UINT_PTR, DWORD) {
    Caret& c = C();
    if (!Win(c.owner) || c.hideCount > 0) return;
    Invert();
}

} // namespace

// The caret is taken off before a paint of its window and put back after, so that the paint
// never leaves an inverted rectangle out of step with the blinking.
void CaretBeforePaint(HWND hwnd) {
    Caret& c = C();
    if (c.owner == hwnd && c.drawn) Invert();
}

void CaretAfterPaint(HWND hwnd) {
    Caret& c = C();
    if (c.owner == hwnd && !c.drawn && c.hideCount == 0) Invert();
}

} // namespace pl::core

using namespace pl::core;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!Win(hwnd)) return FALSE;
    DestroyCaret();
    Caret& c = C();
    c.owner = hwnd;
    c.width = width > 0 ? width : 1;
    c.height = height > 0 ? height : 1;
    c.pos = POINT{0, 0};
    c.hideCount = 1;
    c.drawn = false;
    c.timer = SetTimer(nullptr, 0, GetCaretBlinkTime(), Blink);
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& c = C();
    if (!c.owner) return FALSE;
    Erase();
    if (c.timer) KillTimer(nullptr, c.timer);
    c = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    Caret& c = C();
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    if (c.hideCount > 0 && --c.hideCount == 0 && !c.drawn) Invert();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    Caret& c = C();
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    if (c.hideCount++ == 0) Erase();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& c = C();
    if (!c.owner) return FALSE;
    if (c.pos.x == x && c.pos.y == y) return TRUE;
    bool wasDrawn = c.drawn;
    Erase();
    c.pos = POINT{x, y};
    if (wasDrawn || c.hideCount == 0) Invert();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
    if (!pt || !C().owner) return FALSE;
    *pt = C().pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
