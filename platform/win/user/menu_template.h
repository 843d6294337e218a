// Menu templates read with their size known, so a damaged one is refused instead of overrun.
#pragma once

#include <span>
#include <string>

#include "platform/win/types.h"

namespace pl::menu {

// A new menu bar holding the template's pop-ups and items, or NULL with the reason in *error.
HMENU LoadMenuTemplate(std::span<const BYTE> data, std::string* error);

} // namespace pl::menu
