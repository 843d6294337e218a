#include "platform/win/res/report.h"

#include <cstdio>

namespace pl::res {

std::string ResourceName(LPCSTR name) {
    if (!name) return "(null)";
    if (IS_INTRESOURCE(name)) return std::to_string(LOWORD(name));
    return "\"" + std::string(name) + "\"";
}

void ReportBadResource(const char* kind, LPCSTR name, const std::string& why) {
    std::fprintf(stderr, "pellorin: %s %s is damaged: %s\n", kind, ResourceName(name).c_str(),
                 why.c_str());
}

} // namespace pl::res
