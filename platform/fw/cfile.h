// CFile and CMemFile: the framework's byte streams, a file on disk and a growable block of
// memory, behind one interface that CArchive reads and writes. Failures are reported through
// return values (FALSE, 0) and never thrown.
#pragma once

#include <vector>

#include "platform/fw/cstring.h"
#include "platform/fw/object.h"
#include "platform/win/types.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file; check IsOpen afterwards.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    // Share flags and the text/binary type have no meaning here and are accepted as given.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags);
    virtual BOOL IsOpen() const { return m_hFile != hFileNull; }
    // Returns the bytes read: fewer than asked at the end of the file, 0 on failure.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // FALSE when not every byte could be written.
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    // The new position from the start, or (ULONGLONG)-1 on failure.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual BOOL SetLength(ULONGLONG dwNewLen);
    virtual BOOL Flush();
    virtual void Close();
    // Closes without reporting anything.
    virtual void Abort() { Close(); }

    CString GetFilePath() const { return m_strFileName; }
    // The part after the last '/'.
    CString GetFileName() const;

    int m_hFile = hFileNull;

protected:
    CString m_strFileName;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)

public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Starts with a copy of the given bytes, positioned at their start.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 1024);
    ~CMemFile() override = default;

    BOOL Open(LPCSTR, UINT) override { return FALSE; }
    BOOL IsOpen() const override { return m_bOpen; }
    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    BOOL SetLength(ULONGLONG dwNewLen) override;
    BOOL Flush() override { return m_bOpen; }
    void Close() override;

    // The bytes written so far.
    const std::vector<BYTE>& GetData() const { return m_data; }
    // Hands the bytes over and leaves the file empty.
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes;
    bool m_bOpen = true;
};
