// The resource compiler's entry points: a script (file or text) in, resources out; and the C++
// source that links the resources into a program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/model.h"

namespace rc {

struct Options {
    std::vector<std::string> includeDirs;
};

// Both throw rc::Error for a bad script; `name` is the file name messages give and the
// directory that relative includes and files start from.
Compiled compileFile(const std::string& path, const Options& options);
Compiled compileText(std::string_view text, const std::string& name, const Options& options);

// A C++ source defining the resources and registering them as the program's module at static
// initialisation under the name `moduleName`.
std::string emitCpp(const Compiled& compiled, const std::string& moduleName,
                    const std::string& sourceName);

// A Makefile-style dependency list for the build: "target: file file ...".
std::string depfile(const std::string& target, const Compiled& compiled);

} // namespace rc
