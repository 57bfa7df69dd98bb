/*
 * Drives the bar from a sequence started once in onStarted, while the enable and disable hooks
 * only reset the fill.
 */
#include "menus/loading_filler_handler.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LoadingFillerHandler)

void LoadingFillerHandler::onEnabled() { empty(); }
void LoadingFillerHandler::onDisabled() { empty(); }

void LoadingFillerHandler::empty() {
    // Looks the image up itself instead of relying on fillerImage, which onStarted assigns.
    if (auto* bar = getComponent<sw::Image>()) bar->setFillAmount(0.0f);
}

void LoadingFillerHandler::onStarted() {
    fillerImage = getComponent<sw::Image>();
    if (!fillerImage.get()) {
        sw::Log::error(describe() + ": no Image on its object; there is no bar to fill");
        return;
    }
    startSequence(fill());
}

sw::Sequence LoadingFillerHandler::fill() {
    while (true) {
        co_await sw::wait(stepTime);
        // Fetched again after each wait, since the image may have gone in the meantime; that ends
        // the sequence.
        sw::Image* bar = fillerImage.get();
        if (!bar) co_return;
        bar->setFillAmount(bar->fillAmount() + stepFill);
        if (bar->fillAmount() >= 1.0f) co_return;
    }
}

} // namespace steelwing
