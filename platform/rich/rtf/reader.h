// Reading RTF into a document: the whole control-word syntax, fonts, colours, formats, code
// pages, Unicode, pictures, objects, fields, tables and lists; whatever the model does not
// understand is kept where it stood so that writing the document back loses nothing.
#pragma once

#include "platform/rich/rtf/read_result.h"

#include <string_view>

namespace pl::rich {

struct RtfReadOptions {
    size_t maxDepth = 1000; // groups nested deeper are an error
};

// True when the bytes start with "{\rtf".
bool LooksLikeRtf(std::string_view bytes);

ReadResult ReadRtf(std::string_view bytes, const RtfReadOptions& options = {});

// RTF when the bytes start with "{\rtf", plain text otherwise.
ReadResult ReadDocument(std::string_view bytes);

} // namespace pl::rich
