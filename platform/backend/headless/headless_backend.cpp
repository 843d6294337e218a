/*
 * Runs the program without a display: input comes from a queue, and present keeps just the dirty
 * list and a count, leaving the pixels alone. An empty queue hands control to the idle hook, which
 * can queue more or end the run.
 */
#include "platform/backend/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/styles.h"

namespace pl {

HeadlessBackend::HeadlessBackend(SIZE size) : size_(size) {}

void HeadlessBackend::present(const Surface&, const std::vector<RECT>& dirty) {
    // An empty list is not counted as a present, yet it still replaces the remembered one.
    if (!dirty.empty()) ++presents_;
    presented_ = dirty;
}

bool HeadlessBackend::lockKeyOn(int vk) const {
    if (vk == VK_CAPITAL) return caps_;
    if (vk == VK_NUMLOCK) return num_;
    if (vk == VK_SCROLL) return scroll_;
    return false;
}

void HeadlessBackend::setLockKey(int vk, bool on) {
    if (vk == VK_CAPITAL) caps_ = on;
    if (vk == VK_NUMLOCK) num_ = on;
    if (vk == VK_SCROLL) scroll_ = on;
}

bool HeadlessBackend::waitEvent(InputEvent& event, int timeoutMs, const char* loop) {
    auto take = [&] {
        event = events_.front();
        events_.pop_front();
        return true;
    };
    if (!events_.empty()) return take();
    // Polling never reaches the hook or the Quit below, even after the run has ended.
    if (timeoutMs == 0) return false;
    if (ended_) {
        event = InputEvent{};
        event.kind = InputEvent::Kind::Quit;
        return true;
    }
    if (!hook_) {
        std::fprintf(stderr,
                     "pellorin (headless): %s waits for input, but no input is scripted; "
                     "ending the run\n",
                     loop ? loop : "a loop");
        ranOut_ = true;
    }
    if (ranOut_ || hook_(timeoutMs, loop) == HookResult::End) {
        ended_ = true;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Quit;
        return true;
    }
    // Input the hook has just queued is delivered by this same call.
    if (!events_.empty()) return take();
    return false;
}

} // namespace pl
