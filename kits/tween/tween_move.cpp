/*
 * Moves an object to a point in game time, reusing the object's one tween component for each new
 * move. moveTo() resets the state; onFrame() advances it until the fraction reaches 1.
 */
#include "kits/tween/tween_move.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(TweenMove)

TweenMove* TweenMove::moveTo(sw::GameObject& object, sw::Vec3 to, float seconds, std::function<void()> onComplete) {
    TweenMove* tween = object.getComponent<TweenMove>();
    if (!tween) tween = object.addComponent<TweenMove>();
    tween->from = object.transform().position();
    tween->to = to;
    tween->duration = seconds;
    tween->elapsed = 0.0f;
    tween->running = true;
    tween->onComplete_ = std::move(onComplete);
    return tween;
}

void TweenMove::onFrame() {
    if (!running) return;
    elapsed += sw::Time::deltaTime();
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    transform().setPosition(sw::lerp(from, to, t));
    if (t < 1.0f) return;
    // Cleared before the completion runs: a moveTo() in there sets it again, and clearing it
    // afterwards would stop that new tween.
    running = false;
    // Taken out first: the completion may start another tween on this object.
    std::function<void()> done = std::exchange(onComplete_, {});
    if (done) done();
}

} // namespace kits
