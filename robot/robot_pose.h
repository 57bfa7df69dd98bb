#pragma once
// The robot's look in motion: picks the body's clip from what the character controller reports
// on the robot's animator (the "Speed" it moves at, whether it flies, a pick-up under way).
//
// Clips, on `animation` (the body's own clip player, so the robot's clips with moments never
// give way to a walk): `flyClip` while "Fly" holds, `landClip` once when it ends, `pickUpClip`
// while "PickUp" holds, else `runClip` from `runFrom` m/s, `walkClip` from `walkFrom`, `idleClip`
// below. A change cross-fades; the landing plays to its end before the feet take over again.
//
// Only looks: the clips move the body and its parts, which carry no collider and nothing the
// game reads.
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/component.h"

namespace steelwing {

class RobotPose : public sw::Component {
public:
    sw::Handle<sw::Animator> animator;
    sw::Handle<sw::Animation> animation;
    std::string idleClip = "RobotIdle";
    std::string walkClip = "RobotWalk";
    std::string runClip = "RobotRun";
    std::string flyClip = "RobotFly";
    std::string landClip = "RobotLand";
    std::string pickUpClip = "RobotPickUp";
    float walkFrom = 0.2f; // m/s
    float runFrom = 3.0f;  // m/s

    // The clip the robot's state asks for now.
    const std::string& wantedClip() const;

    void onEnabled() override;
    void onLateFrame() override;

    SW_COMPONENT(RobotPose, SW_FIELD(animator), SW_FIELD(animation), SW_FIELD(idleClip), SW_FIELD(walkClip),
                 SW_FIELD(runClip), SW_FIELD(flyClip), SW_FIELD(landClip), SW_FIELD(pickUpClip), SW_FIELD(walkFrom),
                 SW_FIELD(runFrom))

private:
    void followState();
    // The clip for the state, "Fly" already read.
    const std::string& clipFor(const sw::Animator& state, bool flying) const;

    bool wasFlying_ = false;
    bool landing_ = false;
    // The controller's reports, read every late frame, with where the animator keeps them.
    mutable sw::Animator::BoolParameter fly_{"Fly"};
    mutable sw::Animator::BoolParameter pickUp_{"PickUp"};
    mutable sw::Animator::FloatParameter speed_{"Speed"};
};

} // namespace steelwing
