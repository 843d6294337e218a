/*
 * Shows the program's in-memory screen in one SDL window and turns SDL's events into the program's
 * own input events. Create starts SDL and makes the window; from then on waitEvent fetches events
 * and passes each through translate, while present copies changed rectangles to the window
 * surface. The two halves meet in shownSurface_ and exposeAll_: a resize seen by translate clears
 * the one and sets the other, so the next present repaints everything instead of trusting the
 * dirty list.
 */
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/win/styles.h"

namespace pl {

namespace {

// Returns 0 for a key without a counterpart, which translate takes as a reason to drop the event.
// Ranges that run in the same order on both sides are mapped by offset, the rest by the table;
// extended becomes true only through a table entry.
int VirtualKey(SDL_Keycode key, bool& extended) {
    extended = false;
    // SDLK_c is two past SDLK_a, so it gives 'A' + 2 = 'C': letter keys are reported as capitals
    // whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    // Keypad 5 gives VK_NUMPAD0 + 1 + 4. Keypad 0 comes after 9 in SDL's order, not before 1, so
    // it needs its own table entry.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    struct Pair {
        SDL_Keycode sdl;
        int vk;
        bool ext;
    };
    static const Pair pairs[] = {
        {SDLK_RETURN, VK_RETURN, false},   {SDLK_KP_ENTER, VK_RETURN, true},
        {SDLK_ESCAPE, VK_ESCAPE, false},   {SDLK_BACKSPACE, VK_BACK, false},
        {SDLK_TAB, VK_TAB, false},         {SDLK_SPACE, VK_SPACE, false},
        {SDLK_DELETE, VK_DELETE, true},    {SDLK_INSERT, VK_INSERT, true},
        {SDLK_HOME, VK_HOME, true},        {SDLK_END, VK_END, true},
        {SDLK_PAGEUP, VK_PRIOR, true},     {SDLK_PAGEDOWN, VK_NEXT, true},
        {SDLK_LEFT, VK_LEFT, true},        {SDLK_RIGHT, VK_RIGHT, true},
        {SDLK_UP, VK_UP, true},            {SDLK_DOWN, VK_DOWN, true},
        {SDLK_LSHIFT, VK_SHIFT, false},    {SDLK_RSHIFT, VK_SHIFT, false},
        {SDLK_LCTRL, VK_CONTROL, false},   {SDLK_RCTRL, VK_CONTROL, true},
        {SDLK_LALT, VK_MENU, false},       {SDLK_RALT, VK_MENU, true},
        {SDLK_CAPSLOCK, VK_CAPITAL, false}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK, true},
        {SDLK_SCROLLLOCK, VK_SCROLL, false}, {SDLK_APPLICATION, VK_APPS, true},
        {SDLK_MINUS, VK_OEM_MINUS, false}, {SDLK_EQUALS, VK_OEM_PLUS, false},
        {SDLK_COMMA, VK_OEM_COMMA, false}, {SDLK_PERIOD, VK_OEM_PERIOD, false},
        {SDLK_SLASH, VK_OEM_2, false},     {SDLK_SEMICOLON, VK_OEM_1, false},
        {SDLK_KP_0, VK_NUMPAD0, false},    {SDLK_KP_PLUS, VK_ADD, false},
        {SDLK_KP_MINUS, VK_SUBTRACT, false}, {SDLK_KP_MULTIPLY, VK_MULTIPLY, false},
        {SDLK_KP_DIVIDE, VK_DIVIDE, true}, {SDLK_KP_PERIOD, VK_DECIMAL, false},
    };
    for (const Pair& p : pairs)
        if (p.sdl == key) {
            extended = p.ext;
            return p.vk;
        }
    return 0;
}

