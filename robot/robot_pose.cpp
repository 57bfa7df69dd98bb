#include "robot/robot_pose.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RobotPose)

const std::string& RobotPose::wantedClip() const {
    const sw::Animator* state = animator.get();
    return state ? clipFor(*state, state->getBool(fly_)) : idleClip;
}

const std::string& RobotPose::clipFor(const sw::Animator& state, bool flying) const {
    if (flying) return flyClip;
    if (landing_) return landClip;
    if (state.getBool(pickUp_)) return pickUpClip;
    const float speed = state.getFloat(speed_);
    if (speed >= runFrom) return runClip;
    if (speed >= walkFrom) return walkClip;
    return idleClip;
}

void RobotPose::onEnabled() {
    // A robot switched on again (after the bike, a cut scene) starts from its feet.
    landing_ = false;
    wasFlying_ = false;
    if (sw::Animation* clips = animation.get()) clips->play(wantedClip());
}

void RobotPose::onLateFrame() {
    followState();
}

void RobotPose::followState() {
    sw::Animation* clips = animation.get();
    const sw::Animator* state = animator.get();
    if (!clips || !state) return;
    const bool flying = state->getBool(fly_);
    if (wasFlying_ && !flying) landing_ = true;
    wasFlying_ = flying;
    // The landing is over once it has played (or at once, for a robot without a landing clip).
    if (landing_ && (!clips->findClip(landClip) || (clips->currentClip() == landClip && !clips->isPlaying(landClip))))
        landing_ = false;
    // Every late frame: compared in place, not copied.
    const std::string& wanted = clipFor(*state, flying);
    if (!clips->isPlaying(wanted)) clips->crossFade(wanted);
}

} // namespace steelwing
