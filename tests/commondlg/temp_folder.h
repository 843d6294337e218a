// A fresh folder under the system's temporary folder for one test, removed afterwards, with
// helpers to make files and sub-folders in it by their raw byte names.
#pragma once

#include <string>

#include "tests/support/scratch_dir.h"

class TempFolder {
public:
    TempFolder() : dir_("pellorin-cdlg"), path_(dir_.string()) {}

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Relative names; parents must exist. False when the file system refused.
    bool file(const std::string& name, const std::string& content = "x") const;
    bool folder(const std::string& name) const;

private:
    pellorin::test::ScratchDir dir_;
    std::string path_;
};

// The file's bytes, or "<missing>".
std::string ReadAll(const std::string& path);
