#pragma once
// The game's log: plain lines and error lines. Every line is kept for the run so tests and the
// script runner can look for it, and echoed to the console unless echo is turned off.
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class LogLevel { plain, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);

    static const std::vector<LogLine>& lines();
    // True when some line so far contains `text`.
    static bool contains(std::string_view text);
    static void clear();
    // Console echo: plain lines to stdout, errors to stderr. On by default.
    static void setEcho(bool echo);
};

} // namespace sw
