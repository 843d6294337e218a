// The 16 standard colours in the order the colour choosers show them, four to a row (the dark
// ones, then the light), with their names.
#pragma once

#include "platform/win/types.h"

struct StandardColor {
    COLORREF cr;
    const char* name;
};

inline constexpr StandardColor kStandardColors[16] = {
    {RGB(0, 0, 0), "Black"},       {RGB(128, 0, 0), "Maroon"},  {RGB(0, 128, 0), "Green"},
    {RGB(128, 128, 0), "Olive"},   {RGB(0, 0, 128), "Navy"},    {RGB(128, 0, 128), "Purple"},
    {RGB(0, 128, 128), "Teal"},    {RGB(128, 128, 128), "Gray"}, {RGB(192, 192, 192), "Silver"},
    {RGB(255, 0, 0), "Red"},       {RGB(0, 255, 0), "Lime"},    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 0, 255), "Blue"},      {RGB(255, 0, 255), "Fuchsia"}, {RGB(0, 255, 255), "Aqua"},
    {RGB(255, 255, 255), "White"},
};
