#pragma once
// Swaps the robot for the jet (the flying bike) and back, with a transformation scene of 4 s in
// between. The scene binds ConvertyToJet and ConvertyToRobot. One change runs at a time: asking for
// the other direction during a change replaces it, so the robot and the jet never both come up.
#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class PlayerPositionSwitching : public sw::Component {
public:
    static constexpr float transformSeconds = 4.0f;

    sw::Handle<sw::GameObject> robot, jet, jetcam, robotcam;
    sw::Handle<sw::GameObject> robotToJet, jetToRobot; // the transformation scenes

    void ConvertyToJet();
    void ConvertyToRobot();
    void GetCurrentRobotPosition();
    void GetCurrentJetPosition();

    SW_COMPONENT(PlayerPositionSwitching, SW_FIELD(robot), SW_FIELD(jet), SW_FIELD(jetcam), SW_FIELD(robotcam),
                 SW_FIELD(robotToJet), SW_FIELD(jetToRobot), SW_OP(ConvertyToJet), SW_OP(ConvertyToRobot),
                 SW_OP(GetCurrentRobotPosition), SW_OP(GetCurrentJetPosition))

private:
    sw::Sequence toJet();
    sw::Sequence toRobot();
    void begin(sw::Sequence change);

    sw::SequenceHandle change_;
};

} // namespace steelwing
