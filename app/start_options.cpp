/*
 * Keeps the process-wide level starter; a later registration replaces an earlier one.
 */
#include "app/start_options.h"

namespace sw::app {
namespace {

// Built on first use, so registration during static initialisation already finds it.
StartOptions::LevelStarter& levelStarterSlot() {
    static StartOptions::LevelStarter starter;
    return starter;
}

} // namespace

void StartOptions::setLevelStarter(LevelStarter starter) { levelStarterSlot() = std::move(starter); }
const StartOptions::LevelStarter& StartOptions::levelStarter() { return levelStarterSlot(); }

} // namespace sw::app
