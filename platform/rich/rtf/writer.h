// Writing a document as RTF that this reader and other RTF readers read back to the same text
// and formatting; pictures, objects and kept groups are written back as they were read.
#pragma once

#include "platform/rich/model/document.h"

#include <string>

namespace pl::rich {

std::string WriteRtf(const Document& doc);
// Just `range` (a selection for the clipboard).
std::string WriteRtf(const Document& doc, Range range);

// RTF, or plain text for a document that was read from a plain-text file.
std::string WriteDocument(const Document& doc);

} // namespace pl::rich
