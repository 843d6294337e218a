// Saving a file so that a failure at any point leaves the old file as it was, and the seam that
// lets tests make each step of that save fail in turn.
#pragma once

#include <string>

#include "platform/fw/cstring.h"

// Writes `data` to `path`: a temporary file in the same folder, written, flushed and synced, then
// renamed over the old one, whose permissions it takes. A symbolic link is followed and its target
// written, so the link stays. A file with other hard links, or another owner (when running as
// root), is written in place instead, after a copy of its old contents is made beside it: the
// links, owner and mode stay, and the copy goes when the write succeeded (or the old contents
// were put back). A folder, a read-only file, a pipe, device or socket is refused before anything
// is written. The temporary file is named for the file it is saved for; one left by a save that
// was killed is removed by the next save in that folder. On failure returns false with the
// reason, and the temporary file is gone.
bool AfxWriteFileAtomically(const CString& path, const std::string& data, CString& reason);

// The steps of an atomic write, in order.
enum class AfxAtomicWriteStep { None, Create, Write, Flush, Close, Rename };

// Test seam: from now on the given step of every atomic write fails with `error` (an errno value)
// instead of calling the system; a failing Write first writes half of the data, as a full disk
// does. AfxAtomicWriteStep::None (the default) turns it off.
void AfxFailAtomicWriteStep(AfxAtomicWriteStep step, int error);
