// Saving a file so that a failure at any point leaves the old file as it was, and the seam that
// lets tests make each step of that save fail in turn.
#pragma once

#include <string>

#include "platform/fw/cstring.h"

// Writes `data` to `path`: a temporary file in the same folder, written, flushed and synced, then
// renamed over the old one. A folder or a read-only file is refused before anything is written.
// On failure returns false with the reason, and the temporary file is gone.
bool AfxWriteFileAtomically(const CString& path, const std::string& data, CString& reason);

// The steps of an atomic write, in order.
enum class AfxAtomicWriteStep { None, Create, Write, Flush, Close, Rename };

// Test seam: from now on the given step of every atomic write fails with `error` (an errno value)
// instead of calling the system; a failing Write first writes half of the data, as a full disk
// does. AfxAtomicWriteStep::None (the default) turns it off.
void AfxFailAtomicWriteStep(AfxAtomicWriteStep step, int error);
