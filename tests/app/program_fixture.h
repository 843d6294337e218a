// The fixture of the end-to-end tests: runs the real program with a UI script and its own settings
// folder, and reads back what the script dumped.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "config");
    }

    // Runs the program with a script (and arguments); returns its exit code, output in *out.
    int run(const std::string& script, const std::string& args = "", const std::string& env = "",
            std::string* out = nullptr) {
        fs::path file = dir / "run.script";
        std::ofstream(file) << script;
        fs::path log = dir / "run.log";
        std::string command = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
                              (dir / "state").string() + "' " + env + " '" +
                              PELLORIN_PROGRAM + "' --script '" + file.string() + "' " + args +
                              " >'" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        if (out) *out = read(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json windows(const fs::path& p) { return nlohmann::json::parse(read(p)); }
    // Depth-first search of the window dump for windows of a class.
    static void find(const nlohmann::json& node, const std::string& cls,
                     std::vector<nlohmann::json>& out) {
        for (const auto& w : node) {
            if (w["class"] == cls) out.push_back(w);
            find(w["children"], cls, out);
        }
    }
    std::string p(const char* name) { return (dir / name).string(); }

    pellorin::test::ScratchDir scratch{"pellorin-app"};

    fs::path dir;
};
