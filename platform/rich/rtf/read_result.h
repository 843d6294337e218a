// What reading a file gives: a document, or an error naming the byte offset, or both (a
// best-effort document of a damaged file).
#pragma once

#include "platform/rich/model/document.h"

#include <optional>
#include <string>
#include <vector>

namespace pl::rich {

struct ReadResult {
    std::optional<Document> document;
    std::string error;        // empty when the file was read without a fatal problem
    size_t errorOffset = 0;   // byte offset the error names
    std::vector<std::string> warnings; // problems recovered from, each naming its offset

    bool Ok() const { return document.has_value() && error.empty(); }
};

} // namespace pl::rich
