#pragma once
// Moments in time and their saved text form.
//
// A moment is a count of 100-ns ticks since 0001-01-01 00:00 (up to 9999-12-31 23:59:59.9999999)
// and a kind: local, UTC or unmarked (neither). It is saved as the decimal text (optional minus
// sign, no separators) of one packed 64-bit value:
//   - local: the instant in UTC as a tick count; if that count is negative (a local time in the
//     first hours of year 1 east of Greenwich) 2^62 is added; then the top bit (bit 63) is set,
//     so the saved number is negative;
//   - otherwise: the ticks in the low 62 bits and the kind in bits 62 and 63 (0 unmarked,
//     1 UTC).
// Unpacking a value with the top bit set takes the low 62 bits as the UTC tick count (a count
// within a day below 2^62 is read back as the negative count it came from) and gives the local
// time of that instant under the machine's current time-zone rules; any other value is used as
// it stands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/time_span_text.h"

namespace steelwing {

enum class DateTimeKind : uint8_t { unmarked = 0, utc = 1, local = 2 };

class DateTime {
public:
    static constexpr int64_t maxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t unixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00 UTC

    // 0001-01-01 00:00 UTC.
    DateTime() = default;

    // A calendar time of the given kind; ticks outside 0..maxTicks are clamped into it. A local
    // time names its instant through the time-zone rules (in a repeated hour, one of the two).
    static DateTime fromTicks(int64_t ticks, DateTimeKind kind);
    static DateTime utc(int64_t ticks) { return fromTicks(ticks, DateTimeKind::utc); }
    // The local time of an instant, kept with that exact instant.
    static DateTime localFromUniversal(int64_t utcTicks);
    // The wall clock now, as local time.
    static DateTime now();

    // The calendar time in its own kind (for a local time: the local wall-clock time).
    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    // The instant as UTC ticks; an unmarked time is read as local time.
    int64_t universalTicks() const { return universal_; }

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    int64_t ticks_ = 0;
    int64_t universal_ = 0;
    DateTimeKind kind_ = DateTimeKind::utc;
};

// The real time that passed from `from` to `to`, measured between their instants, so a change
// to or from daylight-saving time in between neither adds nor loses an hour.
TimeSpan elapsedBetween(const DateTime& from, const DateTime& to);

int64_t packDateTime(const DateTime& moment);
// Nothing when the value names no moment between year 1 and year 9999.
std::optional<DateTime> unpackDateTime(int64_t packed);

std::string dateTimeToText(const DateTime& moment);
// Nothing when the text is not a decimal 64-bit number or names no valid moment.
std::optional<DateTime> dateTimeFromText(std::string_view text);

// The wall clock the game reads for real dates. Tests put a clock of their own in its place.
class WallClock {
public:
    // UTC ticks now.
    static int64_t utcTicksNow();
    // For test fixtures only: `source` answers utcTicksNow() until it is replaced; an empty
    // function brings back the system clock.
    static void setForTests(std::function<int64_t()> source);
};

} // namespace steelwing
