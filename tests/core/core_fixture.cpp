/*
 * Each test starts with an empty log and a platform running on the fixture's own back-end, and its
 * windows belong to the class "Recorder", whose procedure appends every message to one
 * process-wide log before acting on it. LogOf and MessagesTo return filtered copies, so a result
 * already taken does not change when more messages arrive. The mouse and key helpers inject an
 * event and then run the queue until idle, so log and pixels can be checked right after the call.
 */
#include "core_fixture.h"

std::vector<Recorded>& Log() {
    static std::vector<Recorded> log;
    return log;
}

std::vector<Recorded> LogOf(UINT msg) {
    std::vector<Recorded> out;
    for (const Recorded& r : Log())
        if (r.msg == msg) out.push_back(r);
    return out;
}

std::vector<UINT> MessagesTo(HWND hwnd) {
    std::vector<UINT> out;
    for (const Recorded& r : Log())
        if (r.hwnd == hwnd) out.push_back(r.msg);
    return out;
}

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before it is handled, so messages sent from within BeginPaint or the default
    // procedure follow the one that caused them.
    Log().push_back(Recorded{hwnd, msg, wParam, lParam});
    if (msg == WM_PAINT) {
        COLORREF colour = static_cast<COLORREF>(GetWindowLongPtrA(hwnd, GWL_USERDATA));
        PAINTSTRUCT ps;
        // Done even without a colour: BeginPaint validates the update region, and without it
        // WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        if (colour) {
            // The top byte is dropped, so user data 0x01000000 passes the zero test above and
            // still paints black.
            HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CoreTest::SetUp() {
    Log().clear();
    pl::InitPlatform(&backend);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecorderProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Recorder";
    RegisterClassExA(&wc); // already there after the first test
}

void CoreTest::TearDown() { pl::ShutdownPlatform(); }

HWND CoreTest::top(DWORD style, RECT r, DWORD exStyle) {
    return CreateWindowExA(exStyle, "Recorder", "Top", style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND CoreTest::child(HWND parent, int id, RECT r, DWORD style, DWORD exStyle) {
    // For a child window the menu argument carries the control id.
    return CreateWindowExA(exStyle, "Recorder", "Child", style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                           nullptr, nullptr);
}

void CoreTest::mouse(pl::InputEvent::Kind kind, int x, int y, int button) {
    pl::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    pl::InjectInput(e);
    idle();
}

POINT CoreTest::screenPoint(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

void CoreTest::moveTo(HWND hwnd, POINT client) {
    POINT p = screenPoint(hwnd, client);
    mouse(pl::InputEvent::Kind::MouseMove, p.x, p.y);
}

COLORREF CoreTest::clientPixel(HWND hwnd, int x, int y) const {
    POINT p = screenPoint(hwnd, POINT{x, y});
    return pixel(p.x, p.y);
}

void CoreTest::key(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    pl::InjectInput(e);
    idle();
}
