/*
 * Switches between a robot and a bike by toggling objects around a timed sequence. Each change
 * hides the old body and shows the transformation model at once; its sequence then puts the new
 * body at the transform kept in RobotPos or BikePos, waits, shows that body and finally offers the
 * button for the way back. Objects are looked up again at each use, and a missing one is skipped.
 */
#include "robot_hud/game_manager_bike.h"

#include "engine/game_object.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GameManagerBike)

namespace {

using sw::setActive;

// Puts `what` at the world position and Euler angles of `at`.
void placeAt(sw::GameObject* what, const sw::Transform* at) {
    if (!what || !at) return;
    what->transform().setPosition(at->position());
    what->transform().setEulerAngles(at->eulerAngles());
}

// Gives null for a null parent and for an index past the last child, so calls can be nested to
// walk down a path.
sw::GameObject* childAt(sw::GameObject* o, std::size_t index) {
    return o && index < o->childCount() ? o->child(index) : nullptr;
}

} // namespace

void GameManagerBike::onStarted() { takeAnimation(); }

void GameManagerBike::takeAnimation() {
    if (sw::GameObject* model = TransformerRobo.get()) Anim = model->getComponent<sw::Animation>();
}

sw::GameObject* GameManagerBike::bike() const { return vehicle.empty() ? nullptr : vehicle.front().get(); }
sw::GameObject* GameManagerBike::robotBody() const { return childAt(Robot.get(), 0); }
sw::GameObject* GameManagerBike::robotCamDetail() const {
    return childAt(childAt(childAt(RobotCam.get(), 1), 0), 0);
}

sw::Animation* GameManagerBike::transformation() {
    // Before the first start (a change asked for in the first frame) the model's own clip player serves.
    if (!Anim.get()) takeAnimation();
    return Anim.get();
}

void GameManagerBike::playTransformation(const char* clip) {
    if (sw::Animation* anim = transformation()) {
        anim->setSpeed(clip, clipSpeed);
        anim->play(clip);
    }
}

void GameManagerBike::setButtons(bool active) {
    for (const auto& button : GpButtons) setActive(button, active);
}

void GameManagerBike::StuntsHide() { setActive(stunts, false); }

void GameManagerBike::RobotToBikeFun() {
    setActive(robotBody(), false);
    setActive(TransformerRobo, true);
    playTransformation("RobotToBike");
    // The bike takes its place from the transformation model, not from Robot; without a model
    // RobotPos keeps its former value.
    if (sw::GameObject* model = TransformerRobo.get()) RobotPos = &model->transform();
    startSequence(becomeBike());
}

sw::Sequence GameManagerBike::becomeBike() {
    // Placed before the wait, so the bike is already in position when it is shown 2 s later.
    placeAt(bike(), RobotPos.get());
    setActive(BikeButton, false);
    setActive(robotCamDetail(), false);
    co_await sw::wait(bikeControlsDelay);

    setActive(RobotCam, false);
    setActive(TransformerRobo, false);
    for (const auto& shown : {BikeCanvas, PauseButton, TimeBar}) setActive(shown, true);
    setActive(bike(), true);
    setActive(bikeViewRig, true);
    if (kits::BikeCamera* camera = bikeCam.get()) {
        // The target is set before following starts; without a bike the camera keeps the target it
        // had.
        if (sw::GameObject* b = bike()) camera->target = &b->transform();
        camera->startFollowing();
    }
    co_await sw::wait(buttonDelay);

    setActive(RobotButton, true);
}

void GameManagerBike::BikeToRobotFun() {
    if (sw::GameObject* b = bike()) BikePos = &b->transform();
    setActive(robotBody(), false);
    setActive(bike(), false);
    setActive(bikeViewRig, false);
    setActive(TransformerRobo, true);
    setActive(RobotCam, true);
    // becomeRobot does not show these buttons again; that takes a call to ButtonActive.
    ButtonDeactive();
    setActive(HintText, false);
    startSequence(becomeRobot());
}

sw::Sequence GameManagerBike::becomeRobot() {
    placeAt(Robot.get(), BikePos.get());
    setActive(RobotButton, false);
    playTransformation("BikeToRobot");
    setActive(BikeCanvas, false);
    // The return is timed by the model's default clip, at its own length.
    const sw::Animation* anim = transformation();
    // Without a model or default clip the wait is 0 s. The length is not divided by clipSpeed: a
    // default clip of 3 s gives a wait of 3 s, though at 1.5 times speed it would play in 2 s.
    const float clipSeconds = anim && anim->defaultClip ? anim->defaultClip->length : 0.0f;
    co_await sw::wait(clipSeconds);

    setActive(TransformerRobo, false);
    setActive(robotBody(), true);
    setActive(robotCamDetail(), true);
    co_await sw::wait(buttonDelay);

    for (const auto& shown : {BikeButton, PauseButton, TimeBar}) setActive(shown, true);
}

} // namespace steelwing
