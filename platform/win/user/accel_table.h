// The entries behind an HACCEL, for TranslateAccelerator and the framework.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/win/accel.h"

namespace pl::accel {

// The table's entries in order; empty for a destroyed or invalid handle.
std::span<const ACCEL> Entries(HACCEL table);

// Reads the resource format: 8-byte entries (flags, key, command, padding), the last one's flags
// carrying 0x80. Returns false with the reason in *error for a damaged table.
bool ParseAcceleratorResource(std::span<const BYTE> data, std::vector<ACCEL>& out,
                              std::string* error);

} // namespace pl::accel
