// The window tree as JSON: for every window its handle, class, text, id, styles, window and
// client rectangles on the screen, visible and enabled flags, and its children, topmost first.
#pragma once

#include <string>

namespace pl::script {

std::string WindowTreeJson();
bool WriteWindowDump(const std::string& path, std::string& error);

} // namespace pl::script
