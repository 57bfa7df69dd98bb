/*
 * Checks the text forms in which time spans and date-times are saved, writing values out, reading
 * them back and refusing malformed text. Time spans are plain tick counts with a readable form.
 * Date-times are packed into one signed number whose top two bits carry the kind, with local times
 * stored as their UTC instant. Local results therefore depend on the process time zone, which the
 * date-time fixture saves, replaces and restores along with the wall clock.
 */
#include "state/date_time_text.h"
#include "state/time_span_text.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace steelwing {
namespace {

// A second is 10,000,000 ticks, so one tick is the seventh decimal of a second, the last digit the
// text can hold.
constexpr int64_t second = TimeSpan::ticksPerSecond;
constexpr int64_t hour = TimeSpan::ticksPerHour;
constexpr int64_t day = TimeSpan::ticksPerDay;
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();

// ---------------------------------------------------------------------------------------------
// Time-span text

struct SpanText {
    int64_t ticks;
    const char* text;
};

TEST(TimeSpanTextTest, WritesAndReadsTheConstantForm) {
    // Days appear only when there are some, and the fraction only when it is not zero, then with
    // all seven digits. 26 h 3 min 4.5 s becomes 1 day and 02:03:04 plus .5000000. The smallest
    // value needs its own care: its magnitude is one more than int64Max, so it cannot be negated
    // in 64 bits.
    const std::vector<SpanText> cases = {
        {0, "00:00:00"},
        {26 * hour + 3 * 60 * second + 4 * second + second / 2, "1.02:03:04.5000000"},
        {5 * hour + 10 * 60 * second, "05:10:00"},
        {1, "00:00:00.0000001"},
        {1'234'567, "00:00:00.1234567"},
        {59 * second + 9'999'999, "00:00:59.9999999"},
        {23 * hour + 59 * 60 * second + 59 * second, "23:59:59"},
        {day, "1.00:00:00"},
        {10 * day + 1, "10.00:00:00.0000001"},
        {-hour, "-01:00:00"},
        {-(day + 1), "-1.00:00:00.0000001"},
        {-1, "-00:00:00.0000001"},
        {int64Max, "10675199.02:48:05.4775807"},
        {int64Min, "-10675199.02:48:05.4775808"},
    };
    for (const SpanText& c : cases) {
        EXPECT_EQ(timeSpanToText(TimeSpan{c.ticks}), c.text);
        const std::optional<TimeSpan> read = timeSpanFromText(c.text);
        // Stops the test here on a failed read, because the next line dereferences the optional.
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->ticks, c.ticks) << c.text;
    }
}

TEST(TimeSpanTextTest, ReadsShortFractionsAndZeroDays) {
    // A short fraction counts from the left, as if padded with zeros: .5 is 5,000,000 ticks, not
    // 5.
    EXPECT_EQ(timeSpanFromText("00:00:00.5")->ticks, second / 2);
    EXPECT_EQ(timeSpanFromText("-00:00:01.25")->ticks, -(second + second / 4));
    EXPECT_EQ(timeSpanFromText("0.01:00:00")->ticks, hour);
    // Minus zero is accepted and reads as plain zero.
    EXPECT_EQ(timeSpanFromText("-00:00:00")->ticks, 0);
}

TEST(TimeSpanTextTest, RejectsAnythingElse) {
    // Hours, minutes and seconds need two digits and must stay below 24, 60 and 60. A day count
    // must be followed by a full time, and a fraction has one to seven digits. The two long texts
    // ending in 808 and 809 lie one tick beyond int64Max and int64Min, so the range check has to
    // be exact at both ends.
    for (const char* text : {"", "-", "abc", "1:02:03", "01:02", "01:02:03:04", "24:00:00", "00:60:00", "00:00:60",
                             "1.", "1.2:03:04", "00:00:00.", "00:00:00.12345678", "00:00:00.5x", "+01:00:00",
                             " 00:00:00", "00:00:00 ", "--01:00:00", "1.-02:00:00", "10675199.02:48:05.4775808",
                             "-10675199.02:48:05.4775809", "99999999999999999999.00:00:00", "1,5:00:00"})
        EXPECT_FALSE(timeSpanFromText(text)) << '"' << text << '"';
}

