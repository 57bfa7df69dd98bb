#include "robot_hud/trios_level_handler.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "kits/path_follower/path_follower.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TriosLevelHandler)

namespace {

constexpr std::size_t runningCriminals = 2;

void playClip(sw::GameObject* object, const char* clip) {
    if (!object) return;
    if (auto* animation = object->getComponent<sw::Animation>()) animation->play(clip);
}

} // namespace

void TriosLevelHandler::onEnabled() { startSequence(attack()); }

sw::Sequence TriosLevelHandler::attack() {
    using namespace scene_steps;
    hide(realCriminals);
    show(dummyCriminals);
    show(cutSceneCam);
    // The first wait is counted back from delayTime, so the shot comes shotBeforeEnd earlier than
    // that.
    co_await sw::wait(delayTime - shotBeforeEnd);

    if (sw::GameObject* civilians = dummyCivilians.get()) playClip(civilians->child(0), "GotShot");
    co_await sw::wait(runAfterShot);

    if (sw::GameObject* criminals = dummyCriminals.get()) {
        for (std::size_t i = 0; i < runningCriminals; ++i) {
            sw::GameObject* criminal = criminals->child(i);
            // Children are taken in order from index 0, so a missing first one means there is no
            // second to look for.
            if (!criminal) break;
            if (auto* path = criminal->getComponent<kits::PathFollower>()) path->startFollowing();
            playClip(criminal, "run");
        }
    }
    co_await sw::wait(endAfterRun);

    hide(cutSceneCam);
    hide(dummyCriminals);
    hide(dummyCivilians);
    show(pickingPosition1);
    show(realCivilian);
    ShowLevelObjective.raise();
}

void TriosLevelHandler::ShowCriminals() {
    startSequence(fade());
    scene_steps::show(realCivilian2);
    scene_steps::show(realCriminals);
}

void TriosLevelHandler::ShowPickingPosition() { scene_steps::show(pickingPosition2); }

sw::Sequence TriosLevelHandler::fade() {
    if (sw::Image* image = blackImage.get()) image->gameObject().setActive(true);
    setFadeAlpha(0.0f);
    co_await sw::wait(fadeHold);

    // The test comes before the step, so the last step carries the alpha past fadedIn, by no more
    // than one step.
    while (temp.a <= fadedIn) {
        setFadeAlpha(temp.a + fadeStep());
        co_await sw::wait(fadeDelay);
    }
    OnExitPickingPosition.raise();
    // Nothing to announce without a second pick-up point: the robot would be put nowhere.
    if (sw::GameObject* second = pickingPosition2.get()) SetPickUpPosition.raise(&second->transform());
    co_await sw::wait(blackHold);

    while (temp.a >= fadedOut) {
        setFadeAlpha(temp.a - fadeStep());
        co_await sw::wait(fadeDelay);
    }
    if (sw::Image* image = blackImage.get()) image->gameObject().setActive(false);
}

void TriosLevelHandler::setFadeAlpha(float alpha) {
    // The alpha is kept even without an image, so the fade loops still advance and the events
    // between them are still reached.
    temp.a = alpha;
    if (sw::Image* image = blackImage.get()) image->color = temp;
}

float TriosLevelHandler::fadeStep() const {
    if (fadeAmount > 0.0f) return fadeAmount;
    // A fade that never moves would leave the screen black for good: take it in one step.
    sw::Log::info(describe() + ": fadeAmount " + std::to_string(fadeAmount) + " is not positive; fading in one step");
    return 1.0f;
}

} // namespace steelwing
