// Opening an object's copy in the desktop's default program and noticing when that program
// changes it. `xdg-open` is started with the path as its one argument (no shell); the copy lives
// in a private folder (mode 0700) under the temporary directory. Copies are looked at on a
// half-second timer; a change is taken once the file has stayed the same for two looks, so a
// program still writing it is not read half way.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace pl::ole {

// Makes a private folder and writes `bytes` into it as `name` (a plain file name); the folder's
// and the file's paths on success, false with the reason otherwise.
bool WritePrivateCopy(const std::string& name, const std::string& bytes, std::string& folder,
                      std::string& path, std::string& reason);
// Removes a folder WritePrivateCopy made, with what is in it.
void RemovePrivateCopy(const std::string& folder);

// Starts `xdg-open PATH` (the program found on PATH). False with the reason when it cannot be
// started; its exit is collected later, on the watch timer.
bool OpenWithDesktop(const std::string& path, std::string& reason);

// Calls back with the file's new bytes each time it changes (and is readable) while it lives.
class FileWatch {
public:
    using Callback = std::function<void(std::string bytes)>;
    FileWatch(std::string path, Callback onChange);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    const std::string& Path() const { return path_; }
    // One look at the file (what the timer does); public for the tests.
    void Poll();
    // Looks at every live watch and collects finished programs (what the timer does).
    static void PollAll();
    // How many watches are alive (the timer runs only while some are).
    static size_t Count();

private:
    struct Stamp {
        long long mtimeNs = -1;
        long long size = -1;
        unsigned long long inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp Look(const std::string& path);

    std::string path_;
    Callback onChange_;
    Stamp taken_; // the version last taken (or written)
    Stamp seen_;  // what the last look saw
};

} // namespace pl::ole
