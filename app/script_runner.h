#pragma once
// Plays an input script against the running game: applies its actions and checks its
// expectations. A line that fails is reported ("FILE:LINE: expected ..., found ...") and the
// script goes on; the caller decides the exit status from the tally.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace sw::app {

// Carries out one line now, whatever its time, against the current runtime. Returns why it
// failed (an expectation that does not hold, or an action that cannot be carried out), or an
// empty string when it held.
std::string applyLine(const ScriptAction& action);

// Draws the frame the game shows now into a PNG file; returns why it could not, or empty. The
// window draws its own picture; a headless run draws offscreen.
using ScreenshotTaker = std::function<std::string(const std::string& file)>;
void setScreenshotTaker(ScreenshotTaker taker);

class ScriptRunner {
public:
    using FailureSink = std::function<void(const std::string& message)>;

    // `onFailure` hears each failing line's message as it happens.
    explicit ScriptRunner(InputScript script, FailureSink onFailure = {});

    // Applies, in file order, every line due at real time `clock` (the start of the next frame).
    void applyDue(double clock);
    bool finished() const { return next_ == script_.actions.size(); }
    bool quitApplied() const { return quitApplied_; }
    // Fails every line not applied yet, saying why it never ran (the game ended first).
    void failUnapplied(const std::string& why);

    // Expectations that held.
    int passed() const { return passed_; }
    // Lines that failed: expectations, actions that could not be carried out, lines never run.
    int failed() const { return failed_; }
    const std::vector<std::string>& failures() const { return failures_; }
    // "N passed, M failed".
    std::string summary() const;

private:
    void fail(const ScriptAction& action, const std::string& why);

    InputScript script_;
    FailureSink onFailure_;
    std::size_t next_ = 0;
    bool quitApplied_ = false;
    int passed_ = 0;
    int failed_ = 0;
    std::vector<std::string> failures_;
};

} // namespace sw::app
