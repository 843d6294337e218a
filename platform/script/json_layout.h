// The layout the script's dumps have always had, over JSON that nlohmann-json builds and quotes:
// objects and arrays on one line (", " between items, ": " after keys), except that an array of
// objects puts each object on a line of its own, indented one step further than its owner.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pl::script {

std::string LayoutJson(const nlohmann::ordered_json& value, const std::string& indent = "",
                       const std::string& step = "  ");

// Writes a dump's text to a file; false with a message when it cannot.
bool WriteDump(const std::string& path, const std::string& text, std::string& error);

} // namespace pl::script
