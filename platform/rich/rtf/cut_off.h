// Whether an RTF file was cut off: its root group never closes because the file ends inside it
// (a copy that stopped part-way, a download broken off). The reader shows what it could read of
// such a file; the editor uses this to say so and to ask before saving over the whole file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pl::rich {

// The byte at which RTF `bytes` end inside the root group (their size), or nothing when the root
// group closes (or the bytes are not RTF at all).
std::optional<size_t> RtfCutOffAt(std::string_view bytes);

} // namespace pl::rich
