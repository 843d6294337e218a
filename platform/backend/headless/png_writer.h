// Writes a surface (or part of it) as a PNG file: screenshots of the headless screen.
#pragma once

#include <string>

#include "platform/win/gdi/surface.h"

namespace pl {

// Returns false and sets *error when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

} // namespace pl
