/*
 * Switches game time off and on with the back key.
 */
#include "app/demo/demo_pause.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoPause)

void DemoPause::onFrame() {
    if (!Input::backKeyDown()) return;
    paused_ = !paused_;
    // Resuming sets the scale to 1, whatever it was before the pause.
    Time::setTimeScale(paused_ ? 0.0f : 1.0f);
    if (GameObject* b = banner.get()) b->setActive(paused_);
    Log::info(paused_ ? "demo: paused" : "demo: resumed");
}

} // namespace sw::demo
