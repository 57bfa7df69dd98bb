#pragma once
// Numbers as a person types them on the command line or in an input script: whole tokens only,
// finite values only, and a short round-trip form for messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sw::app {

// A finite decimal number filling all of `text` ("1", "-0.25", "2e3"); nothing else.
std::optional<double> parseNumber(std::string_view text);
// A whole number filling all of `text` that fits in 64 bits.
std::optional<int64_t> parseInteger(std::string_view text);
// True when `text` is written as a whole number ("-12"), whether or not it fits.
bool looksInteger(std::string_view text);
// The shortest text that reads back as `value` ("0.1", "1.5", "600").
std::string formatNumber(double value);
// The same for a 32-bit game value, so 0.1f shows as "0.1".
std::string formatFloat(float value);

} // namespace sw::app
