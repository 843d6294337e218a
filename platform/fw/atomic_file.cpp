#include "platform/fw/atomic_file.h"
#include "platform/fw/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Fault {
    AfxAtomicWriteStep step = AfxAtomicWriteStep::None;
    int error = 0;
};
Fault g_fault;

// True (with errno set) when the test seam makes this step fail.
bool Injected(AfxAtomicWriteStep step) {
    if (g_fault.step != step || step == AfxAtomicWriteStep::None) return false;
    errno = g_fault.error;
    return true;
}

// Puts `fd`, a file without a name, at the name `pattern` makes (its six X's replaced), trying
// new names while one is taken.
bool NameUnnamed(int fd, char* pattern) {
    static std::mt19937 random(std::random_device{}());
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    char* x = pattern + std::strlen(pattern) - 6;
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (int i = 0; i < 6; ++i) x[i] = kLetters[random() % (sizeof kLetters - 1)];
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pattern, AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// Makes the temporary file of a save from `pattern` (its six X's replaced by the name's end),
// locked before its name appears, so that a save sweeping the folder never takes it for one
// left by a killed save. Where the file system cannot make a file without a name, it is made
// named and locked right after.
int CreateLockedTemporary(char* pattern, bool seam) {
    if (seam && Injected(AfxAtomicWriteStep::Create)) return -1;
    std::string folder(pattern, std::strrchr(pattern, '/') ? std::strrchr(pattern, '/') - pattern : 0);
    int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX);
        if (NameUnnamed(fd, pattern)) return fd;
        ::close(fd);
    }
    fd = ::mkostemp(pattern, O_CLOEXEC);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    return fd;
}

// With a Write fault set, each call writes half of what is left and the caller comes back for the
// rest, until a single byte remains and the error is given. For 100 bytes the pieces are 50, 25,
// 12, 6, 3, 2 and 1, so 99 reach the file first.
ssize_t WriteSome(int fd, const char* data, size_t size) {
    if (g_fault.step == AfxAtomicWriteStep::Write) {
        // A disk that fills up takes part of the data before it refuses the rest.
        if (size > 1) {
            ssize_t n = ::write(fd, data, size / 2);
            if (n > 0 && static_cast<size_t>(n) < size) return n;
        }
        Injected(AfxAtomicWriteStep::Write);
        return -1;
    }
    return ::write(fd, data, size);
}

int Flush(int fd) {
    return Injected(AfxAtomicWriteStep::Flush) ? -1 : ::fsync(fd);
}

int CloseFile(int fd) {
    if (Injected(AfxAtomicWriteStep::Close)) {
        // The descriptor is really closed even when failure is simulated, so tests do not leak it;
        // errno is kept aside because that close may overwrite it.
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int RenameOver(const char* from, const char* to) {
    return Injected(AfxAtomicWriteStep::Rename) ? -1 : ::rename(from, to);
}

// The umask can only be read by setting it, so it is set to 0 and put straight back. It is needed
// because mkstemp creates files with mode 0600; a umask of 022 gives a new file 0644.
mode_t CurrentUmask() {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

} // namespace

void AfxFailAtomicWriteStep(AfxAtomicWriteStep step, int error) {
    g_fault = Fault{step, error};
}

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path stands for: a symbolic link (or a chain of them) is followed to what it
// names, even when that is not there yet, so that saving writes the target and keeps the link.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<size_t>(n) >= to.size()) return path;
        to.resize(static_cast<size_t>(n));
        std::string folder = FolderOf(path);
        path = to[0] == '/' ? to : (folder == "/" ? "/" : folder + "/") + to;
    }
    return path; // a loop: the save then fails as the system says
}

// A save's temporary file beside `target`: named for the file it is saved for, and held under an
// advisory lock for as long as the save runs, so that the next save in that folder can tell one
// left by a killed save (nobody holds its lock) from one being written right now.
constexpr const char* kSaveMark = ".pellorin-save-";
constexpr const char* kOldCopyMark = ".pellorin-old-";

std::string TemporaryPattern(const std::string& target, const char* mark) {
    std::string folder = FolderOf(target);
    return (folder == "/" ? "" : folder) + "/." + NameOf(target) + mark + "XXXXXX";
}

// Removes the temporary files of saves that were killed part-way in `folder`.
void RemoveAbandonedTemporaries(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        size_t mark = name.rfind(kSaveMark);
        if (name[0] != '.' || mark == std::string::npos || name.size() != mark + std::strlen(kSaveMark) + 6)
            continue;
        int fd = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(d);
}

