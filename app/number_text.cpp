/*
 * Converts between numbers and text with from_chars and to_chars, which ignore the locale, so a
 * decimal point stays a point on every machine.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>

namespace sw::app {

std::optional<double> parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    // Leading blanks and a leading '+' are refused; "1.5x" stops early and "1e999" is out of
    // range.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan"; a person never means those.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int64_t> parseInteger(std::string_view text) {
    // "9223372036854775808" passes this test but overflows below, so it gives nothing.
    if (!looksInteger(text)) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool looksInteger(std::string_view text) {
    // One minus sign at most: "-" alone and "--5" are both refused.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string formatNumber(double value) {
    char buffer[32];
    // The shorter notation wins: 600 gives "600", 100000 gives "1e+05".
    auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    return std::string(buffer, stop);
}

std::string formatFloat(float value) {
    char buffer[32];
    // Widening to double first would print 0.1f as "0.10000000149011612".
    auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    return std::string(buffer, stop);
}

} // namespace sw::app
