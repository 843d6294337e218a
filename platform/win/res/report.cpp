/*
 * Formats complaints about unusable resources and passes each line to a replaceable sink.
 */
#include "platform/win/res/report.h"

#include <cstdio>

namespace pl::res {

std::string ResourceName(LPCSTR name) {
    // Null is tested first, since it would otherwise count as ordinal 0.
    if (!name) return "(null)";
    if (IS_INTRESOURCE(name)) return std::to_string(LOWORD(name));
    return "\"" + std::string(name) + "\"";
}

namespace {

void ToStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

BadResourceSink g_sink = ToStandardError;

} // namespace

BadResourceSink SetBadResourceSink(BadResourceSink sink) {
    BadResourceSink old = g_sink;
    // Null is never stored, so ReportBadResource can call the sink without a check.
    g_sink = sink ? sink : ToStandardError;
    return old;
}

void ReportBadResource(const char* kind, LPCSTR name, const std::string& why) {
    g_sink("pellorin: " + std::string(kind) + " " + ResourceName(name) + " is damaged: " + why);
}

} // namespace pl::res
