#include "app/demo/demo_player.h"

#include <cstdio>

#include "engine/input.h"
#include "engine/physics/rigidbody.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoPlayer)

void DemoPlayer::setBoost(bool on) {
    boosting_ = on;
    showSpeed();
}

void DemoPlayer::onStarted() { showSpeed(); }

void DemoPlayer::onPhysicsStep() {
    // Only x is steered; the body keeps whatever else the world gives it.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->velocity.x = Input::getAxis("Horizontal") * currentSpeed();
}

void DemoPlayer::showSpeed() {
    Text* t = speedText.get();
    if (!t) return;
    char text[32];
    std::snprintf(text, sizeof text, "Speed %g", static_cast<double>(currentSpeed()));
    t->text = text;
}

} // namespace sw::demo
