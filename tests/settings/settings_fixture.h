// A configuration folder of the test's own: XDG_CONFIG_HOME points into a fresh temporary folder
// for the test's life, so no test ever reads or writes the user's real settings.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/res/settings_store.h"
#include "tests/support/scratch_dir.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("pellorin-settings");
        root = scratch->path();
        ASSERT_FALSE(root.empty());
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldXdg = old;
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        pl::res::ReleaseUserSettings();
        if (oldXdg)
            ::setenv("XDG_CONFIG_HOME", oldXdg->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        scratch.reset();
    }

    std::filesystem::path folder() const { return root / "Zemb" / "Pellorin"; }
    std::filesystem::path file() const { return folder() / "settings.json"; }
    std::filesystem::path badFile() const { return folder() / "settings.json.bad"; }

    void writeFile(const std::filesystem::path& p, const std::string& text) const {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The names in the store's folder, sorted: shows left-over temporary files.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder(), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::optional<pellorin::test::ScratchDir> scratch; // the settings folder, made by SetUp
    std::filesystem::path root;
    // Empty when the variable was not set, which TearDown tells apart from a blank value.
    std::optional<std::string> oldXdg;
};
