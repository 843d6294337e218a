/*
 * Sets up a fresh headless platform and a recording parent window for each test, and turns helper
 * calls into queued input events followed by a message pump. The window procedure is static, so it
 * reaches the running fixture through current_ and appends what controls report to notes_, which
 * the query methods filter by message or control id. Input helpers end in run(), except
 * queueMouse, which leaves its event waiting so that several can be delivered together.
 */
#include "user_fixture.h"

#include <cstdlib>

UserTest* UserTest::current_ = nullptr;

// With no current fixture, everything goes to DefWindowProcA. WM_COMMAND is recorded and still
// passed on, while the owner-draw messages are answered here with TRUE, which tells the control
// they were handled.
LRESULT CALLBACK UserTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    UserTest* t = current_;
    if (t && msg == WM_COMMAND)
        t->notes_.push_back(Note{msg, LOWORD(wParam), HIWORD(wParam), 0, RECT{}});
    if (t && msg == WM_DRAWITEM) {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        t->notes_.push_back(Note{msg, static_cast<int>(d->CtlID), static_cast<int>(d->itemID), d->itemState, d->rcItem});
        return TRUE;
    }
    if (t && msg == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        t->notes_.push_back(Note{msg, static_cast<int>(m->CtlID), static_cast<int>(m->itemID), 0, RECT{}});
        // With measureHeight_ at 0 the height the control proposed stays in place.
        if (t->measureHeight_) m->itemHeight = static_cast<UINT>(t->measureHeight_);
        return TRUE;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void UserTest::SetUp() {
    // Set before the window is created, because creation already sends messages to ParentProc.
    current_ = this;
    pl::InitPlatform(&backend);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    // A class background given as a system colour must be the colour index plus one, so that index
    // 0 differs from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "UserTestParent";
    RegisterClassExA(&wc);
    parent = CreateWindowExA(0, "UserTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500,
                             400, nullptr, nullptr, nullptr, nullptr);
    idle();
}

void UserTest::TearDown() {
    // current_ is cleared only afterwards, so a message reaching the parent during shutdown still
    // finds the fixture.
    pl::ShutdownPlatform();
    current_ = nullptr;
}

// The rectangle holds edges, which are turned into a size: {10, 10, 110, 34} makes a control 100
// wide and 24 high. For a child window the menu argument carries the control id.
HWND UserTest::control(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD exStyle) {
    return CreateWindowExA(exStyle, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                           nullptr, nullptr);
}

std::vector<Note> UserTest::notes(UINT msg) const {
    std::vector<Note> out;
    for (const Note& n : notes_)
        if (n.msg == msg) out.push_back(n);
    return out;
}

std::vector<int> UserTest::commandCodes(int id) const {
    std::vector<int> out;
    for (const Note& n : notes_)
        if (n.msg == WM_COMMAND && n.id == id) out.push_back(n.code);
    return out;
}

void UserTest::pump(HWND hDlg) {
    MSG msg;
    // The cap ends the loop even if a handler keeps posting new messages.
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) break;
        // The window is checked for each message, since an earlier one may have destroyed the
        // dialog. A message IsDialogMessageA has taken is already processed and must not be
        // dispatched again.
        if (IsWindow(hDlg) && IsDialogMessageA(hDlg, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void UserTest::run() {
    if (dlgPump_)
        pump(dlgPump_);
    else
        idle();
}

void UserTest::queueMouse(pl::InputEvent::Kind kind, POINT screen) {
    pl::InputEvent e;
    e.kind = kind;
    e.x = screen.x;
    e.y = screen.y;
    backend.queue(e);
}

void UserTest::mouse(pl::InputEvent::Kind kind, POINT screen) {
    queueMouse(kind, screen);
    run();
}

void UserTest::click(POINT screen) {
    // Queued together, so that a loop the press starts finds the release waiting.
    queueMouse(pl::InputEvent::Kind::MouseMove, screen);
    queueMouse(pl::InputEvent::Kind::MouseDown, screen);
    queueMouse(pl::InputEvent::Kind::MouseUp, screen);
    run();
    backend.advanceClock(1000); // no double clicks between separate clicks
}

void UserTest::clickAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    click(p);
}

void UserTest::key(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    backend.queue(e);
    run();
}

void UserTest::type(const std::string& text) {
    pl::InputEvent e;
    e.kind = pl::InputEvent::Kind::Text;
    e.text = text;
    backend.queue(e);
    run();
}

RECT UserTest::rectIn(HWND hwnd, HWND relativeTo) const {
    RECT r;
    GetWindowRect(hwnd, &r);
    // The rectangle is mapped from the screen as two points. With relativeTo's client origin at
    // (24, 43), a window at (34, 63) gets left 10 and top 20.
    MapWindowPoints(nullptr, relativeTo, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string OutputPath(const std::string& name) {
    // The environment variable takes precedence over the directory compiled in.
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    return std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/" + name;
}
