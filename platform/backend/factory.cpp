/*
 * Creates the back-end asked for by name, or picks one from the environment and the build options
 * when the name is empty.
 */
#include "platform/backend/factory.h"

#include <cstdlib>

#include "platform/backend/headless/headless_backend.h"
#ifdef PELLORIN_HAVE_SDL
#include "platform/backend/sdl/sdl_backend.h"
#endif

namespace pl {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

bool SdlCompiledIn() {
#ifdef PELLORIN_HAVE_SDL
    return true;
#else
    return false;
#endif
}

std::unique_ptr<Backend> MakeBackend(const std::string& choice, SIZE screenSize, std::string* error) {
    std::string want = choice;
    if (want.empty()) want = (DisplayAvailable() && SdlCompiledIn()) ? "sdl" : "headless";
    if (want == "headless") return std::make_unique<HeadlessBackend>(screenSize);
    if (want == "sdl") {
#ifdef PELLORIN_HAVE_SDL
        auto sdl = SdlBackend::Create(screenSize, error);
        // On failure *error has been left to Create, which got the same pointer, so nothing is
        // added here.
        if (sdl) return sdl;
        return nullptr;
#else
        if (error) *error = "this build has no SDL back-end";
        return nullptr;
#endif
    }
    if (error) *error = "unknown back-end '" + choice + "' (use headless or sdl)";
    return nullptr;
}

} // namespace pl
