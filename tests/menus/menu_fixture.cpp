/*
 * Runs the menu tests on a headless screen by feeding queued input to the platform and noting the
 * messages the test's frame receives. SetUp starts the platform, registers the frame class and
 * installs an idle hook; a test then creates a frame, queues input and calls run(). When a menu
 * loop waits inside run(), the hook takes the next step, which may check the screen or queue more
 * input. The window procedure finds the current test through one file-level pointer, so only one
 * test can be active at a time.
 */
#include "menu_fixture.h"

#include <filesystem>

#include "platform/backend/headless/png_writer.h"
#include "platform/win/resources.h"

namespace {

// The window procedure is a free function with no object of its own, so it reaches the running
// test through this pointer. It is null outside SetUp and TearDown, which is why each use tests it
// first.
MenuTest* g_test = nullptr;

// Only these messages are noted, so tests can compare order and counts without paint, mouse or
// timer traffic in between.
bool Recorded(UINT msg) {
    switch (msg) {
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
    case WM_CHILDACTIVATE: return true;
    default: return false;
    }
}

} // namespace

MenuTest* CurrentMenuTest() { return g_test; }

// A message is noted before it is handled, so the notes keep arrival order even when handling one
// message sends another. The pop-up callback runs before the procedure returns, so entries it adds
// exist by the time the sender of WM_INITMENUPOPUP continues.
LRESULT CALLBACK RecordingFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_test && Recorded(msg)) g_test->notes.push_back(Note{hwnd, msg, wParam, lParam});
    if (msg == WM_INITMENUPOPUP && g_test && g_test->onInitPopup)
        g_test->onInitPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
    if (msg == WM_COMMAND || (msg == WM_SYSCOMMAND && wParam == SC_CLOSE)) return 0; // keep the frame
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void MenuTest::SetUp() {
    g_test = this;
    pl::InitPlatform(&backend);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingFrameProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "MenuFrame";
    RegisterClassExA(&wc);
    // Called when a loop waits. With no step left it ends the wait and sets the flag that makes
    // run() fail, so a menu left open cannot hang the test.
    backend.setIdleHook([this](int, const char*) {
        if (steps_.empty()) {
            waitedTooLong_ = true;
            return pl::HeadlessBackend::HookResult::End;
        }
        // The step leaves the queue before it is called, so a wait nested inside it gets the
        // following step and not the same one again.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        // A step that queued nothing gives the loop no event to wake for, so time is moved on
        // instead.
        if (!backend.hasQueuedInput()) backend.advanceClock(10);
        return pl::HeadlessBackend::HookResult::Continue;
    });
}

void MenuTest::TearDown() {
    // The platform goes down first, while the pointer is still set, so messages sent during
    // shutdown still find a live test.
    pl::ShutdownPlatform();
    g_test = nullptr;
}

HWND MenuTest::frame(HMENU menu, RECT r, DWORD style) {
    // RECT holds edges but the call takes a size: the default {40, 30, 640, 430} becomes 600 by
    // 400.
    HWND f = CreateWindowExA(0, "MenuFrame", "Pellorin", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             nullptr, menu, nullptr, nullptr);
    pl::RunUntilIdle();
    // Messages from creating and activating the frame are dropped, so a test sees only what its
    // own input causes.
    notes.clear();
    return f;
}

HMENU MenuTest::docMenu() const { return LoadMenuA(nullptr, MAKEINTRESOURCE(kDocTypeMenu)); }

void MenuTest::queueMouse(pl::InputEvent::Kind kind, POINT at, int button) {
    pl::InputEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    e.button = button;
    backend.queue(e);
}

void MenuTest::queueClick(POINT at, int button) {
    // The move comes first so the pointer is already over the target when the button goes down.
    queueMouse(pl::InputEvent::Kind::MouseMove, at);
    queueMouse(pl::InputEvent::Kind::MouseDown, at, button);
    queueMouse(pl::InputEvent::Kind::MouseUp, at, button);
}

void MenuTest::queueKey(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    backend.queue(e);
}

void MenuTest::queuePress(int vk) {
    queueKey(vk, true);
    queueKey(vk, false);
}

void MenuTest::queueAlt(int vk) {
    queueKey(VK_MENU, true);
    queuePress(vk);
    queueKey(VK_MENU, false);
}

void MenuTest::queueText(const std::string& text) {
    pl::InputEvent e;
    e.kind = pl::InputEvent::Kind::Text;
    e.text = text;
    backend.queue(e);
}

void MenuTest::run(std::vector<std::function<void()>> steps) {
    // Steps left from an earlier run are replaced, and the flag is reset, so one test can call
    // run() several times.
    steps_.assign(steps.begin(), steps.end());
    waitedTooLong_ = false;
    // Input queued before the run is fed the way a waiting loop would take it.
    pl::InputEvent e;
    while (backend.hasQueuedInput() && !waitedTooLong_) {
        backend.waitEvent(e, 0, "the test");
        // This input may start a menu loop that takes the rest of the queue through its own waits;
        // the while loop then finds the queue empty.
        pl::InjectInput(e);
        pl::RunUntilIdle();
    }
    pl::RunUntilIdle();
    EXPECT_FALSE(waitedTooLong_) << "a loop still waited after the last step";
    // A step that never ran means its checks were skipped, so leftovers count as a failure.
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps never ran";
}

std::vector<Note> MenuTest::notesOf(UINT msg) const {
    std::vector<Note> out;
    for (const Note& n : notes)
        if (n.msg == msg) out.push_back(n);
    return out;
}

std::vector<UINT> MenuTest::commands() const {
    std::vector<UINT> out;
    for (const Note& n : notesOf(WM_COMMAND)) out.push_back(LOWORD(n.wParam));
    return out;
}

RECT MenuTest::barItem(HWND f, int index) const {
    // The rectangle starts zeroed and the check is not fatal, so a failed lookup returns an empty
    // rectangle and the test goes on.
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(f, GetMenu(f), static_cast<UINT>(index), &r));
    return r;
}

RECT MenuTest::popupItem(HMENU menu, int index) const {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &r)) << "the pop-up is not open";
    return r;
}

// "#32768" is the window class Win32 uses for menu windows.
HWND MenuTest::popupWindow() const { return FindWindowA("#32768", nullptr); }

void MenuTest::screenshot(const std::string& name) const {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    // The environment variable, when set, overrides the directory compiled in. The name may
    // contain subdirectories, which are created below.
    std::string base = dir ? dir : PELLORIN_TEST_OUTPUT_DIR;
    const std::filesystem::path path = std::filesystem::path(base) / name;
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    EXPECT_TRUE(pl::WritePng(pl::ScreenSurface(), path.string(), &error)) << error;
}
