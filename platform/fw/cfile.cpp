/*
 * Implements one stream interface twice: over a POSIX file descriptor and over a byte vector in
 * memory. The disk version keeps its position in the descriptor, while the memory version keeps
 * its own index, which may lie beyond the data. Disk reads and writes loop until the request is
 * met, since the system may transfer less than asked or be interrupted by a signal.
 */
#include "platform/fw/cfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    Open(lpszFileName, nOpenFlags);
}

CFile::~CFile() {
    if (m_hFile != hFileNull) ::close(m_hFile);
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags) {
    // Whatever was open is closed first, so a failed Open leaves the object closed and not on its
    // old file.
    Close();
    if (!lpszFileName || !*lpszFileName) return FALSE;
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode; modeRead is 0 and so falls to the default.
    switch (nOpenFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        // modeCreate alone empties an existing file; adding modeNoTruncate keeps its contents.
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    int fd;
    do {
        fd = ::open(lpszFileName, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FALSE;
    m_hFile = fd;
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull || !lpBuf) return 0;
    BYTE* p = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, p + done, nCount - done);
        if (n < 0 && errno == EINTR) continue;
        // End of file and an error both stop here, and the bytes already read are still returned.
        if (n <= 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// On FALSE, part of the data may already be in the file and the position has moved past it.
BOOL CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull || (!lpBuf && nCount)) return FALSE;
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::write(m_hFile, p + done, nCount - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FALSE;
        done += static_cast<UINT>(n);
    }
    return TRUE;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_hFile == hFileNull) return ULONGLONG(-1);
    // Any origin other than `end` or `current` counts from the start.
    const int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    return pos < 0 ? ULONGLONG(-1) : ULONGLONG(pos);
}

ULONGLONG CFile::GetPosition() const {
    if (m_hFile == hFileNull) return 0;
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    return pos < 0 ? 0 : ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0) return 0;
    return ULONGLONG(st.st_size);
}

// The position does not move, even when the file becomes shorter than it; CMemFile pulls its
// position back instead.
BOOL CFile::SetLength(ULONGLONG dwNewLen) {
    return m_hFile != hFileNull && ::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) == 0;
}

BOOL CFile::Flush() {
    return m_hFile != hFileNull && ::fsync(m_hFile) == 0;
}

void CFile::Close() {
    if (m_hFile != hFileNull) ::close(m_hFile);
    // Resetting the handle makes a second Close, or the destructor after it, do nothing.
    m_hFile = hFileNull;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const {
    const int slash = m_strFileName.ReverseFind('/');
    // For "/a/b.txt" the last slash is at 2, so the name starts at 3: "b.txt". Without a slash the
    // whole path is the name.
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

// ---- CMemFile -------------------------------------------------------------------------------

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {
    if (lpBuffer) m_data.assign(lpBuffer, lpBuffer + nBufferSize);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // The position test also keeps the subtraction below from wrapping when a seek went past the
    // end.
    if (!m_bOpen || !lpBuf || m_nPosition >= m_data.size()) return 0;
    const size_t n = std::min<size_t>(nCount, m_data.size() - m_nPosition);
    std::memcpy(lpBuf, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (!m_bOpen || (!lpBuf && nCount)) return FALSE;
    if (nCount == 0) return TRUE;
    // A first write of 100 bytes with the default step reserves 1124; later on, doubling takes
    // over once it is larger.
    const size_t endPos = m_nPosition + nCount;
    if (endPos > m_data.size()) {
        // Grow in steps, as the framework's memory file does, to keep appends cheap.
        if (endPos > m_data.capacity())
            m_data.reserve(std::max(endPos + m_nGrowBytes, m_data.capacity() * 2));
        // Resizing zero-fills any gap: with 10 bytes held and the position at 20, writing 5 makes
        // the size 25 and bytes 10 to 19 zero.
        m_data.resize(endPos);
    }
    std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
    m_nPosition = endPos;
    return TRUE;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (!m_bOpen) return ULONGLONG(-1);
    LONGLONG base = nFrom == end       ? LONGLONG(m_data.size())
                    : nFrom == current ? LONGLONG(m_nPosition)
                                       : 0;
    const LONGLONG pos = base + lOff;
    if (pos < 0) return ULONGLONG(-1);
    // Seeking past the end is allowed; a later write fills the gap with zeros.
    m_nPosition = static_cast<size_t>(pos);
    return ULONGLONG(pos);
}

BOOL CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (!m_bOpen) return FALSE;
    m_data.resize(static_cast<size_t>(dwNewLen));
    if (m_nPosition > m_data.size()) m_nPosition = m_data.size();
    return TRUE;
}

// The contents are lost and Open always refuses, so a closed memory file cannot be used again;
// take the bytes with Detach first.
void CMemFile::Close() {
    m_bOpen = false;
    m_data.clear();
    m_nPosition = 0;
}

// Swapping hands the storage over without copying. The open state is untouched, so writing can
// start again from position 0.
std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> out;
    out.swap(m_data);
    m_nPosition = 0;
    return out;
}
