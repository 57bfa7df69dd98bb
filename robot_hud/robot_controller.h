#pragma once
// Drives the clips of a scripted robot (one that walks a staged route rather than fighting): the
// scene's clip moments and triggers switch it between walking, running and idle. The clips
// "walking", "running" and "idle" sit on `childRobot`'s Animation. `isWalkingSound` marks a
// stride in progress: running holds it, idling drops it, and a walk holds it for 1 s.
#include <string>

#include "engine/animation/animation.h"
#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class RobotController : public sw::Component {
public:
    static constexpr float walkingSoundSeconds = 1.0f;

    sw::Handle<sw::GameObject> TransformerRobot;
    sw::Handle<sw::Animation> mAnimation; // taken from childRobot unless the scene names one
    sw::Handle<sw::GameObject> childRobot;
    bool isWalkingSound = false;

    void onCreated() override;

    void Walking();
    void Running();
    void Idle();
    // Plays on until `clip` would have ended, then idles.
    sw::Sequence IdleState(std::string clip);

    SW_COMPONENT(RobotController, SW_FIELD(TransformerRobot), SW_FIELD(mAnimation), SW_FIELD(childRobot),
                 SW_FIELD(isWalkingSound), SW_OP(Walking), SW_OP(Running), SW_OP(Idle))

private:
    sw::Animation* animation();
    void crossFadeTo(const std::string& clip);
};

} // namespace steelwing
