// Choosing a back-end: SDL when a display is there, headless otherwise, or the one asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/win/core/backend.h"

namespace pl {

// `choice` is "", "headless" or "sdl". `screenSize` is the headless screen, or the SDL window's
// first size (made smaller when the desktop is smaller). Returns null and sets *error when it
// cannot be made.
std::unique_ptr<Backend> MakeBackend(const std::string& choice, SIZE screenSize, std::string* error);
bool DisplayAvailable();
bool SdlCompiledIn();

} // namespace pl
