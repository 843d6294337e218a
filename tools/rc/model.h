// What a script compiles to: resources identified by type, name and language, each holding the
// bytes of the platform's binary format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace rc {

// An ordinal, or an upper-case name when `name` is not empty.
struct ResId {
    uint16_t ordinal = 0;
    std::string name;

    bool isName() const { return !name.empty(); }
    bool operator==(const ResId&) const = default;
    std::string str() const { return isName() ? name : std::to_string(ordinal); }
};

namespace type {
constexpr uint16_t Cursor = 1, Bitmap = 2, Icon = 3, Menu = 4, Dialog = 5, String = 6,
                   Accelerator = 9, RCData = 10, GroupIcon = 14, Version = 16, DlgInit = 240,
                   Toolbar = 241;
}

struct Resource {
    ResId type;
    ResId name;
    uint16_t language = 0;
    std::vector<uint8_t> data;
    SourceLoc loc;
    // Bytes the script gave as they are (raw data or a file under a type of its choosing), which
    // the compiler does not read: a numbered type may still name a standard one, e.g. 5 a dialog.
    bool userData = false;
};

struct Compiled {
    std::vector<Resource> resources;
    std::vector<std::string> dependencies; // files read: headers, bitmaps, icons
};

std::string typeName(const ResId& type);

} // namespace rc
