#pragma once
// Runs the game in a desktop window: the same frames as a headless run (the fixed frame duration,
// whole frames only, paced to the wall clock), drawn once per displayed frame, with the player's
// mouse, keyboard and gamepad as input. A script given with a window plays in it.
// Built into the front end module (app/front_end_module.h): the executable reaches these through
// the module's entry table, never by name.
#include <string>

#include "app/command_line.h"
#include "app/script_runner.h"

namespace sw::app {

// Why this machine cannot show a window, or empty when it can.
std::string whyNoWindow();
// A whole windowed run as the command line asks; the exit status as a headless run gives it.
int runWindowed(const CommandLine& options);
// Draws a headless run's `screenshot` lines offscreen (GL is opened at the first one), written at
// the size --shot-size asks for.
ScreenshotTaker offscreenScreenshots(const CommandLine& options);

} // namespace sw::app
