/*
 * Switches one Animation between clips by cross-fade and updates isWalkingSound alongside. The
 * state methods go through crossFadeTo, which only logs when the Animation or the clip is missing,
 * so the flag changes even if nothing plays.
 */
#include "robot_hud/robot_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RobotController)

void RobotController::onCreated() { animation(); }

sw::Animation* RobotController::animation() {
    // Looked up again at each call until found, so a childRobot that gains its Animation after
    // creation still works.
    if (!mAnimation)
        if (const sw::GameObject* child = childRobot.get()) mAnimation = child->getComponent<sw::Animation>();
    return mAnimation.get();
}

void RobotController::crossFadeTo(const std::string& clip) {
    sw::Animation* anim = animation();
    if (!anim) {
        sw::Log::info(describe() + ": no Animation on childRobot; '" + clip + "' is not played");
        return;
    }
    if (!anim->crossFade(clip)) sw::Log::info(describe() + ": childRobot has no clip '" + clip + "'");
}

void RobotController::Walking() {
    crossFadeTo("walking");
    if (isWalkingSound) return;
    isWalkingSound = true;
    callAfter(walkingSoundSeconds, [this] { isWalkingSound = false; });
}

void RobotController::Running() {
    isWalkingSound = true;
    crossFadeTo("running");
}

void RobotController::Idle() {
    isWalkingSound = false;
    crossFadeTo("idle");
}

sw::Sequence RobotController::IdleState(std::string clip) {
    const sw::Animation* anim = animation();
    // Without an Animation the wait is zero and Idle follows without a clip's delay.
    co_await sw::wait(anim ? anim->clipLength(clip) : 0.0f);
    Idle();
}

} // namespace steelwing
