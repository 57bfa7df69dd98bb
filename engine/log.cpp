/*
 * Keeps log lines in one process-wide list, with info and error both going through append. The
 * list grows until clear, which leaves the echo setting alone.
 */
#include "engine/log.h"

#include <cstdio>

namespace sw {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& state() {
    // Built on first use, so logging during static initialisation works too.
    static LogState instance;
    return instance;
}

void append(LogLevel level, std::string_view text) {
    LogState& s = state();
    s.lines.push_back({level, std::string(text)});
    // The line is already stored, so contains finds it with echo off.
    if (!s.echo) return;
    std::FILE* out = level == LogLevel::error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", level == LogLevel::error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
}

} // namespace

void Log::info(std::string_view text) { append(LogLevel::plain, text); }
void Log::error(std::string_view text) { append(LogLevel::error, text); }
const std::vector<LogLine>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view text) {
    for (const LogLine& line : state().lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echo) { state().echo = echo; }

} // namespace sw
