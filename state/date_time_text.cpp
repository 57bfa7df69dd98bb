/*
 * Converts between instants, local calendar times and the packed number, using the C library's
 * time-zone rules. A DateTime holds both its calendar ticks and its UTC ticks, worked out when it
 * is built, so differences and packing need no further lookup. Reading text back runs through
 * dateTimeFromText and unpackDateTime, and either can give nothing. The replaceable clock is one
 * static function shared by WallClock's two methods.
 */
#include "state/date_time_text.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>

namespace steelwing {

namespace {

constexpr uint64_t localFlag = uint64_t{1} << 63;
constexpr uint64_t utcFlag = uint64_t{1} << 62;
// The low 62 bits. maxTicks is about 3.16e18 and 2^62 about 4.61e18, so a valid count never
// reaches the flag bits.
constexpr uint64_t ticksMask = utcFlag - 1;
constexpr int64_t ticksCeiling = int64_t{1} << 62;

std::function<int64_t()>& clockOverride() {
    static std::function<int64_t()> source;
    return source;
}

int64_t clampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::maxTicks); }

// Rounds down where plain division rounds towards zero: one tick before 1970 must fall in second
// -1, not in second 0.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Local time minus UTC, in ticks, at the instant `utcTicks` (clamped into the calendar, so the
// first and last moments use the offsets of year 1 and year 9999).
int64_t localOffsetAt(int64_t utcTicks) {
    const time_t seconds = static_cast<time_t>(
        floorDiv(clampTicks(utcTicks) - DateTime::unixEpochTicks, TimeSpan::ticksPerSecond));
    tzset(); // the machine's rules as they are now, not as they were at start-up
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    // Reads the local fields as if they were UTC, so the difference is the offset: 10:00 UTC shown
    // as 12:00 gives 7200 s.
    const time_t wallAsUtc = timegm(&local);
    return (static_cast<int64_t>(wallAsUtc) - static_cast<int64_t>(seconds)) * TimeSpan::ticksPerSecond;
}

// The instant of a local wall-clock time: the offset is looked up at a first guess of the
// instant and then at the instant it gives, which settles on either side of a change of offset.
int64_t universalOfLocal(int64_t localTicks) {
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. Local 01:30 first takes +2 h and guesses
    // 23:30 UTC, finds +1 h there, and settles on 00:30 UTC.
    const int64_t guess = localTicks - localOffsetAt(localTicks);
    return localTicks - localOffsetAt(guess);
}

std::optional<DateTime> unpackLocal(uint64_t packed) {
    auto utcTicks = static_cast<int64_t>(packed & ticksMask);
    if (utcTicks > ticksCeiling - TimeSpan::ticksPerDay) utcTicks -= ticksCeiling;
    const int64_t localTicks = utcTicks + localOffsetAt(utcTicks);
    // Checked here because localFromUniversal would clamp such a time into the calendar instead of
    // rejecting it.
    if (localTicks < 0 || localTicks > DateTime::maxTicks) return std::nullopt;
    return DateTime::localFromUniversal(utcTicks);
}

} // namespace

DateTime DateTime::fromTicks(int64_t ticks, DateTimeKind kind) {
    DateTime moment;
    moment.kind_ = kind;
    moment.ticks_ = clampTicks(ticks);
    moment.universal_ = kind == DateTimeKind::utc ? moment.ticks_ : universalOfLocal(moment.ticks_);
    return moment;
}

DateTime DateTime::localFromUniversal(int64_t utcTicks) {
    DateTime moment;
    moment.kind_ = DateTimeKind::local;
    // The given instant is kept as it is; deriving it again from the local time could pick the
    // other half of a repeated hour.
    moment.universal_ = utcTicks;
    moment.ticks_ = clampTicks(utcTicks + localOffsetAt(utcTicks));
    return moment;
}

DateTime DateTime::now() { return localFromUniversal(WallClock::utcTicksNow()); }

// Negative when `to` is the earlier instant, for example after the clock was set back.
TimeSpan elapsedBetween(const DateTime& from, const DateTime& to) {
    return TimeSpan{to.universalTicks()} - TimeSpan{from.universalTicks()};
}

int64_t packDateTime(const DateTime& moment) {
    uint64_t packed = 0;
    switch (moment.kind()) {
    case DateTimeKind::local: {
        int64_t utcTicks = moment.universalTicks();
        // A negative count has its top bits set and would spill into the flags; adding 2^62 brings
        // it back into the low 62 bits.
        if (utcTicks < 0) utcTicks += ticksCeiling;
        packed = static_cast<uint64_t>(utcTicks) | localFlag;
        break;
    }
    case DateTimeKind::utc:
        packed = static_cast<uint64_t>(moment.ticks()) | utcFlag;
        break;
    case DateTimeKind::unmarked:
        packed = static_cast<uint64_t>(moment.ticks());
        break;
    }
    return static_cast<int64_t>(packed);
}

std::optional<DateTime> unpackDateTime(int64_t packedValue) {
    const auto packed = static_cast<uint64_t>(packedValue);
    if (packed & localFlag) return unpackLocal(packed);
    const auto ticks = static_cast<int64_t>(packed & ticksMask);
    // 62 bits can hold more than the calendar does, and fromTicks would clamp the excess silently.
    if (ticks > DateTime::maxTicks) return std::nullopt;
    return DateTime::fromTicks(ticks, (packed & utcFlag) ? DateTimeKind::utc : DateTimeKind::unmarked);
}

std::string dateTimeToText(const DateTime& moment) { return std::to_string(packDateTime(moment)); }

std::optional<DateTime> dateTimeFromText(std::string_view text) {
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, packed);
    // The number must fill the whole text: trailing characters, a leading space or a plus sign are
    // refused.
    if (text.empty() || ec != std::errc{} || stop != end) return std::nullopt;
    return unpackDateTime(packed);
}

int64_t WallClock::utcTicksNow() {
    if (const auto& source = clockOverride()) return source();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime::unixEpochTicks + ticks.count();
}

void WallClock::setForTests(std::function<int64_t()> source) { clockOverride() = std::move(source); }

} // namespace steelwing
