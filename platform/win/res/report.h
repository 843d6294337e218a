// One line on stderr naming a resource the program's own code could not use, and why: a damaged
// resource is a build fault worth seeing, yet the call still fails the API's way.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::res {

void ReportBadResource(const char* kind, LPCSTR name, const std::string& why);

// "128" for an ordinal, else the name itself.
std::string ResourceName(LPCSTR name);

} // namespace pl::res
