/*
 * Drives the control tests on the headless platform: it injects mouse and key events, reads pixels
 * back from the screen surface and can record what a hover tracker asks of the system. The input
 * helpers go through input(), which ends in idle(), so messages and paints have been handled when
 * they return. The recorder works by swapping the tracker's call table for functions that log and
 * then forward. These reach the log through file-wide pointers, so one log can be active at a
 * time.
 */
#include "controls_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backend/headless/png_writer.h"
#include "platform/fw/wnd.h"
#include "platform/win/dialog.h"

namespace {

TrackerCallLog* g_log = nullptr;
const CHoverTracker* g_watched = nullptr;

bool WatchedHover() {
    return g_watched && g_watched->IsHover();
}

BOOL RecordTrack(LPTRACKMOUSEEVENT tme) {
    // Logged before forwarding, so the hover flag is the one at the moment of the call. g_log is
    // used unchecked: this function is installed just while a log exists.
    g_log->calls.push_back(TrackerCall{TrackerCall::Track, tme->hwndTrack, tme->dwFlags,
                                       tme->cbSize, tme->dwHoverTime, false, WatchedHover()});
    return HoverTrackerPlatformCalls().trackMouseEvent(tme);
}

BOOL RecordInvalidate(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    g_log->calls.push_back(TrackerCall{TrackerCall::Invalidate, hWnd, DWORD(bErase), 0, 0,
                                       lpRect == nullptr, WatchedHover()});
    return HoverTrackerPlatformCalls().invalidateRect(hWnd, lpRect, bErase);
}

BOOL RecordSetPos(HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    // The true or false entry tells whether position, size and order were all passed as zero,
    // leaving the flags to carry the meaning.
    g_log->calls.push_back(TrackerCall{TrackerCall::SetPos, hWnd, flags, 0, 0,
                                       after == nullptr && x == 0 && y == 0 && cx == 0 && cy == 0,
                                       WatchedHover()});
    return HoverTrackerPlatformCalls().setWindowPos(hWnd, after, x, y, cx, cy, flags);
}

const HoverTrackerCalls kRecording{&RecordTrack, &RecordInvalidate, &RecordSetPos};

} // namespace

TrackerCallLog::TrackerCallLog(const CHoverTracker* watched) {
    // Both pointers are set before the table is swapped, and the destructor restores the table
    // before clearing them, so a recorder cannot run without a log.
    g_log = this;
    g_watched = watched;
    m_old = SetHoverTrackerCalls(&kRecording);
}

TrackerCallLog::~TrackerCallLog() {
    SetHoverTrackerCalls(m_old);
    g_log = nullptr;
    g_watched = nullptr;
}

int TrackerCallLog::count(TrackerCall::Kind kind) const {
    int n = 0;
    for (const TrackerCall& c : calls)
        n += c.kind == kind;
    return n;
}

HWND LeaveTracked() {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_QUERY;
    TrackMouseEvent(&tme);
    // TME_QUERY overwrites the structure with the current request; without TME_LEAVE in it, no
    // window is waiting for the mouse to leave.
    return (tme.dwFlags & TME_LEAVE) ? tme.hwndTrack : nullptr;
}

void ControlsTest::idle() {
    // The bound ends the loop even if windows keep posting messages to themselves.
    for (int guard = 0; guard < 100000; ++guard) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            // The framework sees the message first and may consume it, as in its own message loop.
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            // The queue is emptied before the platform is asked for more work, which may queue new
            // messages.
            continue;
        }
        if (pl::IsIdle()) break;
        pl::RunUntilIdle();
    }
}

void ControlsTest::input(const pl::InputEvent& e) {
    pl::InjectInput(e);
    idle();
}

void ControlsTest::moveTo(int x, int y) {
    pl::InputEvent e;
    e.kind = pl::InputEvent::Kind::MouseMove;
    e.x = x;
    e.y = y;
    input(e);
}

void ControlsTest::moveToClient(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    moveTo(p.x, p.y);
}

void ControlsTest::key(int vk, bool down) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::KeyDown : pl::InputEvent::Kind::KeyUp;
    e.vk = vk;
    input(e);
}

void ControlsTest::mouseButton(bool down, int x, int y) {
    pl::InputEvent e;
    e.kind = down ? pl::InputEvent::Kind::MouseDown : pl::InputEvent::Kind::MouseUp;
    e.x = x;
    e.y = y;
    input(e);
}

COLORREF ControlsTest::windowPixel(HWND hwnd, int x, int y) const {
    RECT r;
    GetWindowRect(hwnd, &r);
    return pixel(r.left + x, r.top + y);
}

std::string ControlsTest::screenshot(const std::string& name, const RECT* part) const {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    std::filesystem::path path = dir ? dir : PELLORIN_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(path);
    path /= name + ".png";
    const pl::Surface& screen = pl::ScreenSurface();
    if (!part) {
        pl::WritePng(screen, path.string());
        return path.string();
    }
    // The part is in screen coordinates and must lie within the screen, as the copy does not clip.
    pl::Surface cut(part->right - part->left, part->bottom - part->top);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            cut.row(y)[x] = screen.row(part->top + y)[part->left + x];
    pl::WritePng(cut, path.string());
    return path.string();
}

HWND MakeDialog(HWND owner, RECT screen) {
    // The fixed head, then no menu, the default class and an empty caption.
    struct alignas(4) Template {
        // The template must be DWORD aligned and followed by three variable parts; a zero word for
        // each means none.
        DLGTEMPLATE head;
        WORD menu, cls, title;
    } t{};
    t.head.style = WS_POPUP | WS_VISIBLE;
    t.head.cx = 100;
    t.head.cy = 50;
    HWND hDlg = CreateDialogIndirectParamA(nullptr, &t.head, owner, nullptr, 0);
    // The template's size is in dialog units, so the wanted pixel rectangle is set afterwards.
    if (hDlg)
        MoveWindow(hDlg, screen.left, screen.top, screen.right - screen.left,
                   screen.bottom - screen.top, TRUE);
    return hDlg;
}

HWND MakeControl(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id,
                 DWORD exStyle) {
    // For a child window the menu parameter carries the control id.
    return CreateWindowExA(exStyle, cls, text, style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}
