#include "platform/fw/carchive.h"

#include <vector>

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*) : m_pFile(pFile), m_nMode(nMode) {
    if (!m_pFile) m_bFailed = TRUE;
}

// Writes go straight to the file, so there is never anything left to flush on destruction.
CArchive::~CArchive() = default;

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!m_pFile || !IsLoading() || !lpBuf) {
        if (nMax) Fail();
        return 0;
    }
    if (nMax == 0) return 0;
    BYTE* p = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    if (m_nPeek >= 0) {
        p[done++] = BYTE(m_nPeek);
        m_nPeek = -1;
    }
    if (done < nMax) done += m_pFile->Read(p + done, nMax - done);
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (nMax == 0) return;
    if (!m_pFile || !IsStoring() || !lpBuf || !m_pFile->Write(lpBuf, nMax)) Fail();
}

void CArchive::WriteString(LPCSTR lpsz) {
    if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

int CArchive::ReadByte() {
    BYTE b;
    return Read(&b, 1) == 1 ? b : -1;
}

BOOL CArchive::ReadString(CString& rString) {
    rString.Empty();
    std::string line;
    int c = ReadByte();
    if (c < 0) return FALSE;
    for (; c >= 0; c = ReadByte()) {
        if (c == '\n') break;
        if (c == '\r') {
            const int next = ReadByte();
            if (next == '\n') break;
            if (next >= 0) m_nPeek = next; // a lone CR stays part of the line
        }
        line += char(c);
    }
    rString = CString(std::move(line));
    return TRUE;
}

LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) return nullptr;
    UINT n = 0;
    while (n + 1 < nMax) {
        const int c = ReadByte();
        if (c < 0) break;
        lpsz[n++] = char(c);
        if (c == '\n') break;
    }
    lpsz[n] = '\0';
    return n == 0 ? nullptr : lpsz;
}

void CArchive::WriteCount(DWORD dwCount) {
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
    } else {
        *this << WORD(0xFFFF) << dwCount;
    }
}

DWORD CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD dw = 0;
    *this >> dw;
    return dw;
}

CArchive& CArchive::operator<<(const CString& s) {
    const DWORD n = static_cast<DWORD>(s.GetLength());
    if (n < 0xFF) {
        *this << BYTE(n);
    } else if (n < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(n);
    } else {
        // 0xFFFE in the 16-bit field marks a wide string in the framework's format, so long
        // strings skip it as well.
        *this << BYTE(0xFF) << WORD(0xFFFF) << n;
    }
    Write(s.GetString(), n);
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    s.Empty();
    BYTE b = 0;
    *this >> b;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w = 0;
        *this >> w;
        n = w;
        if (w == 0xFFFE) {
            // A wide string: not written by this program.
            Fail();
            return *this;
        }
        if (w == 0xFFFF) *this >> n;
    }
    if (m_bFailed || n == 0) return *this;
    // Read in bounded pieces so that a corrupt length cannot make us allocate gigabytes first.
    std::string text;
    BYTE chunk[4096];
    while (n > 0) {
        const UINT want = n < sizeof chunk ? n : static_cast<UINT>(sizeof chunk);
        const UINT got = Read(chunk, want);
        text.append(reinterpret_cast<const char*>(chunk), got);
        if (got != want) {
            Fail();
            return *this;
        }
        n -= got;
    }
    s = CString(std::move(text));
    return *this;
}

// Nothing is buffered in the archive; making the file durable is the file's own Flush.
void CArchive::Flush() {}

void CArchive::Close() {
    m_pFile = nullptr;
}
