// CTime: construction from parts, the parts read back in local time, strftime formatting, and
// the test clock that GetCurrentTime reads.
#include <gtest/gtest.h>

#include "platform/fw/ctime.h"

namespace {

// Checks CTime and CTimeSpan by building times from parts and comparing the parts, the text and
// the differences that come back. Two tests replace the clock behind GetCurrentTime with
// FixedClock, which returns g_fixed. Their fixture takes the clock out again after each test, so
// that later tests see the system time.
time_t g_fixed = 0;
time_t FixedClock() {
    return g_fixed;
}

class CTimeClock : public testing::Test {
protected:
    void TearDown() override { CTime::SetClockForTesting(nullptr); }
};

TEST(CTimeTest, PartsRoundTripInLocalTime) {
    const CTime t(2002, 1, 17, 13, 45, 30);
    EXPECT_EQ(t.GetYear(), 2002);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 17);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.GetSecond(), 30);
    // Days of the week count from 1 for Sunday.
    EXPECT_EQ(t.GetDayOfWeek(), 5); // a Thursday
    EXPECT_EQ(CTime(t.GetTime()), t);
}

TEST(CTimeTest, FormatIsStrftimeInLocalTime) {
    const CTime t(2002, 1, 17, 9, 5, 0);
    EXPECT_EQ(t.Format("%x\n"), "01/17/02\n");
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2002-01-17 09:05:00");
    EXPECT_EQ(t.Format("%A %d %B"), "Thursday 17 January");
    EXPECT_EQ(t.Format(""), "");
}

TEST(CTimeTest, FormatGmtUsesUtc) {
    const CTime epoch(time_t(0));
    EXPECT_EQ(epoch.FormatGmt("%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
    // 86400 seconds is one full day, giving the 2nd, and 3661 is one hour, one minute and one
    // second.
    EXPECT_EQ(CTime(time_t(86400 + 3661)).FormatGmt("%d %H:%M:%S"), "02 01:01:01");
}

TEST(CTimeTest, SpansAndComparison) {
    const CTime a(2002, 1, 17, 0, 0, 0);
    const CTime b = a + CTimeSpan(1, 2, 3, 4);
    const CTimeSpan d = b - a;
    // 86400 + 7200 + 180 + 4 seconds. The getters below split this total into days and remainders.
    EXPECT_EQ(d.GetTotalSeconds(), 93784);
    EXPECT_EQ(d.GetDays(), 1);
    EXPECT_EQ(d.GetHours(), 2);
    EXPECT_EQ(d.GetMinutes(), 3);
    EXPECT_EQ(d.GetSeconds(), 4);
    EXPECT_LT(a, b);
    EXPECT_EQ(b - d, a);
    CTime c = a;
    c += d;
    EXPECT_EQ(c, b);
    c -= d;
    EXPECT_EQ(c, a);
}

TEST_F(CTimeClock, TheTestClockFixesTheCurrentTime) {
    g_fixed = CTime(2002, 1, 17, 12, 0, 0).GetTime();
    CTime::SetClockForTesting(&FixedClock);
    EXPECT_EQ(CTime::GetCurrentTime().Format("%x\n"), "01/17/02\n");
    // Changing the variable is enough, because the installed clock is asked again for the next
    // current time.
    g_fixed += 86400;
    EXPECT_EQ(CTime::GetCurrentTime().Format("%x"), "01/18/02");
}

TEST_F(CTimeClock, WithoutATestClockTheSystemClockIsRead) {
    CTime::SetClockForTesting(&FixedClock);
    CTime::SetClockForTesting(nullptr);
    // Reading the system clock before and after keeps the test valid when a second passes in
    // between.
    const time_t before = std::time(nullptr);
    const time_t now = CTime::GetCurrentTime().GetTime();
    const time_t after = std::time(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
