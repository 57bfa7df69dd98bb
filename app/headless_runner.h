#pragma once
// Headless runs: no window, frame after frame at a fixed real frame duration, as fast as the
// machine allows. Real time is the frames run times that duration, never the wall clock, so a
// run gives the same result on any machine.
#include <cstdint>
#include <string>

#include "app/command_line.h"
#include "engine/runtime.h"

namespace sw::app {

class ScriptRunner;
struct InputScript;

enum ExitStatus : int {
    exitOk = 0,         // the run ended normally and every script line held
    exitLineFailed = 1, // a script line failed
    exitBadInput = 2,   // bad command line, script that cannot be parsed, scene that cannot be loaded
};

// Runs frames of `runtime` until the script has applied its last line (a `quit` gets the frame
// it needs to take effect), the game quits by itself, or - without a script - `seconds` of real
// time have passed. Before each frame, applies the script lines due by that frame's start.
// Ends with the quit notifications (Runtime::shutdown). Returns the number of frames run.
uint64_t runFrames(Runtime& runtime, ScriptRunner* script, double seconds);

// The steps every run shares, windowed or headless. Each prints its problem and returns false.
void printProblem(const std::string& message);
bool levelOptionUsable(const CommandLine& options);
bool readRunScript(const CommandLine& options, InputScript& script);
// The log echoed, the --level option checked, the script read.
bool prepareRun(const CommandLine& options, InputScript& script);
RuntimeOptions runtimeOptions(const CommandLine& options, bool headless);
// Reads the build list and loads the start scene (after the --level choice).
bool startFirstScene(const CommandLine& options, Runtime& runtime);
// Prints the script's summary; the exit status from its tally.
int finishRun(const CommandLine& options, const ScriptRunner& runner);

// A whole run as the command line asks: reads the script, the build and the start scene, runs
// the frames, prints the script's summary and returns the exit status.
int runHeadless(const CommandLine& options);

} // namespace sw::app
