// Reading a file the user named, whatever the name turns out to be: only a regular file is read.
// A named pipe, a device, a socket or a folder is refused before a byte is read, so that a name
// such as /dev/zero or a FIFO nobody writes to can neither hang the program nor fill its memory.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

// Files larger than this are refused before reading: the editor keeps documents in memory.
constexpr off_t kAfxLargestDocument = 64LL * 1024 * 1024;

// The reason a path that is there but not a regular file is refused ("it is a named pipe (FIFO),
// not a file"), or an empty string for a regular file. `mode` is a stat's st_mode.
std::string AfxNotARegularFile(mode_t mode);

// Reads the whole of the regular file at `path` into `out`; false with the reason (the system's,
// the kind of thing the path names, or the size past `limit`) otherwise. The file is looked at
// (stat) before it is opened, opened without waiting (O_NONBLOCK) and looked at again (fstat),
// so that nothing put in its place meanwhile is read either.
// `seen`, when given, gets what fstat said of the file read.
bool AfxReadRegularFile(const std::string& path, std::string& out, std::string& reason,
                        off_t limit = kAfxLargestDocument, struct stat* seen = nullptr);

// What tells one state of a file from another: another program writing or replacing it changes
// its size, modification time or inode.
struct AfxFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    explicit AfxFileStamp(const struct stat& st);
    bool operator==(const AfxFileStamp&) const = default;
};

// The stamp of the file at `path` now (links followed), or nothing when it is not there.
std::optional<AfxFileStamp> AfxStampOf(const std::string& path);
