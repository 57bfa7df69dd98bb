#pragma once
// The stand-alone robot-bike switch of the levels that use it: the walking robot turns into the
// ground bike (and back) through a transformation model that plays its clip in between. The scene
// binds RobotToBikeFun to the bike button and BikeToRobotFun to the robot button; the button of the
// other direction comes back only once the change is over, so a change cannot be interrupted.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/component.h"
#include "engine/sequence.h"
#include "kits/bike/bike_camera.h"

namespace steelwing {

class GameManagerBike : public sw::Component {
public:
    static constexpr float clipSpeed = 1.5f;
    static constexpr float bikeControlsDelay = 2.0f; // robot to bike: the bike takes over
    static constexpr float buttonDelay = 1.0f;       // then the way back is offered

    std::vector<sw::Handle<sw::GameObject>> vehicle; // element 0 is the bike
    std::vector<sw::Handle<sw::GameObject>> GpButtons;
    sw::Handle<sw::GameObject> Robot;    // child 0 is the robot's visible body
    sw::Handle<sw::GameObject> RobotCam; // the object at child path 1/0/0 hides while on the bike
    sw::Handle<sw::Animation> Anim;      // of TransformerRobo, taken at start
    sw::Handle<sw::GameObject> TransformerRobo;
    sw::Handle<sw::GameObject> BikeButton, RobotButton, PauseButton, TimeBar;
    sw::Handle<sw::GameObject> BikeCanvas;
    sw::Handle<sw::GameObject> bikeViewRig;
    sw::Handle<kits::BikeCamera> bikeCam;
    sw::Handle<sw::Transform> RobotPos, BikePos;
    sw::Handle<sw::GameObject> HintText;
    sw::Handle<sw::GameObject> stunts;

    void onStarted() override;

    void RobotToBikeFun();
    void BikeToRobotFun();
    void ButtonActive() { setButtons(true); }
    void ButtonDeactive() { setButtons(false); }
    void StuntsHide();

    SW_COMPONENT(GameManagerBike, SW_FIELD(vehicle), SW_FIELD(GpButtons), SW_FIELD(Robot), SW_FIELD(RobotCam),
                 SW_FIELD(Anim), SW_FIELD(TransformerRobo), SW_FIELD(BikeButton), SW_FIELD(RobotButton),
                 SW_FIELD(PauseButton), SW_FIELD(TimeBar), SW_FIELD(BikeCanvas), SW_FIELD(bikeViewRig),
                 SW_FIELD(bikeCam), SW_FIELD(RobotPos), SW_FIELD(BikePos), SW_FIELD(HintText), SW_FIELD(stunts),
                 SW_OP(RobotToBikeFun), SW_OP(BikeToRobotFun), SW_OP(ButtonActive), SW_OP(ButtonDeactive),
                 SW_OP(StuntsHide))

private:
    sw::Sequence becomeBike();
    sw::Sequence becomeRobot();
    sw::GameObject* bike() const;
    sw::GameObject* robotBody() const;
    sw::GameObject* robotCamDetail() const; // child path 1/0/0 of RobotCam
    void takeAnimation();
    sw::Animation* transformation();
    void playTransformation(const char* clip);
    void setButtons(bool active);
};

} // namespace steelwing
