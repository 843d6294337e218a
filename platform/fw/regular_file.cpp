/*
 * Reads a regular file into a string, or says in words why not, and takes the stamps by which two
 * states of a file are compared. AfxReadRegularFile checks kind and size by path, then again on
 * the open descriptor, and counts the bytes as they come, since a file can change between any two
 * of these steps.
 */
#include "platform/fw/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string TooLarge(off_t limit) {
    // Whole megabytes, rounded down: 67108864 gives "64 MB".
    return "it is larger than the " + std::to_string(limit / (1024 * 1024)) + " MB this program opens";
}

} // namespace

std::string AfxNotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

AfxFileStamp::AfxFileStamp(const struct stat& st)
    : device(st.st_dev), inode(st.st_ino), size(st.st_size), modifiedSeconds(st.st_mtim.tv_sec),
      modifiedNanoseconds(st.st_mtim.tv_nsec) {}

std::optional<AfxFileStamp> AfxStampOf(const std::string& path) {
    struct stat st {};
    // A failure of any kind gives nothing, a folder without search permission as much as a missing
    // file.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return AfxFileStamp(st);
}

bool AfxReadRegularFile(const std::string& path, std::string& out, std::string& reason, off_t limit,
                        struct stat* seen) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // For a regular file this also leaves `reason` empty.
    if (reason = AfxNotARegularFile(st.st_mode); !reason.empty()) return false;
    if (st.st_size > limit) {
        reason = TooLarge(limit);
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // Takes the text ready made, so strerror has read errno before close can change it.
    auto fail = [&](std::string why) {
        reason = std::move(why);
        ::close(fd);
        return false;
    };
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (std::string why = AfxNotARegularFile(st.st_mode); !why.empty()) return fail(why);
    if (st.st_size > limit) return fail(TooLarge(limit));
    // From here on a failure can leave part of the file in `out`.
    out.clear();
    // Straight into the string up to the size the file had; one more read finds its end (or a
    // file that grew meanwhile, read on up to the limit).
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            // A 10-byte file gets 11 bytes of room, so its end is found without growing; only a
            // file that grew gets here.
            if (static_cast<off_t>(have) > limit) return fail(TooLarge(limit));
            out.resize(have + 65536);
        }
        ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (seen) ::fstat(fd, seen);
    ::close(fd);
    // Checked again, because the last piece of room can reach past the limit.
    if (static_cast<off_t>(have) > limit) {
        reason = TooLarge(limit);
        return false;
    }
    out.resize(have);
    return true;
}