TEST(TimeSpanTextTest, PartsAndSumsStayInRange) {
    const TimeSpan span{26 * hour + 3 * 60 * second};
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 2);
    EXPECT_EQ(span.minutes(), 3);
    // Parts of a negative span are negative too: -26 hours is -1 day and -2 hours, not -2 days and
    // 22 hours.
    EXPECT_EQ(TimeSpan{-26 * hour}.hours(), -2);
    // Sums and differences stop at the ends of the range instead of wrapping round, which for
    // signed integers would be undefined behaviour.
    EXPECT_EQ((TimeSpan{int64Max} + TimeSpan{1}).ticks, int64Max);
    EXPECT_EQ((TimeSpan{int64Min} - TimeSpan{1}).ticks, int64Min);
    EXPECT_EQ((TimeSpan{int64Min} + TimeSpan{-1}).ticks, int64Min);
    EXPECT_EQ((TimeSpan{5} - TimeSpan{7}).ticks, -2);
}

// ---------------------------------------------------------------------------------------------
// Packed date-time text

// Runs each test under a time zone of its own, given as a rule so no zone files are needed.
class DateTimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An optional keeps "TZ was not set" apart from "TZ was set to an empty text", so that
        // TearDown can restore either. The text is copied because the pointer from getenv may not
        // survive a later setenv.
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
    }
    void TearDown() override {
        if (savedZone) setenv("TZ", savedZone->c_str(), 1);
        else unsetenv("TZ");
        // Changing TZ is not enough: tzset makes the C library take up the restored zone for the
        // tests that follow.
        tzset();
        // An empty function removes a clock set by the test, even when an assertion ended that
        // test early.
        WallClock::setForTests({});
    }
    static void useZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }
    std::optional<std::string> savedZone;
};

constexpr const char* utcZone = "UTC0";
constexpr const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3"; // +1, +2 from late March to late October
constexpr const char* plusTwo = "XYZ-2";

// Marks a packed value as UTC. Valid tick counts stay below 2^62, so the mark never overlaps them.
constexpr int64_t bit62 = int64_t{1} << 62;
// 2024-01-01 00:00 is 738885 days after 0001-01-01.
constexpr int64_t jan1st2024 = 738'885 * day;
// 2024-07-01 is 182 days later (31 + 29 + 31 + 30 + 31 + 30).
constexpr int64_t jul1st2024 = jan1st2024 + 182 * day;
// 2024-03-31, the last Sunday of March, is 90 days after New Year (31 + 29 + 30).
constexpr int64_t mar31st2024 = jan1st2024 + 90 * day;

TEST_F(DateTimeTextTest, PacksUtcAndUnmarkedTicksWithTheirKind) {
    useZone(centralEurope); // the zone plays no part in these kinds
    // UTC: the ticks with bit 62 set: 638396640000000000 + 4611686018427387904.
    EXPECT_EQ(dateTimeToText(DateTime::utc(jan1st2024)), "5250082658427387904");
    EXPECT_EQ(dateTimeToText(DateTime::fromTicks(jan1st2024, DateTimeKind::unmarked)), "638396640000000000");

    const auto utc = dateTimeFromText("5250082658427387904");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->kind(), DateTimeKind::utc);
    EXPECT_EQ(utc->ticks(), jan1st2024);

    const auto unmarked = dateTimeFromText("638396640000000000");
    ASSERT_TRUE(unmarked);
    EXPECT_EQ(unmarked->kind(), DateTimeKind::unmarked);
    EXPECT_EQ(unmarked->ticks(), jan1st2024);

    EXPECT_EQ(dateTimeFromText("0")->ticks(), 0);
    // The last tick of the year 9999 is still accepted; one more is refused in the rejection test
    // below.
    EXPECT_EQ(dateTimeFromText("3155378975999999999")->ticks(), DateTime::maxTicks);
}

