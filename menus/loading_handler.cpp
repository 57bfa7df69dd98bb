#include "menus/loading_handler.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/image.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LoadingHandler)

void LoadingHandler::onStarted() {
    // A step that removes nothing would keep the layer up for good: say so, but leave it as set.
    const sw::Image* layer = LoadingLayer.get();
    if (alphaDecreaseAmount <= 0.0f && layer && layer->color.a > 0.0f)
        sw::Log::error(describe() + ": alphaDecreaseAmount " + std::to_string(alphaDecreaseAmount) +
                       " is not positive; the loading layer never fades");
    startSequence(fadeOut());
}

sw::Sequence LoadingHandler::fadeOut() {
    while (true) {
        sw::Image* layer = LoadingLayer.get();
        if (!layer || layer->color.a <= 0.0f) co_return;
        layer->color.a -= alphaDecreaseAmount;
        co_await sw::wait(stepTime);
    }
}

} // namespace steelwing
