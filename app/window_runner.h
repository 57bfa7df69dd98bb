#pragma once
// Runs the game in a desktop window: the same frames as a headless run (the fixed frame duration,
// whole frames only, paced to the wall clock), drawn once per displayed frame, with the player's
// mouse, keyboard and gamepad as input. A script given with a window plays in it.
#include <string>

#include "app/command_line.h"

namespace sw::app {

// Why this machine cannot show a window, or empty when it can.
std::string whyNoWindow();
// A whole windowed run as the command line asks; the exit status as a headless run gives it.
int runWindowed(const CommandLine& options);
// Lets a headless run's `screenshot` lines draw offscreen (GL is opened at the first one), written
// at the size --shot-size asks for.
void offerOffscreenScreenshots(const CommandLine& options);

} // namespace sw::app
