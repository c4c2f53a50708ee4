// The local date-time record of the requests and the comparison of now with a stored date, under fixed
// time zones.
#include "Game/manager/LocalDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Sets TZ for the test and puts the previous value back.
class LocalDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("TZ");
        m_hadZone = previous != nullptr;
        m_previousZone = m_hadZone ? previous : "";
        UseZone("UTC0");
    }
    void TearDown() override {
        if (m_hadZone) {
            setenv("TZ", m_previousZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    // The 16 bytes of `t` shifted by `offsetSeconds` and read in UTC: six little-endian u16 fields, then
    // four zero bytes.
    static std::vector<uint8_t> Expected(std::time_t t, long offsetSeconds) {
        const std::time_t shifted = t + offsetSeconds;
        std::tm utc{};
        gmtime_r(&shifted, &utc);
        const int fields[] = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                              utc.tm_hour,        utc.tm_min,     utc.tm_sec};
        std::vector<uint8_t> bytes;
        for (int field : fields) {
            bytes.push_back(static_cast<uint8_t>(field & 0xFF));
            bytes.push_back(static_cast<uint8_t>(field >> 8));
        }
        bytes.insert(bytes.end(), 4, 0);
        return bytes;
    }

    static std::vector<uint8_t> Bytes(const GPDateTime& record) {
        return std::vector<uint8_t>(record.GetBytes(), record.GetBytes() + GPDateTime::kSize);
    }

    bool m_hadZone = false;
    std::string m_previousZone;
};

TEST_F(LocalDateTimeTest, TheRecordHoldsTheLocalCalendarAndFourZeroBytes) {
    struct Case {
        const char* zone;
        long offsetSeconds;
    };
    // POSIX zone strings: the sign is west of Greenwich.
    const Case cases[] = {{"UTC0", 0}, {"XST-9", 9 * 3600}, {"YST+5:30", -(5 * 3600 + 1800)}};
    for (const Case& c : cases) {
        UseZone(c.zone);
        GPDateTime record;
        std::memset(record.GetBytes(), 0xAB, GPDateTime::kSize);
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(Game::GetLocalDateTime(&record));
        const std::time_t after = std::time(nullptr);
        // The clock may tick between the readings.
        const std::vector<uint8_t> bytes = Bytes(record);
        EXPECT_TRUE(bytes == Expected(before, c.offsetSeconds) || bytes == Expected(after, c.offsetSeconds))
            << c.zone << ": " << record.GetYear() << "-" << record.GetMonth() << "-" << record.GetDay() << " "
            << record.GetHour() << ":" << record.GetMinute() << ":" << record.GetSecond();
        EXPECT_GE(record.GetYear(), 2024u);
    }
    EXPECT_FALSE(Game::GetLocalDateTime(nullptr));
}

TEST_F(LocalDateTimeTest, CompareNowWithDateSkipsZeroFieldsAndIsFalseWhenEqual) {
    GPDateTime now;
    Game::GetLocalDateTime(&now);
    const int year = static_cast<int>(now.GetYear());
    const int month = static_cast<int>(now.GetMonth());
    const int day = static_cast<int>(now.GetDay());
    // Months away from the present one in both directions, whatever the month is now.
    const int earlierMonth = month > 1 ? month - 1 : 0;
    const int laterMonth = month < 12 ? month + 1 : 0;
    struct Case {
        const char* what;
        int year;
        int month;
        int day;
        bool after;
        bool expected;
    };
    const Case cases[] = {
        // A date in a later year: not yet after it, already before it.
        {"next year, after", year + 1, 0, 0, true, false},
        {"next year, before", year + 1, 0, 0, false, true},
        // This year alone is equal in every field given.
        {"this year, after", year, 0, 0, true, false},
        {"this year, before", year, 0, 0, false, false},
        {"last year, after", year - 1, 0, 0, true, true},
        {"last year, before", year - 1, 0, 0, false, false},
        // The year is skipped: the month decides.
        {"a later month of any year", 0, laterMonth, 0, true, false},
        {"an earlier month of any year", 0, earlierMonth, 0, true, earlierMonth != 0},
        // An earlier year decides before a later day.
        {"last year on a later day", year - 1, 0, 31, true, true},
        {"nothing given, after", 0, 0, 0, true, false},
        {"nothing given, before", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::CompareNowWithDate(c.year, c.month, c.day, 0, 0, 0, c.after), c.expected) << c.what;
    }
    // Every field given as now's, seconds left out: equal.
    EXPECT_FALSE(Game::CompareNowWithDate(year, month, day, 0, 0, 0, true));
    EXPECT_FALSE(Game::CompareNowWithDate(year, month, day, 0, 0, 0, false));
}

} // namespace
