#pragma once
// A signed span of time counted in ticks of 100 ns, and its saved text form
//
//   [-][d.]hh:mm:ss[.fffffff]
//
// a minus sign for a negative span, the whole days and a point only when there are days,
// two-digit hours, minutes and seconds, and a point with exactly seven digits of fraction only
// when the fraction is not zero: zero is "00:00:00", 26 h 3 min 4.5 s is "1.02:03:04.5000000".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace steelwing {

struct TimeSpan {
    static constexpr int64_t ticksPerSecond = 10'000'000;
    static constexpr int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr int64_t ticksPerDay = 24 * ticksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan zero() { return {}; }
    static constexpr TimeSpan fromTicks(int64_t t) { return TimeSpan{t}; }
    static constexpr TimeSpan fromSeconds(int64_t s) { return TimeSpan{s * ticksPerSecond}; }
    static constexpr TimeSpan fromMinutes(int64_t m) { return TimeSpan{m * ticksPerMinute}; }
    static constexpr TimeSpan fromHours(int64_t h) { return TimeSpan{h * ticksPerHour}; }
    static constexpr TimeSpan fromDays(int64_t d) { return TimeSpan{d * ticksPerDay}; }

    // The parts, each with the sign of the span: days, then hours 0..23 of the day, and so on.
    int64_t days() const { return ticks / ticksPerDay; }
    int hours() const { return static_cast<int>((ticks / ticksPerHour) % 24); }
    int minutes() const { return static_cast<int>((ticks / ticksPerMinute) % 60); }
    int seconds() const { return static_cast<int>((ticks / ticksPerSecond) % 60); }
    double totalHours() const { return static_cast<double>(ticks) / static_cast<double>(ticksPerHour); }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    // Sums and differences stop at the ends of the range instead of wrapping, so a damaged or
    // absurd saved span can never turn into undefined arithmetic.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
};

std::string timeSpanToText(TimeSpan span);
// The span the text names, or nothing when it is not exactly of the form above (a fraction of
// one to seven digits is read, fewer digits meaning a coarser fraction) or lies out of range.
std::optional<TimeSpan> timeSpanFromText(std::string_view text);

} // namespace steelwing
