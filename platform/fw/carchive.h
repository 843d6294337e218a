// CArchive: loads or stores values over a CFile stream. Numbers are stored little-endian in
// their own size; a CString as its byte length (one byte, or 0xFF and a 16-bit length, or 0xFF,
// 0xFFFF and a 32-bit length) followed by its UTF-8 bytes. Nothing is thrown: a short read or
// a failed write marks the archive as failed (IsFailed), after which loads give zero values.
#pragma once

#include <bit>
#include <cstring>
#include <utility>
#include <type_traits>

#include "platform/fw/cfile.h"
#include "platform/fw/cstring.h"
#include "platform/win/types.h"

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // The buffer arguments are accepted for the framework's signature; the archive writes through.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    BOOL IsFailed() const { return m_bFailed; }
    // What serializes through the archive can mark it failed too (contents it cannot read).
    void Fail() { m_bFailed = TRUE; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Writes the text as it is, without a terminator or line end.
    void WriteString(LPCSTR lpsz);
    // Reads one line; "\n" and "\r\n" are removed. FALSE at the end of the stream.
    BOOL ReadString(CString& rString);
    // Reads at most nMax - 1 characters of one line, keeping its '\n'; nullptr at the end.
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    // A 32-bit count in the framework's form: a WORD, or 0xFFFF and a DWORD.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    void Flush();
    void Close();
    void Abort() { m_pFile = nullptr; }

    template <class T>
    requires std::is_arithmetic_v<T> CArchive& operator<<(T value) {
        BYTE bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (kBigEndianHost) ReverseBytes(bytes, sizeof(T));
        Write(bytes, sizeof(T));
        return *this;
    }

    template <class T>
    requires std::is_arithmetic_v<T> CArchive& operator>>(T& value) {
        BYTE bytes[sizeof(T)] = {};
        if (Read(bytes, sizeof(T)) != sizeof(T)) {
            Fail();
            std::memset(bytes, 0, sizeof bytes);
        }
        if constexpr (kBigEndianHost) ReverseBytes(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return *this;
    }

    CArchive& operator<<(const CString& s);
    CArchive& operator<<(LPCSTR lpsz) { return *this << CString(lpsz); }
    CArchive& operator>>(CString& s);

    // The document being loaded or stored, for Serialize functions that need it.
    CDocument* m_pDocument = nullptr;

private:
    static constexpr bool kBigEndianHost = std::endian::native == std::endian::big;
    static void ReverseBytes(BYTE* p, size_t n) {
        for (size_t i = 0; i < n / 2; ++i)
            std::swap(p[i], p[n - 1 - i]);
    }
    // One byte, or -1 at the end.
    int ReadByte();

    CFile* m_pFile;
    UINT m_nMode;
    BOOL m_bFailed = FALSE;
    // A byte read ahead while looking for "\r\n".
    int m_nPeek = -1;
};
