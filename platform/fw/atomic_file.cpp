/*
 * Replaces a file's contents by building the new version beside it and renaming it into place, so
 * the target's name leads to either the old contents or the new. Every system step that can be
 * made to fail goes through a small wrapper that first consults one process-wide fault setting.
 * The wrappers report failure as the system does, with -1 and errno, so the save handles injected
 * and real errors on the same path. The order is fixed: write, flush, set permissions, close,
 * rename.
 */
#include "platform/fw/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

int CreateTemporary(char* pattern) {
    return Injected(AfxAtomicWriteStep::Create) ? -1 : ::mkstemp(pattern);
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

bool AfxWriteFileAtomically(const CString& path, const std::string& data, CString& reason) {
    std::string target = static_cast<LPCSTR>(path);
    if (target.empty()) {
        reason = "no file name was given";
        return false;
    }
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    // Renaming over a file ignores its own permissions, so a read-only file would be replaced
    // silently: refuse it the way the platform refuses writing to it.
    if (exists && (st.st_mode & 0222) == 0) {
        reason = "the file is read-only";
        return false;
    }
    // The temporary file must share the target's folder, since rename does not work across file
    // systems. "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", whose slash is
    // dropped below to avoid doubling it.
    std::string dir = ".";
    if (size_t slash = target.rfind('/'); slash != std::string::npos)
        dir = slash == 0 ? "/" : target.substr(0, slash);
    std::string temp = (dir == "/" ? std::string() : dir) + "/.pellorin-save-XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, terminated buffer; afterwards
    // `name` holds the real path for the rename and the clean-up.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = CreateTemporary(name.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // For use only while fd is open. The error arrives by value, before close and unlink can
    // change errno.
    auto fail = [&](int error) {
        reason = std::strerror(error);
        ::close(fd);
        ::unlink(name.data());
        return false;
    };
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = WriteSome(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the new name on data that never reached
    // the disk.
    if (Flush(fd) != 0) return fail(errno);
    // Keep the old file's permissions; a new file gets the usual ones.
    ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask()));
    if (CloseFile(fd) != 0) {
        // `fail` is not used from here on, because the descriptor must not be closed a second
        // time.
        int error = errno;
        ::unlink(name.data());
        reason = std::strerror(error);
        return false;
    }
    if (RenameOver(name.data(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(name.data());
        reason = std::strerror(error);
        return false;
    }
    return true;
}
