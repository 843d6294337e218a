// What the fuzz targets share: a check that stops the run with a message when a property of
// the code under test does not hold (libFuzzer then keeps the input as a crash), and a sink for
// the one line a damaged resource is reported with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/res/report.h"

#define FUZZ_CHECK(cond, ...)                                                                      \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s: ", __FILE__, __LINE__, #cond);          \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Takes the line each damaged resource is reported with, instead of the standard error (millions
// of them would fill the run's log), and checks that it names the resource and a reason.
inline void CheckResourceReport(const std::string& line) {
    const size_t at = line.find(" is damaged: ");
    FUZZ_CHECK(line.rfind("pellorin: ", 0) == 0 && at != std::string::npos &&
                   at + 13 < line.size(),
               "a damaged resource reported as \"%s\"", line.c_str());
}
