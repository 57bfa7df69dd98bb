#pragma once
// Opens the front end module (app/front_end_module.h) when a run first needs it: a window, or the
// first `screenshot` line of a headless run. Where it looks is fixed by the executable's own path
// (/proc/self/exe), never the working folder or the environment: next to the executable (the
// build tree), else in the install's lib/steelwing beside its bin/.
#include <string>

#include "app/command_line.h"
#include "app/front_end_module.h"

namespace sw::app {

// The module's entry points, or nullptr with `error` naming the path tried and why it did not
// load. The module is opened at most once a run and never closed; later calls give the same
// answer.
const FrontEndEntries* loadFrontEnd(std::string& error);

// Lets a headless run's `screenshot` lines draw offscreen. The module is opened at the first one;
// when it cannot be, that line and every later one fails with the reason.
void offerOffscreenScreenshots(const CommandLine& options);

} // namespace sw::app
