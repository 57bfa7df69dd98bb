/*
 * Drives the tutorial as a chain of short sequences: buttons and walk points call the public
 * methods, which change the scene at once and start a sequence for whatever must wait. Both fades
 * share one coroutine, whose argument picks the lesson that follows. The fade's level lives in
 * temp and in the image's colour, while isFlying tells the two presses of the same fly button
 * apart.
 */
#include "robot_hud/tutorial_handler.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "kits/joystick/joystick.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TutorialHandler)

namespace {

// These values index tutorialTexts, so the order of the texts set in the scene has to match them.
enum Lesson : std::size_t {
    walkText = 0,
    touchPadText = 1,
    flyButtonText = 2,
    takeOffText = 3,
    steerText = 4,
    secondPointText = 5,
    landText = 6,
};

} // namespace

void TutorialHandler::onStarted() {
    scene_steps::withSound([](SoundManager& sound) { sound.SetGp(true); });
    startSequence(fade(AfterFade::walkingLesson));
}

// The walking text is set even when check is false, so a caller that wants another text must call
// showText afterwards, as FinalPointReached does.
void TutorialHandler::JoyStickTutorial(bool check) {
    scene_steps::setActive(tutorialHeading, check);
    scene_steps::setActive(joyStickButton, check);
    showText(walkText);
}

void TutorialHandler::ResetPosition() {
    sw::Transform* player = myPlayer.get();
    const sw::Transform* start = StartPosition.get();
    if (!player || !start) return;
    player->setPosition(start->position());
    player->setRotation(start->rotation());
}

void TutorialHandler::JoyStickTutorialEnd() {
    scene_steps::hide(playerPoint);
    JoyStickTutorial(false);
    releaseJoystick();
    DisableJoyStick.raise();
    startSequence(fade(AfterFade::touchPadLesson));
}

void TutorialHandler::FinalPointReached() {
    scene_steps::hide(mapData);
    scene_steps::hide(secondPosition);
    JoyStickTutorial(false);
    releaseJoystick();
    DisableJoyStick.raise();
    scene_steps::show(tutorialHeading);
    showText(landText);
    scene_steps::show(FlyButton);
}

// The button goes at once, so one press cannot start a lesson twice; FinalPointReached brings it
// back for the second press.
void TutorialHandler::FlyButtonClicked() {
    scene_steps::hide(FlyButton);
    if (!isFlying) {
        isFlying = true;
        showText(takeOffText);
        if (!touchDetails.empty()) scene_steps::show(touchDetails.front());
        scene_steps::show(pointerToFly);
        startSequence(flyLesson());
    } else {
        scene_steps::hide(tutorialHeading);
        startSequence(endTutorial());
    }
}

sw::Sequence TutorialHandler::fade(AfterFade next) {
    temp.a = 0.0f;
    if (sw::Image* image = blackImage.get()) {
        image->gameObject().setActive(true);
        image->color = temp;
    }
    co_await sw::wait(fadeHold);

    // With fadeAmount 0.25 the alpha goes 0, 0.25, 0.5, 0.75, 1 and stops above 0.9; the way back
    // takes four steps too, ending at 0.
    while (temp.a <= fadedIn) {
        stepFade(fadeStep());
        co_await sw::wait(fadeDelay);
    }
    co_await sw::wait(fadeHold);

    // The robot is moved between the two loops, while the image is at its most opaque, so the jump
    // is covered.
    ResetPosition();
    co_await sw::wait(fadeHold);

    while (temp.a >= fadedOut) {
        stepFade(-fadeStep());
        co_await sw::wait(fadeDelay);
    }
    if (sw::Image* image = blackImage.get()) image->gameObject().setActive(false);

    if (next == AfterFade::walkingLesson)
        JoyStickTutorial(true);
    else
        startSequence(touchPadLesson());
}

sw::Sequence TutorialHandler::touchPadLesson() {
    scene_steps::show(tutorialHeading);
    showText(touchPadText);
    scene_steps::setAllActive(touchDetails, true);
    co_await sw::wait(lessonSeconds);
    scene_steps::setAllActive(touchDetails, false);
    showText(flyButtonText);
    scene_steps::show(FlyButton);
}

sw::Sequence TutorialHandler::flyLesson() {
    co_await sw::wait(lessonSeconds);
    showText(steerText);
    scene_steps::hide(pointerToFly);
    scene_steps::show(joyStickButton);
    co_await sw::wait(lessonSeconds);
    showText(secondPointText);
    scene_steps::show(mapData);
    scene_steps::show(secondPosition);
}

sw::Sequence TutorialHandler::endTutorial() {
    co_await sw::wait(endDelay);
    LevelCompleteHandler.raise();
    co_await sw::wait(switchOffDelay);
    gameObject().setActive(false);
}

void TutorialHandler::stepFade(float delta) {
    sw::Image* image = blackImage.get();
    // The image's own colour is the starting point when there is one. Without an image temp still
    // moves, which lets the loops in fade end.
    if (image) temp = image->color;
    temp.a += delta;
    if (image) image->color = temp;
}

float TutorialHandler::fadeStep() const {
    if (fadeAmount > 0.0f) return fadeAmount;
    // A fade that never moves would hold the tutorial for good: take it in one step.
    sw::Log::info(describe() + ": fadeAmount " + std::to_string(fadeAmount) + " is not positive; fading in one step");
    // One step of 1 passes both limits: 0 to 1 is above fadedIn, and 1 to 0 is below fadedOut.
    return 1.0f;
}

void TutorialHandler::showText(std::size_t index) {
    sw::Text* field = tutorialTextField.get();
    // An index past the end of a short text list leaves the previous text standing.
    if (!field || index >= tutorialTexts.size()) return;
    field->text = tutorialTexts[index];
}

void TutorialHandler::releaseJoystick() {
    if (sw::GameObject* stick = joyStickButton.get())
        if (auto* joystick = stick->getComponent<kits::Joystick>()) joystick->release();
}

} // namespace steelwing
