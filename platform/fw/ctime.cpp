/*
 * Builds times from local calendar fields and formats them as text. Both formatters split the
 * stored seconds into a std::tm, local or UTC, for FormatTm. The current time comes from g_clock,
 * or from the system clock when that is null.
 */
#include "platform/fw/ctime.h"

#include <atomic>

namespace {

time_t SystemClock() {
    return std::time(nullptr);
}

std::atomic<time_t (*)()> g_clock{nullptr};

CString FormatTm(const std::tm& tm, LPCSTR pszFormat) {
    if (!pszFormat || !*pszFormat) return CString();
    // strftime gives 0 both for an empty result and for a buffer that is too small.
    for (size_t size = 256;; size *= 2) {
        CString result;
        char* buffer = result.GetBuffer(static_cast<int>(size));
        const size_t n = std::strftime(buffer, size, pszFormat, &tm);
        // The cap ends the loop after seven tries when the result really is empty.
        if (n > 0 || size >= 16384) {
            result.ReleaseBuffer(static_cast<int>(n));
            return result;
        }
    }
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    std::tm tm{};
    // Years count from 1900 and months from 0: March 2024 becomes 124 and 2.
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    m_time = std::mktime(&tm);
}

CTime CTime::GetCurrentTime() {
    // One load serves both the test and the call, so a concurrent change cannot put a null between
    // them.
    time_t (*clock)() = g_clock.load();
    return CTime(clock ? clock() : SystemClock());
}

void CTime::SetClockForTesting(time_t (*pfnClock)()) {
    g_clock.store(pfnClock);
}

std::tm CTime::Local() const {
    std::tm tm{};
    localtime_r(&m_time, &tm);
    return tm;
}

CString CTime::Format(LPCSTR pszFormat) const {
    return FormatTm(Local(), pszFormat);
}

CString CTime::FormatGmt(LPCSTR pszFormat) const {
    std::tm tm{};
    gmtime_r(&m_time, &tm);
    return FormatTm(tm, pszFormat);
}