TEST_F(DateTimeTextTest, PacksLocalTimeAsItsUtcInstantWithTheTopBit) {
    struct Case {
        const char* zone;
        int64_t localTicks;
        int64_t utcTicks;
        const char* text; // utcTicks with bit 63 set, as a signed number: utcTicks - 2^63
    };
    const std::vector<Case> cases = {
        {utcZone, jan1st2024, jan1st2024, "-8584975396854775808"},
        {plusTwo, jan1st2024 + 2 * hour, jan1st2024, "-8584975396854775808"},
        {centralEurope, jan1st2024 + 12 * hour, jan1st2024 + 11 * hour, "-8584975000854775808"}, // winter, +1
        {centralEurope, jul1st2024 + 12 * hour, jul1st2024 + 10 * hour, "-8584817788854775808"}, // summer, +2
        // 01:00 on the first day at +2 is 23:00 the day before in UTC: -36000000000 ticks, stored
        // as 2^62 - 36000000000 under the top bit.
        {plusTwo, hour, -hour, "-4611686054427387904"},
    };
    // Each case is checked in both directions under its zone: local ticks to UTC instant to text,
    // then text back to the same local ticks. Noon on 1 July in central Europe is 10:00 UTC, and
    // it is that instant which goes into the text.
    for (const Case& c : cases) {
        useZone(c.zone);
        const DateTime local = DateTime::fromTicks(c.localTicks, DateTimeKind::local);
        EXPECT_EQ(local.universalTicks(), c.utcTicks) << c.zone;
        EXPECT_EQ(dateTimeToText(local), c.text) << c.zone;

        const auto read = dateTimeFromText(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->kind(), DateTimeKind::local);
        EXPECT_EQ(read->ticks(), c.localTicks) << c.text;
        EXPECT_EQ(read->universalTicks(), c.utcTicks) << c.text;
        EXPECT_EQ(packDateTime(*read), packDateTime(local));
    }
}

TEST_F(DateTimeTextTest, LocalTimeIsReadUnderTheRulesInForceWhenRead) {
    useZone(utcZone);
    // The text holds the instant but not the offset it was written under. Saved at midnight with
    // offset zero, it reads as 01:00 in central Europe, while the UTC ticks stay the same.
    const std::string saved = dateTimeToText(DateTime::localFromUniversal(jan1st2024));
    useZone(centralEurope);
    const auto read = dateTimeFromText(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ticks(), jan1st2024 + hour);
    EXPECT_EQ(read->universalTicks(), jan1st2024);
}

TEST_F(DateTimeTextTest, NowIsTheWallClockAsLocalTime) {
    useZone(centralEurope);
    // The replacement clock supplies UTC ticks; now() adds the zone's offset, two hours in July.
    WallClock::setForTests([] { return jul1st2024; });
    const DateTime now = DateTime::now();
    EXPECT_EQ(now.kind(), DateTimeKind::local);
    EXPECT_EQ(now.ticks(), jul1st2024 + 2 * hour);
    EXPECT_EQ(packDateTime(now), static_cast<int64_t>(static_cast<uint64_t>(jul1st2024) | (uint64_t{1} << 63)));

    WallClock::setForTests({});
    const int64_t system = WallClock::utcTicksNow();
    EXPECT_GT(system, jan1st2024); // the real clock is back
}

TEST_F(DateTimeTextTest, ElapsedTimeIsRealTimeAcrossAChangeOfOffset) {
    // 01:30 CET is 00:30 UTC and 03:30 CEST is 01:30 UTC. Subtracting the local ticks directly
    // would give two hours.
    useZone(centralEurope);
    // 01:30 CET to 03:30 CEST on the night the clocks go forward: one hour, not two.
    const DateTime before = DateTime::fromTicks(mar31st2024 + hour + hour / 2, DateTimeKind::local);
    const DateTime after = DateTime::fromTicks(mar31st2024 + 3 * hour + hour / 2, DateTimeKind::local);
    EXPECT_EQ(elapsedBetween(before, after).ticks, hour);
    EXPECT_EQ(elapsedBetween(after, before).ticks, -hour);
    // The kinds may differ, since both ends are compared as UTC instants.
    EXPECT_EQ(elapsedBetween(DateTime::utc(jan1st2024), DateTime::localFromUniversal(jan1st2024 + hour)).ticks, hour);
}

TEST_F(DateTimeTextTest, RejectsTextsThatNameNoMoment) {
    useZone(utcZone);
    const uint64_t top = uint64_t{1} << 63;
    // The two longest literals are one step outside the signed 64-bit range, so they fail as
    // numbers. The computed ones are valid numbers whose ticks lie too late for their kind; the
    // local one is a whole day over.
    const std::vector<std::string> texts = {
        "", "abc", "12x", "+5", " 5", "5 ", "1.5", "--5", "9223372036854775808", "-9223372036854775809",
        std::to_string(DateTime::maxTicks + 1),                                  // unmarked, past year 9999
        std::to_string((DateTime::maxTicks + 1) | bit62),                        // UTC, past year 9999
        std::to_string(static_cast<int64_t>(static_cast<uint64_t>(DateTime::maxTicks + day) | top)), // local
    };
    for (const std::string& text : texts) EXPECT_FALSE(dateTimeFromText(text)) << '"' << text << '"';
}

} // namespace
} // namespace steelwing
