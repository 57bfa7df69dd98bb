/*
 * Closes the prompt from each of its three buttons, two of which first store 1 under rateUsKey,
 * the value MainMenuHandler tests before showing the prompt.
 */
#include "menus/rate_us_handler.h"

#include "menus/menu_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RateUsHandler)

void RateUsHandler::recordAnswer() { menu_steps::saves().setInt(menu_steps::rateUsKey, 1); }

void RateUsHandler::close() { gameObject().setActive(false); }

void RateUsHandler::RateUsClicked() {
    menu_steps::playClick();
    recordAnswer();
    close();
}

void RateUsHandler::NotNowClicked() {
    menu_steps::playClick();
    close();
}

void RateUsHandler::NeverClicked() {
    recordAnswer();
    menu_steps::playClick();
    close();
}

} // namespace steelwing