// Writes all of `data` to `fd` from where it stands; false with errno set otherwise. Copying the
// old contents and writing them back after a failure go past the test seam: they are not steps of
// the save it stands for.
bool WriteAll(int fd, const std::string& data, bool seam = true) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = seam ? WriteSome(fd, data.data() + done, data.size() - done)
                         : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a temporary file from the pattern in `name` (changed to its name) holding `data`, synced
// and closed with the given permissions; false with errno set and nothing left behind otherwise.
// The file stays locked through `lockFd` (for the caller to close) when that is given.
bool WriteTemporary(std::vector<char>& name, const std::string& data, mode_t mode, int* lockFd,
                    bool seam = true) {
    int fd = CreateLockedTemporary(name.data(), seam);
    if (fd < 0) return false;
    int keep = lockFd ? ::dup(fd) : -1;
    auto fail = [&](bool closed) {
        int error = errno;
        if (!closed) ::close(fd);
        ::unlink(name.data());
        if (keep >= 0) ::close(keep);
        errno = error;
        return false;
    };
    if (!WriteAll(fd, data, seam)) return fail(false);
    if ((seam ? Flush(fd) : ::fsync(fd)) != 0) return fail(false);
    ::fchmod(fd, mode);
    if ((seam ? CloseFile(fd) : ::close(fd)) != 0) return fail(true);
    if (lockFd) *lockFd = keep;
    return true;
}

// Rewrites the file `fd` is open on with `data`, from its start.
bool Rewrite(int fd, const std::string& data, bool seam) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, data, seam) &&
           ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && (seam ? Flush(fd) : ::fsync(fd)) == 0;
}

// Saves into the file itself, for a file that a rename would take from its other names (hard
// links) or from its owner: the old contents are first copied beside it, put back if writing
// fails part-way, and the copy goes once the file holds the new contents.
bool WriteInPlace(const std::string& target, const std::string& data, const struct stat& st, CString& reason) {
    std::string old, why;
    if (!AfxReadRegularFile(target, old, why, std::numeric_limits<off_t>::max())) {
        reason = why.c_str();
        return false;
    }
    std::string pattern = TemporaryPattern(target, kOldCopyMark);
    std::vector<char> copy(pattern.begin(), pattern.end());
    copy.push_back('\0');
    // The test seam's faults stand for the file's own write, so the copy is made past them.
    if (!WriteTemporary(copy, old, st.st_mode & 0600, nullptr, false)) {
        reason = std::strerror(errno);
        return false;
    }
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        ::unlink(copy.data());
        return false;
    }
    bool written = Rewrite(fd, data, true);
    int error = errno;
    if (written) written = CloseFile(fd) == 0, error = errno;
    else ::close(fd);
    if (written) {
        ::unlink(copy.data());
        return true;
    }
    reason = std::strerror(error);
    // Put the old contents back; the copy stays only when that fails too, and the message says
    // where it is.
    int back = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    bool restored = back >= 0 && Rewrite(back, old, false);
    if (back >= 0) restored = ::close(back) == 0 && restored;
    if (restored)
        ::unlink(copy.data());
    else
        reason += CString((std::string("; the old contents are kept in ") + copy.data()).c_str());
    return false;
}

} // namespace

bool AfxWriteFileAtomically(const CString& path, const std::string& data, CString& reason) {
    std::string named = static_cast<LPCSTR>(path);
    if (named.empty()) {
        reason = "no file name was given";
        return false;
    }
    std::string target = FollowLinks(named);
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    // A pipe, a device or a socket is no document: a rename would put a file in its place.
    if (exists && !S_ISREG(st.st_mode)) {
        reason = AfxNotARegularFile(st.st_mode).c_str();
        return false;
    }
    // Renaming over a file ignores its own permissions, so a read-only file would be replaced
    // silently: refuse it the way the platform refuses writing to it.
    if (exists && (st.st_mode & 0222) == 0) {
        reason = "the file is read-only";
        return false;
    }
    std::string dir = FolderOf(target);
    RemoveAbandonedTemporaries(dir);
    if (exists && (st.st_nlink > 1 || st.st_uid != ::geteuid())) return WriteInPlace(target, data, st, reason);

    std::string temp = TemporaryPattern(target, kSaveMark);
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    // Keep the old file's permissions; a new file gets the usual ones.
    int lock = -1;
    if (!WriteTemporary(name, data, exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask()), &lock)) {
        reason = std::strerror(errno);
        return false;
    }
    bool renamed = RenameOver(name.data(), target.c_str()) == 0;
    int error = errno;
    if (!renamed) ::unlink(name.data());
    ::close(lock);
    if (!renamed) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}
