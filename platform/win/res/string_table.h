// String-table lookups: blocks of sixteen counted UTF-16 strings, block n holding the
// identifiers 16 (n - 1) to 16 n - 1.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace pl::res {

// String `index` (0..15) of a block; nullopt when the block is damaged. A missing string is an
// empty one, as the format cannot tell them apart.
std::optional<std::u16string_view> StringInBlock(std::span<const BYTE> block, unsigned index);

// The string of a module (NULL: the program), or nullopt when there is none or it is empty.
std::optional<std::u16string_view> FindString(HINSTANCE module, UINT id);
// The same in UTF-8, of any length: for callers that own a growing string (CString::LoadString).
std::optional<std::string> LoadStringUtf8(HINSTANCE module, UINT id);

} // namespace pl::res
