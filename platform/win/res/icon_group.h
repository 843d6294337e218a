// Icon groups: the directory of an icon's images (size, colours, the ordinal of each RT_ICON),
// the choice of the image that best fits a size, and loading it as pixels.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/res/dib.h"
#include "platform/win/types.h"

namespace pl::res {

struct IconGroupEntry {
    int width = 0; // 0 in the directory means 256
    int height = 0;
    int colorCount = 0;
    int planes = 0;
    int bitCount = 0;
    DWORD bytes = 0;
    WORD id = 0;
};

std::optional<std::vector<IconGroupEntry>> ParseIconGroup(std::span<const BYTE> data,
                                                          std::string* error);

// The index of the image to show at cx x cy: the exact size if there is one, else the smallest
// larger one, else the largest; among equal sizes the most colours. -1 for an empty group.
int ChooseIconImage(const std::vector<IconGroupEntry>& entries, int cx, int cy);

// The icon group `name` of the module (NULL: the program), best image for cx x cy, decoded.
std::optional<DecodedImage> LoadIconImage(HINSTANCE module, LPCSTR name, int cx, int cy);

} // namespace pl::res
