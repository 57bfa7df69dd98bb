/*
 * Each change places the incoming body where the outgoing one stands, hides the outgoing body and
 * its camera, shows the transformation scene, and brings up the incoming pair after the wait. Both
 * directions go through begin(), which keeps one running sequence in change_.
 */
#include "robot_hud/player_position_switching.h"

#include "engine/game_object.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PlayerPositionSwitching)

namespace {

using sw::setActive;

// Moves `what` to where `to` is, keeping its own rotation.
void moveTo(const sw::Handle<sw::GameObject>& what, const sw::Handle<sw::GameObject>& to) {
    sw::GameObject* mover = what.get();
    const sw::GameObject* target = to.get();
    if (mover && target) mover->transform().setPosition(target->transform().position());
}

} // namespace

void PlayerPositionSwitching::GetCurrentRobotPosition() { moveTo(jet, robot); }
void PlayerPositionSwitching::GetCurrentJetPosition() { moveTo(robot, jet); }

void PlayerPositionSwitching::ConvertyToJet() { begin(toJet()); }
void PlayerPositionSwitching::ConvertyToRobot() { begin(toRobot()); }

void PlayerPositionSwitching::begin(sw::Sequence change) {
    // Without this stop the replaced change would finish its wait and still bring up its own body
    // and camera beside the new ones.
    stopSequence(change_);
    change_ = startSequence(std::move(change));
}

sw::Sequence PlayerPositionSwitching::toJet() {
    // The jet is placed at the start, so it comes up 4 s later where the robot stood when the
    // change began.
    GetCurrentRobotPosition();
    setActive(robot, false);
    setActive(robotcam, false);
    setActive(robotToJet, true);
    co_await sw::wait(transformSeconds);
    setActive(jet, true);
    setActive(jetcam, true);
}

sw::Sequence PlayerPositionSwitching::toRobot() {
    GetCurrentJetPosition();
    setActive(jet, false);
    setActive(jetcam, false);
    setActive(jetToRobot, true);
    co_await sw::wait(transformSeconds);
    setActive(robot, true);
    setActive(robotcam, true);
}

} // namespace steelwing
