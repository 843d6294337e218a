// The headless back-end: a screen in memory, a virtual clock, and input that tests and scripts
// queue. A loop that waits with nothing queued asks the idle hook; without one the input ends
// (every loop is asked to finish) with a message that names the waiting loop, instead of hanging.
#pragma once

#include <deque>
#include <functional>

#include "platform/win/core/backend.h"

namespace pl {

class HeadlessBackend : public Backend, public ScriptableInput {
public:
    explicit HeadlessBackend(SIZE size = SIZE{1024, 768});

    const char* name() const override { return "headless"; }
    SIZE screenSize() const override { return size_; }
    void present(const Surface& screen, const std::vector<RECT>& dirty) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void setCursor(CursorShape shape) override { cursor_ = shape; }
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    uint32_t now() override { return clock_; }
    bool waitEvent(InputEvent& event, int timeoutMs, const char* loop) override;
    bool lockKeyOn(int vk) const override;
    ScriptableInput* scriptableInput() override { return this; }

    void setIdleHook(IdleHook hook) override { hook_ = std::move(hook); }
    void queue(const InputEvent& event) override { events_.push_back(event); }
    bool hasQueuedInput() const { return !events_.empty(); }
    void advanceClock(uint32_t ms) override { clock_ += ms; }
    bool inputRanOut() const override { return ranOut_; }
    void setLockKey(int vk, bool on);

    const std::string& title() const { return title_; }
    CursorShape cursor() const { return cursor_; }
    int presentCount() const { return presents_; }
    // The pieces of the screen the last present showed.
    const std::vector<RECT>& lastPresented() const { return presented_; }

private:
    SIZE size_;
    uint32_t clock_ = 0;
    std::deque<InputEvent> events_;
    IdleHook hook_;
    bool ended_ = false;
    bool ranOut_ = false;
    std::string title_;
    std::string clipboard_;
    CursorShape cursor_ = CursorShape::Arrow;
    int presents_ = 0;
    std::vector<RECT> presented_;
    bool caps_ = false, num_ = false, scroll_ = false;
};

} // namespace pl
