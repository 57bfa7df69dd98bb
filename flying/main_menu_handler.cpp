/*
 * Runs the flying menu: creation writes the bike flag and claims the shared instance, the start
 * fills in the distance text, and button presses then switch screens, set the volume or pass an
 * address to one common opener. Starting a run is the only delayed action, a sequence that shows
 * the loading screen first and asks for the scene afterwards.
 */
#include "flying/main_menu_handler.h"

#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "flying/flying_menu_text.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MainMenu_Handler)

namespace {

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

using sw::setActive;

} // namespace

// --- Life ------------------------------------------------------------------------------------

void MainMenu_Handler::onCreated() {
    sw::Log::info("flying menu: vehicle " + std::to_string(GameConstants::vehicle_no));
    saves().setInt(GameConstants::bikeSelected, 1);
    // A second menu leaves the claim of the first alone while that one is alive.
    if (!instance) instance = this;
}

void MainMenu_Handler::onStarted() {
    if (sw::Text* t = distanceText.get())
        t->text = flying_menu_text::fixedTwo(saves().getFloat(GameConstants::distancePref, 0.0f));
}

void MainMenu_Handler::onFrame() {
    // This only shows the dialog, so letting the key go does not close it.
    if (sw::Input::backKeyDown()) setActive(ExitDialog, true);
}

// --- Screens and the run ---------------------------------------------------------------------

void MainMenu_Handler::garageButtonClicked() {
    setActive(vehicleSelectionScreen, true);
    setActive(mainMenuScreen, false);
    setActive(garage, true);
}

void MainMenu_Handler::playButtonClicked() { startSequence(loadGameplay()); }

sw::Sequence MainMenu_Handler::loadGameplay() {
    setActive(LoadingScreen, true);
    // The wait gives control back to the engine for 1.5 s, so the loading screen switched on above
    // gets frames to be drawn in before the load.
    co_await sw::wait(loadingSeconds);
    sw::Runtime::current().scenes().loadScene(gameplayScene);
}

// --- Sound, pages, quitting ------------------------------------------------------------------

void MainMenu_Handler::soundOnButtonClicked() { sw::Audio::setVolume(1.0f); }
void MainMenu_Handler::soundOffButtonClicked() { sw::Audio::setVolume(0.0f); }

void MainMenu_Handler::QuitGame() { sw::Application::quit(); }

void MainMenu_Handler::rateUsButtonClicked() { openPage(storePageUrl, "store page"); }
void MainMenu_Handler::privacyPolicyClicked() { openPage(privacyPolicyUrl, "privacy policy"); }
void MainMenu_Handler::moreAppsButtonClicked() { openPage(publisherPageUrl, "publisher page"); }
void MainMenu_Handler::CallUrlJump() { openPage(otherProductUrl, "other product page"); }

void MainMenu_Handler::openPage(const std::string& address, const char* page) const {
    // Tested here once for the four page buttons; the log line names the component and the page
    // that lacks an address.
    if (address.empty()) {
        sw::Log::error(describe() + ": no address for the " + page + "; nothing opened");
        return;
    }
    sw::Application::openURL(address);
}

} // namespace steelwing
