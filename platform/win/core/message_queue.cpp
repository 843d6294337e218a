// The message queue: sent and posted messages, retrieval with paint and timer synthesis,
// translation and dispatch. Waiting for input goes through the back-end, and only here.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/win/core/wm_state.h"
#include "platform/win/end_signals.h"
#include "platform/win/runtime.h"

namespace pl::core {

WNDPROC ProcFromValue(LONG_PTR value);
bool TakeBeganPaint(HWND hwnd);

// Calls the window's procedure directly, past the queue, and gives 0 for a missing window or
// procedure. The Window is not touched after the call, since the handler may have destroyed it.
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;
    ++S().sendDepth;
    LRESULT result = proc(hwnd, msg, wParam, lParam);
    --S().sendDepth;
    return result;
}

namespace {

// A filter of -1 takes messages that have no window. Any other filter takes that window and its
// children, and a null one takes all. A range of 0 to 0 means no limit.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (filter == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd) return false;
    } else if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) {
        return false;
    }
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}

bool RangeIncludes(UINT msg, UINT min, UINT max) {
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

// Takes one event the back-end already has, without waiting. Events are turned into messages
// one at a time, when the queue has been emptied, so that each is hit-tested against the windows
// as the earlier ones left them (a click that opens a menu sends the release to the menu).
bool PollInput() {
    Backend* b = S().backend;
    if (!b) return false;
    InputEvent ev;
    if (!b->waitEvent(ev, 0, CurrentLoopName())) return false;
    ProcessInputEvent(ev);
    return true;
}

// Sources are tried in a fixed order: queued messages, quit, new input, painting, timers. Painting
// and timers therefore wait until no queued message matches and the back-end has no event ready.
// With nothing found, a peek returns false and a wait starts over after the next event or timer.
bool Fetch(MSG* msg, HWND filter, UINT min, UINT max, bool remove, bool wait) {
    State& s = S();
    for (;;) {
        for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
            if (!Matches(*it, filter, min, max)) continue;
            *msg = *it;
            if (remove) s.queue.erase(it);
            s.lastMessage = *msg;
            return true;
        }
        // Quit passes the filters unchecked, so a loop that fetches for one window still sees it.
        // A peek without removal leaves it set for the next call.
        if (s.quitPosted) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(s.quitCode);
            if (remove) s.quitPosted = false;
            return true;
        }
        // The event may have posted messages, so the queue is searched again before anything of
        // lower rank.
        if (PollInput()) continue;
        if (RangeIncludes(WM_PAINT, min, max) && DispatchNextPaint(*msg, filter)) {
            s.lastMessage = *msg;
            return true;
        }
        uint32_t now = s.backend ? s.backend->now() : 0;
        if (RangeIncludes(WM_TIMER, min, max) && NextTimerDue(now, *msg, filter)) {
            if (remove) {
                // The next due time counts from now, so missed periods are dropped. A 100 ms timer
                // due at 1000 and fetched at 1350 fires once and is next due at 1450. Without
                // removal it stays due.
                for (Timer& t : s.timers)
                    if (t.hwnd == msg->hwnd && t.id == msg->wParam) t.due = now + t.elapse;
            }
            s.lastMessage = *msg;
            return true;
        }
        // Nothing is left to do at this point, so what the handlers drew is shown before the
        // caller goes on or the wait begins.
        PresentScreen();
        if (!wait || !s.backend) return false;
        // A signal to end is taken up where a loop waits, whichever loop it is.
        pl::HandleEndSignal();
        if (s.inputEnded && ++s.waitsAfterEnd > 10000) {
            // A loop that missed the end of the input would wait for ever: it is told to quit
            // again, with a code that says the run did not end cleanly.
            std::fprintf(stderr, "pellorin: input has ended but %s keeps waiting for more\n",
                         CurrentLoopName());
            s.waitsAfterEnd = 0;
            PostQuitMessage(3);
            continue;
        }
        InputEvent ev;
        // The wait ends by the time the next timer is due. If no event came, the next round finds
        // that timer.
        if (s.backend->waitEvent(ev, MillisecondsToNextTimer(s.backend->now()), CurrentLoopName()))
            ProcessInputEvent(ev);
    }
}

} // namespace

// Picks the timer that has been due longest, so a fast timer cannot starve a slower one. The
// signed difference survives the clock's wrap: now = 5 and due = 0xFFFFFFFB gives 10, which is
// due. The callback travels in lParam, where DispatchMessageA looks for it.
bool NextTimerDue(uint32_t now, MSG& msg, HWND filter) {
    const Timer* best = nullptr;
    for (const Timer& t : S().timers) {
        if (static_cast<int32_t>(now - t.due) < 0) continue;
        if (filter && filter != reinterpret_cast<HWND>(-1) && t.hwnd != filter &&
            !IsChild(filter, t.hwnd))
            continue;
        if (!best || static_cast<int32_t>(t.due - best->due) < 0) best = &t;
    }
    if (!best) return false;
    msg = MSG{};
    msg.hwnd = best->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = best->id;
    msg.lParam = reinterpret_cast<LPARAM>(best->proc);
    msg.time = now;
    msg.pt = S().cursor;
    return true;
}

// Gives -1 when there are no timers, and 0 when one is overdue. At 1000, timers due at 1040 and
// 990 give 0.
int MillisecondsToNextTimer(uint32_t now) {
    int best = -1;
    for (const Timer& t : S().timers) {
        int32_t left = static_cast<int32_t>(t.due - now);
        if (left < 0) left = 0;
        if (best < 0 || left < best) best = left;
    }
    return best;
}

} // namespace pl::core

