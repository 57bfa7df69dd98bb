/*
 * Answers the about dialog's buttons, each with a click sound. The link handlers share openPage(),
 * which opens the configured address or logs the name of the empty field.
 */
#include "menus/about_us_handler.h"

#include "engine/application.h"
#include "engine/log.h"
#include "menus/menu_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(AboutUsHandler)

void AboutUsHandler::openPage(const std::string& address, const char* field) const {
    // Played before the address check, so a link that opens nothing still clicks.
    menu_steps::playClick();
    if (address.empty()) {
        sw::Log::error(describe() + ": no address in ." + field + ", nothing opened");
        return;
    }
    // Reached only with a non-empty address; its form is not checked here.
    sw::Application::openURL(address);
}

void AboutUsHandler::Fb() { openPage(facebookPage, "facebookPage"); }
void AboutUsHandler::Yt() { openPage(youTubePage, "youTubePage"); }
void AboutUsHandler::Gplus() { openPage(googlePlusPage, "googlePlusPage"); }
void AboutUsHandler::Tw() { openPage(twitterPage, "twitterPage"); }
void AboutUsHandler::PrivacyPolicy() { openPage(privacyPolicyPage, "privacyPolicyPage"); }

void AboutUsHandler::MoreAppsButton() { menu_steps::playClick(); }

void AboutUsHandler::BackButtonClicked() {
    menu_steps::playClick();
    menu_steps::reloadRobotScene();
}

} // namespace steelwing
