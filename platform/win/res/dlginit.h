// Dialog initialisation data: records of (control, message, data) that the dialog sends to its
// controls when it initialises, e.g. the strings of a combo box.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace pl::res {

struct DlgInitRecord {
    WORD controlId;
    WORD message; // the 16-bit era's codes: 0x0403 adds a combo-box string
    std::vector<BYTE> data;
};

// Each record: WORD control, WORD message, DWORD length, the data; a zero control ends the list.
// Data past its end or a missing terminator is rejected with the reason in *error.
std::optional<std::vector<DlgInitRecord>> ParseDlgInit(std::span<const BYTE> data,
                                                       std::string* error);

} // namespace pl::res
