/*
 * Implements the framework's string as a thin layer over a std::string member. Positions and
 * counts arrive as int and pass through Clamp or a range check before they reach std::string, so
 * bad values give shortened or empty results instead of exceptions. Null pointers are mostly taken
 * as empty text. Lengths and indexes count bytes, and case changes affect ASCII letters alone.
 * GetBuffer or GetBufferSetLength lends out the storage for direct writing, and ReleaseBuffer must
 * follow to set the final length.
 */
#include "platform/fw/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fw/afx_state.h"
#include "platform/win/resources.h"

namespace {

const char kWhiteSpace[] = " \t\r\n\v\f";

// Works on ASCII ranges without the locale, so the bytes of multi-byte UTF-8 characters stay as
// they are.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Brings a signed count or index into 0..max: with max 5, -3 gives 0 and 9 gives 5.
size_t Clamp(int n, size_t max) {
    if (n < 0) return 0;
    return std::min(static_cast<size_t>(n), max);
}

} // namespace

CString::CString(LPCSTR lpsz) {
    // A pointer value small enough to be a resource number is not read as text but names a string
    // to load. If loading fails the string stays empty.
    if (lpsz && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    else if (lpsz)
        m_str = lpsz;
}

CString::CString(LPCSTR lpch, int nLength) {
    // Copies exactly nLength bytes, zero bytes included, so the caller must have that many
    // readable.
    if (lpch && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCSTR lpsz) {
    if (lpsz && IS_INTRESOURCE(lpsz)) {
        // LoadString leaves the text alone when it fails, so it is cleared first to keep the old
        // value from surviving a missing resource.
        m_str.clear();
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    } else {
        m_str = lpsz ? lpsz : "";
    }
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex >= 0 && nIndex < GetLength()) m_str[static_cast<size_t>(nIndex)] = ch;
}

int CString::Compare(LPCSTR lpsz) const {
    // Comparison is by bytes and stops at the first zero byte; rely on the sign of the result, not
    // its size.
    return std::strcmp(m_str.c_str(), lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCSTR lpsz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(lpsz ? lpsz : "");
    for (;; ++a, ++b) {
        // Going through unsigned char orders bytes above 0x7F after ASCII. "abc" against "ABD"
        // gives 'c' - 'd', which is -1. A shorter string meets its terminator first and so sorts
        // lower.
        const int ca = static_cast<unsigned char>(AsciiLower(char(*a)));
        const int cb = static_cast<unsigned char>(AsciiLower(char(*b)));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
}

CString CString::Left(int nCount) const {
    return CString(m_str.substr(0, Clamp(nCount, m_str.size())));
}

CString CString::Right(int nCount) const {
    const size_t n = Clamp(nCount, m_str.size());
    // After clamping, n cannot exceed the size, so the subtraction cannot wrap around.
    return CString(m_str.substr(m_str.size() - n));
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    const size_t first = Clamp(nFirst, m_str.size());
    // The count is limited to what follows `first`: on "hello", Mid(3, 10) starts at 3 and takes 2
    // bytes, "lo". A negative start becomes 0 without shortening the count.
    return CString(m_str.substr(first, Clamp(nCount, m_str.size() - first)));
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
    // When every character is in the set, n is npos and substr returns the whole string. An empty
    // or null set returns nothing.
    const size_t n = m_str.find_first_not_of(lpszCharSet ? lpszCharSet : "");
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
    // With no match, or with an empty or null set, the whole string is returned.
    const size_t n = m_str.find_first_of(lpszCharSet ? lpszCharSet : "");
    return CString(m_str.substr(0, n));
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCSTR lpszSub, int nStart) const {
    // A start equal to the length is allowed; there an empty substring is found, at the length
    // itself.
    if (!lpszSub || nStart < 0 || nStart > GetLength()) return -1;
    const size_t pos = m_str.find(lpszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    const size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
    if (!lpszCharSet) return -1;
    const size_t pos = m_str.find_first_of(lpszCharSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    for (char& c : m_str)
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
    // An empty search text would match at every position without moving `start` on, so it is
    // refused.
    if (!lpszOld || !*lpszOld) return 0;
    const std::string_view from(lpszOld);
    const std::string_view to(lpszNew ? lpszNew : "");
    std::string result;
    int count = 0;
    size_t start = 0;
    // The search resumes after each match in the original, so inserted text is not scanned again:
    // replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (size_t pos; (pos = m_str.find(from, start)) != std::string::npos;
         start = pos + from.size()) {
        result.append(m_str, start, pos - start);
        result.append(to);
        ++count;
    }
    if (count == 0) return 0;
    result.append(m_str, start, std::string::npos);
    // The member stays untouched until here, which keeps both arguments valid even if they point
    // into this string.
    m_str = std::move(result);
    return count;
}

int CString::Remove(char ch) {
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
    // An index past the end appends, and a negative one inserts at the front.
    m_str.insert(Clamp(nIndex, m_str.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz) {
    if (psz) m_str.insert(Clamp(nIndex, m_str.size()), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    const size_t first = Clamp(nIndex, m_str.size());
    m_str.erase(first, Clamp(nCount, m_str.size() - first));
    return GetLength();
}

CString& CString::MakeUpper() {
    for (char& c : m_str)
        c = AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_str)
        c = AsciiLower(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::TrimLeft() {
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimRight() {
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimLeft(char chTarget) {
    // A target of '\0' makes an empty set, so nothing is trimmed.
    const char set[2] = {chTarget, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    return TrimRight(set);
}

CString& CString::TrimLeft(LPCSTR lpszTargets) {
    const size_t n = m_str.find_first_not_of(lpszTargets ? lpszTargets : "");
    // If only target characters are present n is npos, and erasing that many empties the string.
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight(LPCSTR lpszTargets) {
    const size_t n = m_str.find_last_not_of(lpszTargets ? lpszTargets : "");
    // Position n is the last character to keep: for "ab  " it is 1 and erasing starts at 2. With
    // nothing to keep, everything goes.
    m_str.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

void CString::Format(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    AppendFormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list args) {
    // The old text goes before formatting, so arguments must not point into this string.
    m_str.clear();
    AppendFormatV(lpszFormat, args);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list args) {
    if (!lpszFormat) return;
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and `args` stays fresh for the
    // real write.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    // A formatting error or an empty result leaves the string as it was.
    if (n <= 0) return;
    const size_t old = m_str.size();
    m_str.resize(old + static_cast<size_t>(n));
    // vsnprintf writes the terminator too; std::string keeps room for it past size().
    std::vsnprintf(m_str.data() + old, static_cast<size_t>(n) + 1, lpszFormat, args);
}

BOOL CString::LoadString(UINT nID) {
    // LoadStringA reports 0 both for a missing and an empty string, and cuts the text at the
    // buffer (never inside a character); grow until the whole string fits with room to spare.
    std::vector<char> buffer(256);
    for (;;) {
        const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer.data(),
                                    static_cast<int>(buffer.size()));
        if (n <= 0) return FALSE;
        // The margin of 4 covers a cut that stopped short of a whole character. With 256 bytes, up
        // to 251 is accepted as complete; 252 or more doubles the buffer and loads again.
        if (static_cast<size_t>(n) + 4 < buffer.size()) {
            m_str.assign(buffer.data(), static_cast<size_t>(n));
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

LPSTR CString::GetBuffer(int nMinBufLength) {
    // Never shrinks the string, and bytes added are zero. The pointer holds until the string is
    // next changed in a way that may move its storage.
    if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0);
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        // A negative length means the text ends at its first zero byte, so whoever filled the
        // buffer must have terminated it or left zeros after the text.
        m_str.resize(std::strlen(m_str.c_str()));
    } else {
        // The length can be cut but not extended past the size the buffer was given.
        m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
    }
}
