/*
 * Writes copies of objects to private folders, starts the desktop's program on them and reports
 * later changes. One Registry holds the live watches and the started processes; both depend on the
 * same timer, which UpdateTimer starts when either list has an entry and stops when both are
 * empty. A tick runs PollAll, which collects finished processes and then lets the live watches
 * look at their files. A watch has to be made after its file is written, since it takes what it
 * finds as the starting version.
 */
#include "platform/fw/ole_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/win/window.h"

extern char** environ;

namespace pl::ole {

namespace {

constexpr unsigned kPollMs = 500;

// The watches are not owned: a FileWatch enters itself in its constructor and leaves in its
// destructor.
struct Registry {
    std::vector<FileWatch*> watches;
    std::vector<pid_t> children; // started programs not yet collected
    UINT_PTR timer = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    FileWatch::PollAll();
}

void UpdateTimer() {
    Registry& r = R();
    const bool wanted = !r.watches.empty() || !r.children.empty();
    // Without a window SetTimer chooses the id itself, so the returned one is kept for KillTimer.
    if (wanted && !r.timer) r.timer = SetTimer(nullptr, 0, kPollMs, &Tick);
    if (!wanted && r.timer) {
        KillTimer(nullptr, r.timer);
        r.timer = 0;
    }
}

void Reap() {
    auto& kids = R().children;
    kids.erase(std::remove_if(kids.begin(), kids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  // waitpid gives 0 while the program runs, its pid once it has
                                  // ended and -1 on an error; the last two both drop the entry.
                                  // Without this call ended programs would stay as zombies.
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               kids.end());
}

// A name that stays inside the folder: no separators, not "." or "..", not empty.
std::string SafeName(const std::string& name) {
    std::string n = std::filesystem::path(name).filename().string();
    for (char& c : n)
        if (c == '/' || c == '\0') c = '_';
    if (n.empty() || n == "." || n == "..") n = "Object";
    return n;
}

} // namespace

bool WritePrivateCopy(const std::string& name, const std::string& bytes, std::string& folder,
                      std::string& path, std::string& reason) {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string templ = (tmp / "pellorin-object-XXXXXX").string();
    // mkdtemp writes the folder's final name over the six X, so it needs a writable,
    // NUL-terminated buffer.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) { // mkdtemp makes it 0700
        reason = "Cannot make a folder for the copy in " + tmp.string() + ": " +
                 std::strerror(errno) + ".";
        return false;
    }
    folder = buf.data();
    path = (std::filesystem::path(folder) / SafeName(name)).string();
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows in the test after it.
    out.close();
    if (!out) {
        reason = "Cannot write the copy " + path + ".";
        RemovePrivateCopy(folder);
        folder.clear();
        path.clear();
        return false;
    }
    return true;
}

void RemovePrivateCopy(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

bool OpenWithDesktop(const std::string& path, std::string& reason) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error instead of setting errno. Success means only that the program
    // started; its exit status is not used.
    int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        reason = err == ENOENT ? std::string("No program to open it with was found (xdg-open is "
                                             "not installed).")
                               : "Cannot start xdg-open: " + std::string(std::strerror(err)) + ".";
        return false;
    }
    R().children.push_back(pid);
    UpdateTimer();
    return true;
}

FileWatch::FileWatch(std::string path, Callback onChange)
    : path_(std::move(path)), onChange_(std::move(onChange)) {
    taken_ = seen_ = Look(path_);
    R().watches.push_back(this);
    UpdateTimer();
}

FileWatch::~FileWatch() {
    auto& w = R().watches;
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
    UpdateTimer();
}

FileWatch::Stamp FileWatch::Look(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Stamp{};
    // The inode can tell a file replaced by rename from the old one even when time and size agree.
    return Stamp{static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec,
                 static_cast<long long>(st.st_size), static_cast<unsigned long long>(st.st_ino)};
}

void FileWatch::Poll() {
    Stamp now = Look(path_);
    // With version A taken, a save as B is at first only remembered; if the next look finds B
    // again, it is read. A further write in between starts the wait anew.
    const bool settled = now == seen_;
    seen_ = now;
    // A missing file (a program saving by rename between the two) waits for the next look.
    if (!settled || now == taken_ || now.size < 0) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    // This is the stamp from before the read, so a write during the read shows as another change
    // at a later look. A failed open leaves taken_ alone and is tried again.
    taken_ = now;
    std::string bytes = std::move(ss).str();
    if (bytes.empty()) return; // a program that emptied the file before writing it again
    // This comes last because the callback may destroy the watch.
    if (onChange_) onChange_(std::move(bytes));
}

void FileWatch::PollAll() {
    Reap();
    // A callback may end watches (the item closes): look at a copy of the list, live ones only.
    std::vector<FileWatch*> all = R().watches;
    for (FileWatch* w : all)
        if (std::find(R().watches.begin(), R().watches.end(), w) != R().watches.end()) w->Poll();
    UpdateTimer();
}

size_t FileWatch::Count() {
    return R().watches.size();
}

} // namespace pl::ole
