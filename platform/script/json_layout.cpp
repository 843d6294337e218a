/*
 * Turns a JSON tree into text by recursion and writes finished text to a file. Each call returns
 * its piece as a string, and the caller glues the pieces together with separators and line breaks.
 */
#include "platform/script/json_layout.h"

#include <algorithm>
#include <fstream>

namespace pl::script {

std::string LayoutJson(const nlohmann::ordered_json& value, const std::string& indent,
                       const std::string& step) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            // An object passes its own indent on unchanged, so an array of objects under a key
            // indents from the line the object stands on: items of an entry at two spaces start at
            // four.
            out += (first ? "" : ", ") + nlohmann::json(key).dump() + ": " + LayoutJson(item, indent, step);
            first = false;
        }
        return out + "}";
    }
    if (value.is_array()) {
        // all_of is true for an empty array, so the first test keeps that one as "[]" on one line.
        const bool byLines = !value.empty() && std::all_of(value.begin(), value.end(),
                                                            [](const auto& e) { return e.is_object(); });
        const std::string inner = indent + step;
        std::string out = "[";
        bool first = true;
        for (const auto& item : value) {
            if (byLines) out += (first ? "\n" : ",\n") + inner + LayoutJson(item, inner, step);
            else out += (first ? "" : ", ") + LayoutJson(item, indent, step);
            first = false;
        }
        return out + (byLines ? "\n" + indent + "]" : "]");
    }
    // Texts from windows and files may hold bytes that are not UTF-8; they must not stop a dump.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WriteDump(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace pl::script
