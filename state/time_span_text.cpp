/*
 * Adds and subtracts tick counts without wrapping, and turns a span into its saved text and back.
 * The writer takes the sign off first and splits the unsigned magnitude by successive remainders.
 * The reader walks one position through the text, gives up at the first part that does not fit,
 * then rebuilds the magnitude, checks it against the limit for its sign and puts the sign back
 * last.
 */
#include "state/time_span_text.h"

#include <charconv>
#include <limits>

namespace steelwing {

namespace {

constexpr int64_t maxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t minTicks = std::numeric_limits<int64_t>::min();
constexpr int fractionDigits = 7;

TimeSpan saturate(bool overflowed, int64_t result, bool towardsMax) {
    if (!overflowed) return TimeSpan{result};
    return TimeSpan{towardsMax ? maxTicks : minTicks};
}

// Needs a value below 100, since a larger one would give a tens character past '9'. The callers
// pass remainders below 24 or 60.
void appendTwoDigits(std::string& out, uint64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

// Reads exactly `count` digits at `pos`; advances past them.
std::optional<uint64_t> readDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // `pos` must not lie past the end, or this unsigned subtraction would wrap and let the loop
    // read outside the text. On failure `pos` stays where it was.
    if (text.size() - pos < count) return std::nullopt;
    uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    pos += count;
    return value;
}

std::size_t countDigits(std::string_view text, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') ++n;
    return n;
}

} // namespace

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    const bool overflowed = __builtin_add_overflow(a.ticks, b.ticks, &sum);
    // A sum overflows only when both signs agree, so the sign of `b` alone tells which end was
    // passed.
    return saturate(overflowed, sum, b.ticks > 0);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    const bool overflowed = __builtin_sub_overflow(a.ticks, b.ticks, &difference);
    // A difference overflows only when the signs differ, with zero counted as positive: taking
    // away a negative `b` passes the top, a positive one the bottom.
    return saturate(overflowed, difference, b.ticks < 0);
}

std::string timeSpanToText(TimeSpan span) {
    // The magnitude as unsigned, so the most negative span has one too.
    const bool negative = span.ticks < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(span.ticks) : static_cast<uint64_t>(span.ticks);
    const auto perDay = static_cast<uint64_t>(TimeSpan::ticksPerDay);
    const auto perHour = static_cast<uint64_t>(TimeSpan::ticksPerHour);
    const auto perMinute = static_cast<uint64_t>(TimeSpan::ticksPerMinute);
    const auto perSecond = static_cast<uint64_t>(TimeSpan::ticksPerSecond);

    std::string out;
    if (negative) out.push_back('-');
    if (const uint64_t days = magnitude / perDay; days > 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    // The remainder drops the larger units before the division: 937,845,000,000 ticks leave
    // 73,845,000,000 after one whole day, which is 2 hours.
    appendTwoDigits(out, magnitude % perDay / perHour);
    out.push_back(':');
    appendTwoDigits(out, magnitude % perHour / perMinute);
    out.push_back(':');
    appendTwoDigits(out, magnitude % perMinute / perSecond);
    if (const uint64_t fraction = magnitude % perSecond; fraction > 0) {
        std::string digits = std::to_string(fraction);
        out.push_back('.');
        // The fraction is below 10,000,000, so it has at most seven digits and the subtraction
        // cannot wrap. 5,000 ticks get three zeros and read .0005000.
        out.append(static_cast<std::size_t>(fractionDigits) - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::optional<TimeSpan> timeSpanFromText(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++pos;

    // Days come first when the leading run of digits ends in a point rather than a colon.
    uint64_t days = 0;
    if (const std::size_t n = countDigits(text, pos); n > 0 && pos + n < text.size() && text[pos + n] == '.') {
        const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + n, days);
        // The run holds only digits, so this fails just for a day count too large for 64 bits.
        if (ec != std::errc{} || end != text.data() + pos + n) return std::nullopt;
        pos += n + 1;
    }

    const auto hours = readDigits(text, pos, 2);
    if (!hours || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    const auto minutes = readDigits(text, pos, 2);
    if (!minutes || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    const auto seconds = readDigits(text, pos, 2);
    if (!seconds || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;

    uint64_t fraction = 0;
    if (pos < text.size()) {
        if (text[pos++] != '.') return std::nullopt;
        const std::size_t n = countDigits(text, pos);
        if (n == 0 || n > static_cast<std::size_t>(fractionDigits) || pos + n != text.size()) return std::nullopt;
        fraction = *readDigits(text, pos, n);
        // Scales the digits to ticks: .25 is read as 25 and multiplied by ten five times, giving
        // 2,500,000.
        for (std::size_t i = n; i < static_cast<std::size_t>(fractionDigits); ++i) fraction *= 10;
    }

    // Sum the magnitude in unsigned arithmetic: the most negative span is one tick larger than
    // the most positive one.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(maxTicks);
    uint64_t magnitude = 0;
    if (__builtin_mul_overflow(days, static_cast<uint64_t>(TimeSpan::ticksPerDay), &magnitude)) return std::nullopt;
    // With the parts checked above this stays below one day, so only the day product and the final
    // sum need overflow checks.
    const uint64_t dayPart = *hours * static_cast<uint64_t>(TimeSpan::ticksPerHour) +
                             *minutes * static_cast<uint64_t>(TimeSpan::ticksPerMinute) +
                             *seconds * static_cast<uint64_t>(TimeSpan::ticksPerSecond) + fraction;
    if (__builtin_add_overflow(magnitude, dayPart, &magnitude) || magnitude > limit) return std::nullopt;

    // For a magnitude of 2^63 the unsigned negation gives 2^63 again, which converts to the lowest
    // int64_t value.
    return TimeSpan{negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude)};
}

} // namespace steelwing
