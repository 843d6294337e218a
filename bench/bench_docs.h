// Where the benchmarks find their documents: the project's generator (bench/gen_docs.py) writes
// them into $PELLORIN_RICH_BENCH_DIR (default /tmp/pellorin-bench-docs) when they are missing.
// PELLORIN_RICH_BENCH_TINY=1 asks for the small inputs, as CI runs each benchmark once.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string BenchDocsDir() {
    const char* d = std::getenv("PELLORIN_RICH_BENCH_DIR");
    return d ? d : "/tmp/pellorin-bench-docs";
}

inline bool BenchTiny() {
    const char* t = std::getenv("PELLORIN_RICH_BENCH_TINY");
    return t && *t && *t != '0';
}

// The path of a generated document, made first when it is not there; empty when it cannot be.
inline std::string BenchDocument(const std::string& name) {
    std::string path = BenchDocsDir() + "/" + name;
    if (!std::ifstream(path)) {
        std::string cmd = "python3 '" PELLORIN_GEN_DOCS "' '" + BenchDocsDir() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) return {};
    }
    return std::ifstream(path) ? path : std::string();
}

// A generated document's bytes; empty when it cannot be made.
inline std::string BenchDocumentBytes(const std::string& name) {
    std::string path = BenchDocument(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
