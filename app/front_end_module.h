#pragma once
// The seam between the executable and the front end module (steelwing_frontend.so). The window
// runner and the offscreen screenshots, with SDL, GL, FreeType and the rest of the front end's
// libraries behind them, live in a shared module that the executable opens only when a run asks
// for a window or a picture (app/front_end_loader.h); a headless run without pictures maps none
// of those libraries.
//
// The module holds the front end's code and the window runner alone. The engine, the game and
// the rest of app/ are the executable's, exported to the module, so there is one copy of every
// registry and singleton.
#include <string>

#include "app/command_line.h"
#include "app/script_runner.h"

namespace sw::app {

// Raised whenever FrontEndEntries or what it passes changes shape, so that a module left over
// from another build is refused instead of called.
constexpr int frontEndInterfaceVersion = 1;

// What the module offers, in the order a run needs it.
struct FrontEndEntries {
    int interfaceVersion;
    // Why this machine cannot show a window, or empty when it can.
    std::string (*whyNoWindow)();
    // A whole windowed run; the exit status as a headless run gives it.
    int (*runWindowed)(const CommandLine& options);
    // Draws a headless run's `screenshot` lines offscreen (GL is opened at the first one).
    ScreenshotTaker (*offscreenScreenshots)(const CommandLine& options);
};

// The name the module's entry point is looked up by.
inline constexpr const char* frontEndEntryPoint = "steelwing_frontend_entries";

} // namespace sw::app

// The module's one entry point: its table, never null.
extern "C" const sw::app::FrontEndEntries* steelwing_frontend_entries();
