// A test's own scratch folder: a fresh, uniquely named folder under the system's temporary folder
// ($TMPDIR, else /tmp), removed with everything in it when the object goes out of scope, whether
// the test passed or failed. Set PELLORIN_KEEP_SCRATCH=1 to keep the folders and look at them
// afterwards; each one kept is named on stderr.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace pellorin::test {

class ScratchDir {
public:
    // prefix names the folder after its test ("pellorin-app" gives pellorin-app-Xa81Qz).
    explicit ScratchDir(const std::string& prefix = "pellorin-test") {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchDir() { remove(); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when no folder could be made (the temporary folder is missing or read-only).
    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    const char* c_str() const { return path_.c_str(); }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Removes the folder now rather than at scope end (a process about to replace itself).
    void remove() {
        if (path_.empty()) return;
        if (const char* keep = std::getenv("PELLORIN_KEEP_SCRATCH"); keep && *keep && *keep != '0') {
            std::fprintf(stderr, "scratch folder kept: %s\n", path_.c_str());
            path_.clear();
            return;
        }
        std::error_code ec;
        // A test may take the permissions away from a folder inside; give them back so that
        // the folder's own entries can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
        ::chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }

private:
    std::filesystem::path path_;
};

} // namespace pellorin::test
