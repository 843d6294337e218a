// The toolbar resource (format version 1): the buttons' size and their commands in order,
// 0 marking a separator. Each button takes the next image of the bitmap of the same name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace pl::res {

struct ToolbarResource {
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<WORD> commands;

    int imageCount() const {
        int n = 0;
        for (WORD c : commands)
            n += c != 0;
        return n;
    }
};

std::optional<ToolbarResource> ParseToolbarResource(std::span<const BYTE> data, std::string* error);
// RT_TOOLBAR `name` of the module (NULL: the program).
std::optional<ToolbarResource> LoadToolbarResource(HINSTANCE module, LPCSTR name);

} // namespace pl::res
