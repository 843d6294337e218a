/*
 * Gives a test a folder of its own under the system's temporary directory, fills it with files and
 * subfolders on request, and removes it with all its contents when the object goes.
 */
#include "temp_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pellorin-cdlg-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs the string's own buffer. On failure
    // path_ stays empty, which the fixtures check.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) {
        // A test may leave a folder without permissions; give them back so it can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) chmod(it->path().c_str(), 0700);
        chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ec);
    }
}

bool TempFolder::file(const std::string& name, const std::string& content) const {
    std::ofstream out(*this / name, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

bool TempFolder::folder(const std::string& name) const {
    return mkdir((*this / name).c_str(), 0700) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Recognisable in a failed comparison, unlike the "" an empty file gives.
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
