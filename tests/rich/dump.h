// A readable dump of a document's model (text, runs with their formats, paragraph formats,
// objects, kept groups) so tests can compare two documents and show where they differ.
#pragma once

#include "platform/rich/model/document.h"

#include <string>

namespace pl::rich::test {

std::string Dump(const Document& doc);

// Reads a file into a string; empty when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace pl::rich::test
