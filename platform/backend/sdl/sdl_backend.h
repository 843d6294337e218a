// The SDL2 back-end: the OS window is the screen. Input, the clipboard, cursors and resizing map
// onto the window manager's events; only the rectangles that changed are copied into the
// window's surface and shown (no GPU renderer: nothing to start, and an idle caret costs little).
// The window opens at the size asked for (--screen=WxH, the same default as headless, so one size
// gives one layout in both), made smaller to fit a smaller desktop.
#pragma once

#include <memory>
#include <string>

#include "platform/win/core/backend.h"

struct SDL_Window;
struct SDL_Cursor;

namespace pl {

class SdlBackend : public Backend {
public:
    static std::unique_ptr<SdlBackend> Create(SIZE size, std::string* error);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    SIZE screenSize() const override { return size_; }
    void present(const Surface& screen, const std::vector<RECT>& dirty) override;
    void setTitle(const std::string& title) override;
    void setCursor(CursorShape shape) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    uint32_t now() override;
    bool waitEvent(InputEvent& event, int timeoutMs, const char* loop) override;
    bool lockKeyOn(int vk) const override;

private:
    SdlBackend() = default;
    bool translate(const void* sdlEvent, InputEvent& out);

    SDL_Window* window_ = nullptr;
    void* shownSurface_ = nullptr; // the window surface last drawn into; a new one needs all of it
    SIZE size_{1024, 768};
    bool exposeAll_ = true;
    int buttonsDown_ = 0;
    SDL_Cursor* cursors_[16] = {};
};

} // namespace pl