SDL_SystemCursor SdlCursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
    // A shape without a case of its own shows as the arrow.
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(SIZE size, std::string* error) {
    // The window surface in plain memory (shared with the X server where it can): no OpenGL
    // driver is loaded to find out whether a GPU texture would do.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGTERM and SIGINT are the program's own (they end it keeping recovery copies); SDL's
    // handlers would turn them into a quit request that asks about unsaved changes and waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys b, and its destructor removes the window, if there is
    // one, and shuts SDL down.
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    // The minimum is applied before the desktop limit, so the desktop has the last word: 20 x 2000
    // on a usable area of 1920 x 1040 becomes 64 x 1040.
    b->size_ = SIZE{std::max<LONG>(64, size.cx), std::max<LONG>(64, size.cy)};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        b->size_.cx = std::min<LONG>(b->size_.cx, usable.w);
        b->size_.cy = std::min<LONG>(b->size_.cy, usable.h);
    }
    b->window_ = SDL_CreateWindow("Pellorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, b->size_.cx,
                                  b->size_.cy, SDL_WINDOW_RESIZABLE);
    if (!b->window_) {
        if (error) *error = std::string("cannot create a window: ") + SDL_GetError();
        return nullptr;
    }
    // Asked for now so that a window that cannot be drawn into fails here with a message, rather
    // than leaving present to return silently each time.
    if (!SDL_GetWindowSurface(b->window_)) {
        if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    int w = 0, h = 0;
    // The window may not have got the size requested; size_ has to hold the real one.
    SDL_GetWindowSize(b->window_, &w, &h);
    if (w > 0 && h > 0) b->size_ = SIZE{w, h};
    SDL_StartTextInput();
    return b;
}

SdlBackend::~SdlBackend() {
    // Cursors and window go before SDL_Quit, since they belong to the video system it closes.
    for (SDL_Cursor*& c : cursors_)
        if (c) SDL_FreeCursor(c);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::present(const Surface& screen, const std::vector<RECT>& dirty) {
    if (screen.width <= 0 || screen.height <= 0) return;
    SDL_Surface* shown = SDL_GetWindowSurface(window_); // a new one after each resize
    if (!shown) return;
    // A surface not drawn on before holds nothing of the screen, so the dirty rectangles alone
    // would leave the rest of it unpainted.
    if (shown != shownSurface_) {
        shownSurface_ = shown;
        exposeAll_ = true;
    }
    // COLORREF keeps red in the low byte: the same layout as SDL's XBGR8888. The blit turns it
    // into the window's own format.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<COLORREF*>(screen.row(0)), screen.width, screen.height, 32, screen.width * 4,
        SDL_PIXELFORMAT_XBGR8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    // Clips to both the screen and the window surface, which can differ in size around a resize:
    // with a screen 800 wide and a window 640 wide, columns 600 to 700 are copied as 600 to 640.
    // Rectangles with nothing left are skipped.
    auto copy = [&](const RECT& r) {
        RECT c{std::max<LONG>(0, r.left), std::max<LONG>(0, r.top),
               std::min<LONG>(std::min(screen.width, shown->w), r.right),
               std::min<LONG>(std::min(screen.height, shown->h), r.bottom)};
        if (c.right <= c.left || c.bottom <= c.top) return;
        SDL_Rect sr{c.left, c.top, c.right - c.left, c.bottom - c.top};
        SDL_Rect dr = sr;
        SDL_BlitSurface(source, &sr, shown, &dr);
        rects.push_back(sr);
    };
    if (exposeAll_) {
        copy(RECT{0, 0, screen.width, screen.height});
        exposeAll_ = false;
    } else {
        for (const RECT& r : dirty) copy(r);
    }
    // The source surface only borrowed the screen's pixels, so freeing it leaves them intact. It
    // must not outlive this call, because the screen may change or move afterwards.
    SDL_FreeSurface(source);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlBackend::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlBackend::setCursor(CursorShape shape) {
    int i = static_cast<int>(shape);
    if (i < 0 || i >= 16) return;
    // Each cursor is created on first use and kept until the destructor. If creation fails, the
    // current cursor stays and the next call tries again.
    if (!cursors_[i]) cursors_[i] = SDL_CreateSystemCursor(SdlCursor(shape));
    if (cursors_[i]) SDL_SetCursor(cursors_[i]);
}

std::string SdlBackend::clipboardText() {
    char* text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    // The text is SDL's allocation and must go back through SDL_free, after the copy has been
    // made.
    SDL_free(text);
    return s;
}

void SdlBackend::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

uint32_t SdlBackend::now() { return SDL_GetTicks(); }

bool SdlBackend::lockKeyOn(int vk) const {
    SDL_Keymod mod = SDL_GetModState();
    if (vk == VK_CAPITAL) return (mod & KMOD_CAPS) != 0;
    if (vk == VK_NUMLOCK) return (mod & KMOD_NUM) != 0;
    if (vk == VK_SCROLL) return (mod & KMOD_SCROLL) != 0;
    return false;
}

// Fills out from one SDL event; raw must point to an SDL_Event. False means the caller should not
// see the event, and out may then be partly filled.
bool SdlBackend::translate(const void* raw, InputEvent& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    out = InputEvent{};
    switch (e.type) {
    case SDL_MOUSEMOTION:
        out.kind = InputEvent::Kind::MouseMove;
        out.x = e.motion.x;
        out.y = e.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        out.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        out.x = e.button.x;
        out.y = e.button.y;
        out.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
        // Keep the mouse while a button is down, also outside the window.
        buttonsDown_ = std::max(0, buttonsDown_ + (down ? 1 : -1));
        // With two buttons pressed and released the count runs 1, 2, 1, 0, so capture lasts until
        // the final release. The floor at 0 keeps a release without a known press from making the
        // count negative, which would leave the next press uncaptured.
        SDL_CaptureMouse(buttonsDown_ > 0 ? SDL_TRUE : SDL_FALSE);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        out.kind = InputEvent::Kind::Wheel;
        int x = 0, y = 0;
        // The position is asked for separately, as the x and y of a wheel event are scroll
        // amounts.
        SDL_GetMouseState(&x, &y);
        out.x = x;
        out.y = y;
        out.wheelDelta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // A purely horizontal scroll has no vertical amount and is dropped.
        return out.wheelDelta != 0;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.vk = VirtualKey(e.key.keysym.sym, out.extended);
        out.scanCode = static_cast<int>(e.key.keysym.scancode);
        out.repeat = e.key.repeat != 0;
        return out.vk != 0;
    }
    case SDL_TEXTINPUT:
        out.kind = InputEvent::Kind::Text;
        out.text = e.text.text;
        // With Ctrl or Alt held the key is a command, not text.
        return !(SDL_GetModState() & (KMOD_CTRL | KMOD_ALT));
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            out.kind = InputEvent::Kind::Resize;
            out.x = e.window.data1;
            out.y = e.window.data2;
            // size_ is already up to date when the caller receives the Resize event.
            size_ = SIZE{out.x, out.y};
            exposeAll_ = true;
            shownSurface_ = nullptr; // SDL makes a new window surface for the new size
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && shownSurface_ &&
            SDL_GetWindowSurface(window_) == shownSurface_) {
            // The window system lost the picture; the window surface still holds it.
            SDL_UpdateWindowSurface(window_);
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.kind = InputEvent::Kind::Close;
            return true;
        }
        // Exposes end here too: the caller is not asked to repaint for them.
        return false;
    case SDL_QUIT: out.kind = InputEvent::Kind::Close; return true;
    default: return false;
    }
}

