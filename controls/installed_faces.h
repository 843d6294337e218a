// The installed font families a font chooser lists: each face once, sorted, with its character
// set (SYMBOL_CHARSET for a face that shows pictures instead of letters).
#pragma once

#include <map>
#include <string>

std::map<std::string, int> InstalledFaces();
