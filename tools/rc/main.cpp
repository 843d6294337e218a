// pellorin-rc: compiles a resource script into a C++ source holding its binary resources.
// Usage: pellorin-rc [-I DIR]... [--module NAME] [--depfile FILE] -o OUT.cpp SCRIPT.rc

#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/rc/compiler.h"

namespace {

// Drives one compile run from the command line to the files on disk. main gathers the options and
// a single script path, compileFile builds the resources, emitCpp turns them into source text, and
// writeFile stores that text, then the dependency file if one was asked for. Each failure ends the
// run at once with its message on stderr: exit code 2 for a wrong command line, 1 for a failed
// compile or write.
int usage() {
    std::cerr << "usage: pellorin-rc [-I DIR]... [--module NAME] [--depfile FILE] -o OUT.cpp "
                 "SCRIPT.rc\n";
    return 2;
}

bool writeFile(const std::string& path, const std::string& text) {
    // Written beside and renamed, so an interrupted build leaves no half-written source.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        // Flushing here shows a write error, such as a full disk, before the rename can replace an
        // earlier good output; the stream's destructor would drop it silently.
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    rc::Options options;
    std::string output, dep, script, module = "program";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
        // steps past it. Returns false when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "-I") {
            std::string dir;
            if (!value(dir)) return usage();
            options.includeDirs.push_back(dir);
        } else if (a.rfind("-I", 0) == 0) {
            options.includeDirs.push_back(a.substr(2));
        } else if (a == "-o") {
            if (!value(output)) return usage();
        } else if (a == "--depfile") {
            if (!value(dep)) return usage();
        } else if (a == "--module") {
            if (!value(module)) return usage();
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "pellorin-rc: unknown option '" << a << "'\n";
            return usage();
        } else if (script.empty()) {
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty() || output.empty()) return usage();
    try {
        const rc::Compiled compiled = rc::compileFile(script, options);
        if (!writeFile(output, rc::emitCpp(compiled, module, script))) {
            std::cerr << "pellorin-rc: cannot write '" << output << "'\n";
            return 1;
        }
        if (!dep.empty() && !writeFile(dep, rc::depfile(output, compiled))) {
            std::cerr << "pellorin-rc: cannot write '" << dep << "'\n";
            return 1;
        }
    } catch (const rc::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