namespace {
// Upper limit, in milliseconds, on one sleep when the caller sets no time limit.
constexpr int kLongestWaitMs = 250;
} // namespace

// A timeout of 0 polls, a negative one waits in slices, and a positive one is a limit in
// milliseconds. False means no event, so a caller with a negative timeout has to call again.
bool SdlBackend::waitEvent(InputEvent& event, int timeoutMs, const char*) {
    uint32_t start = SDL_GetTicks();
    for (;;) {
        SDL_Event e;
        int got;
        if (timeoutMs == 0) {
            got = SDL_PollEvent(&e);
        } else if (timeoutMs < 0) {
            // Now and then the caller's loop comes round, to see whether a signal asked to end.
            got = SDL_WaitEventTimeout(&e, kLongestWaitMs);
            if (!got) return false;
        } else {
            // Events that translate drops use up the time too: with a limit of 100, one arriving
            // after 30 ms leaves a wait of 70. The unsigned subtraction stays right when the tick
            // counter wraps.
            int left = timeoutMs - static_cast<int>(SDL_GetTicks() - start);
            if (left <= 0) return false;
            got = SDL_WaitEventTimeout(&e, left);
        }
        if (!got) return false;
        // A dropped event does not end the call; the loop goes on to the next, so a poll returns
        // false only once SDL's queue is empty.
        if (translate(&e, event)) return true;
    }
}

} // namespace pl
