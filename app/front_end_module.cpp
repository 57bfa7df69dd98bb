// The front end module's entry point: the window runner's functions, handed to the executable.
#include "app/front_end_module.h"

#include "app/window_runner.h"

extern "C" const sw::app::FrontEndEntries* steelwing_frontend_entries() {
    static const sw::app::FrontEndEntries entries{
        sw::app::frontEndInterfaceVersion,
        &sw::app::whyNoWindow,
        &sw::app::runWindowed,
        &sw::app::offscreenScreenshots,
    };
    return &entries;
}
