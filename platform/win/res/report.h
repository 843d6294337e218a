// One line on stderr naming a resource the program's own code could not use, and why: a damaged
// resource is a build fault worth seeing, yet the call still fails the API's way.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace pl::res {

void ReportBadResource(const char* kind, LPCSTR name, const std::string& why);

// Where those lines go: the standard error unless a caller that reads damaged resources by the
// million (a fuzz target) takes them. Returns the sink it replaces; nullptr restores the default.
using BadResourceSink = void (*)(const std::string& line);
BadResourceSink SetBadResourceSink(BadResourceSink sink);

// "128" for an ordinal, else the name itself.
std::string ResourceName(LPCSTR name);

} // namespace pl::res
