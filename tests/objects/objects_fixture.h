// What the object tests share: a headless screen (pictures are drawn and encoded through the
// platform's GDI), the fixture files and reading files whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/runtime.h"
#include "tests/support/scratch_dir.h"

namespace objtest {

namespace fs = std::filesystem;

inline std::string DataPath(const char* name) {
    return std::string(OBJECTS_DATA_DIR) + "/" + name;
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A private folder for the test's files, removed afterwards.
struct TempDir : pellorin::test::ScratchDir {
    TempDir() : ScratchDir("pellorin-objtest") {}
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { pl::InitPlatform(&backend); }
    void TearDown() override { pl::ShutdownPlatform(); }
    pl::HeadlessBackend backend{SIZE{640, 480}};
};

} // namespace objtest
