// Plain-text files: UTF-8 with or without a byte-order mark, otherwise Windows-1252; written
// back in the encoding and with the line ends they were read with.
#pragma once

#include "platform/rich/rtf/read_result.h"

#include <string>
#include <string_view>

namespace pl::rich {

ReadResult ReadPlainText(std::string_view bytes);

// The document's text with paragraph breaks as doc.info.lineEnd, in UTF-8 (with the mark when
// the file had one) or, for a document read from Windows-1252, in Windows-1252 unless some
// character needs UTF-8.
std::string WritePlainText(const Document& doc);

} // namespace pl::rich