using namespace pl::core;

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendTo(hwnd, msg, wParam, lParam);
}

// A null hwnd is allowed and posts a message that belongs to no window. The time and cursor
// position are those of the posting, not of the later retrieval.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Win(hwnd)) return FALSE;
    if (S().queue.size() > 100000) return FALSE; // a runaway poster must not exhaust memory
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = S().backend ? S().backend->now() : 0;
    m.pt = S().cursor;
    S().queue.push_back(m);
    return TRUE;
}

// Sets a flag rather than queuing a message, so Fetch delivers matching messages already queued
// first. A second call before then replaces the code.
void PostQuitMessage(int code) {
    S().quitPosted = true;
    S().quitCode = code;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max) {
    if (!msg) return -1;
    Fetch(msg, hwnd, min, max, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (!msg) return FALSE;
    return Fetch(msg, hwnd, min, max, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

// Fetches without removal, so a queued message, quit or due timer that ended the wait is still
// there for the next retrieval.
BOOL WaitMessage() {
    MSG m;
    Fetch(&m, nullptr, 0, 0, false, true);
    return TRUE;
}

// Makes characters for the control keys, Ctrl+letter and Alt+letter or digit. Plain letters and
// digits give none here, because they arrive as text events through HandleText and would otherwise
// be typed twice. Any key press returns TRUE, with or without a character.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    int vk = static_cast<int>(msg->wParam);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = msg->message == WM_SYSKEYDOWN;
    int ch = 0;
    switch (vk) {
    case VK_RETURN: ch = ctrl ? 10 : 13; break;
    case VK_BACK: ch = ctrl ? 127 : 8; break;
    case VK_TAB: ch = 9; break;
    case VK_ESCAPE: ch = 27; break;
    default:
        if (vk >= 'A' && vk <= 'Z') {
            // Alt+F gives "f" and Ctrl+C gives 3. Ctrl and Alt together give nothing.
            if (alt && !ctrl)
                ch = vk - 'A' + 'a';
            else if (ctrl && !alt)
                ch = vk - 'A' + 1;
        } else if (vk >= '0' && vk <= '9' && alt) {
            ch = vk;
        }
        break;
    }
    if (ch) {
        MSG c = *msg;
        c.message = alt ? WM_SYSCHAR : WM_CHAR;
        c.wParam = static_cast<WPARAM>(ch);
        S().queue.push_front(c); // the character comes before anything posted later
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback goes straight to it, before the window test, because such a timer
    // may have no window.
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    // The window may have been destroyed between retrieval and dispatch.
    if (!Win(msg->hwnd)) return 0;
    if (msg->message == WM_PAINT) {
        TakeBeganPaint(msg->hwnd);
        LRESULT r = SendTo(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
        // A handler that never began painting would be asked again and again; validate for it.
        if (Window* w = Win(msg->hwnd); w && !TakeBeganPaint(msg->hwnd)) {
            w->update.clear();
            w->erase = false;
        }
        return r;
    }
    return SendTo(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Runs the procedure it is given, not the one the window holds, so a replacement procedure can
// pass a message on to the one before it.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC real = ProcFromValue(reinterpret_cast<LONG_PTR>(proc));
    if (!real) return 0;
    return real(hwnd, msg, wParam, lParam);
}

LONG GetMessageTime() { return static_cast<LONG>(S().lastMessage.time); }

DWORD GetMessagePos() {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(S().lastMessage.pt.x),
                                       static_cast<WORD>(S().lastMessage.pt.y)));
}

BOOL InSendMessage() { return FALSE; }

// The number is 0xC000 plus the name's place in the list, so the third new name gets 0xC002 and
// asking again returns the same number. Entries must not be removed or reordered.
UINT RegisterWindowMessageA(LPCSTR name) {
    static std::vector<std::string> names;
    if (!name) return 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<UINT>(0xC000 + i);
    names.emplace_back(name);
    return static_cast<UINT>(0xC000 + names.size() - 1);
}

// A window's timer is known by window and id together, and setting the same pair again restarts it
// in place. Without a window the id passed in is ignored and a new one is issued; the caller needs
// that result for KillTimer. Intervals under 10 are raised to 10.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !Win(hwnd)) return 0;
    State& s = S();
    if (elapse < 10) elapse = 10;
    if (!hwnd) id = ++s.nextTimerId;
    uint32_t now = s.backend ? s.backend->now() : 0;
    for (Timer& t : s.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.due = now + elapse;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    s.timers.push_back(Timer{hwnd, id, elapse, now + elapse, proc});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = S().timers;
    auto it = std::remove_if(timers.begin(), timers.end(),
                             [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    bool found = it != timers.end();
    timers.erase(it, timers.end());
    // A timer message already waiting in the queue goes too.
    return found ? TRUE : FALSE;
}

DWORD GetTickCount() { return S().backend ? S().backend->now() : 0; }

namespace pl {

// Handles what is ready without waiting, up to maxMessages, and returns how many were dispatched.
// The limit matters when handlers keep posting new messages.
int RunUntilIdle(int maxMessages) {
    int count = 0;
    MSG msg;
    while (count < maxMessages && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The peek removed the quit, so it is posted again for the program's own loop to find.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

// Looks at queued messages and painting. Due timers, a pending quit and input still held by the
// back-end do not count.
bool IsIdle() { return S().queue.empty() && !PaintPending(); }

// Handles the event at once, without the back-end. The messages it posts still wait in the queue
// until a loop or RunUntilIdle fetches them.
void InjectInput(const InputEvent& event) { ProcessInputEvent(event); }

} // namespace pl
