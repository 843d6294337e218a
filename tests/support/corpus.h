// The RTF corpus: real files from other projects, in the shared folder the build names
// (PELLORIN_SHARED_DIR) when one stands beside the project. A clone alone has none: a test that
// reads it skips, and says why.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The path of a file of the corpus, `relative` to its top folder.
inline std::string CorpusFile(const std::string& relative) {
    return std::string(PELLORIN_SHARED_DIR) + "/rtf-corpus/" + relative;
}

// Ends the test as skipped, with the reason, when `path` is not there.
#define SKIP_WITHOUT_CORPUS_FILE(path)                                                             \
    if (!std::filesystem::exists(path))                                                            \
    GTEST_SKIP() << "the RTF corpus is not beside the project (no " << (path) << ")"
