/*
 * Turns a take-off or landing request into timed inversions of `doFly`, and adds carrying and a
 * target lock. `StartFlying` and `StopFlying` drop any pending request, then run a step that
 * either reports at once or presses the input; `releaseFlyInput` undoes the press 0.1 s later and
 * runs the same step again, so the cycle repeats until `baseState` matches. `flightRequest_` and
 * `flyInputPressed_` hold what `cancelFlightRequest` needs to undo a press midway.
 */
#include "robot/robot_hero_ctrl.h"

#include <limits>

#include "engine/game_object.h"
#include "kits/character_controller/hero_camera.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/hero_controller_extension.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RobotHeroCtrl)

namespace {
// The robot camera's vertical limits in the air and on the ground, in degrees.
constexpr int flyingMinAngle = -50, flyingMaxAngle = 60;
constexpr int groundAngle = 5;
} // namespace

HeroControllerExtension* RobotHeroCtrl::extension() const { return getComponent<HeroControllerExtension>(); }

void RobotHeroCtrl::setFlyParticles(bool on) {
    if (auto* ext = extension()) ext->SetFlyParticles(on);
}

void RobotHeroCtrl::setCameraLimits(int minY, int maxY) {
    if (auto* camera = getComponent<kits::HeroCamera>()) {
        camera->minAngleY = minY;
        camera->maxAngleY = maxY;
    }
}

bool RobotHeroCtrl::PlayerState() { return baseState == BaseState::Fly; }

void RobotHeroCtrl::StartFlying() {
    cancelFlightRequest();
    startFlyingStep();
}

void RobotHeroCtrl::StopFlying() {
    cancelFlightRequest();
    stopFlyingStep();
}

// Does not cancel the pending request itself, since `releaseFlyInput` calls it from inside that
// request's sequence. `RobotFlyingStopped` is raised here for a completed take-off too.
void RobotHeroCtrl::startFlyingStep() {
    setFlyParticles(true);
    setCameraLimits(flyingMinAngle, flyingMaxAngle);
    isFlying = false;
    isNotFlying = false;
    if (PlayerState()) {
        RobotFlyingStopped.raise();
        return;
    }
    setFlyParticles(true);
    pressFlyInput(true);
}

void RobotHeroCtrl::stopFlyingStep() {
    setFlyParticles(false);
    // Equal limits pin the camera's vertical angle at 5 degrees.
    setCameraLimits(groundAngle, groundAngle);
    isFlying = false;
    isNotFlying = true;
    if (!PlayerState()) {
        RobotFlyingStopped.raise();
        return;
    }
    setFlyParticles(false);
    pressFlyInput(false);
}

void RobotHeroCtrl::pressFlyInput(bool towardFlight) {
    // A robot that is switched off cannot take off or land: the request ends here.
    if (!isActiveAndEnabled()) return;
    doFly = !doFly;
    flyInputPressed_ = true;
    flightRequest_ = startSequence(releaseFlyInput(towardFlight));
}

// IsFlyStarted and IsFlyStopped: let go of the fly input and look again.
sw::Sequence RobotHeroCtrl::releaseFlyInput(bool towardFlight) {
    co_await sw::wait(flyPulseSeconds);
    // Undone before the step runs, since the step may press again: from false, `doFly` goes true,
    // false after 0.1 s, then true if another press is needed.
    doFly = !doFly;
    flyInputPressed_ = false;
    if (towardFlight) startFlyingStep();
    else stopFlyingStep();
}

void RobotHeroCtrl::cancelFlightRequest() {
    if (flightRequest_.running()) stopSequence(flightRequest_);
    flightRequest_ = {};
    // A stopped sequence never reaches its own second inversion, so it is made here; with nothing
    // pressed, `doFly` stays as it is.
    if (flyInputPressed_) {
        doFly = !doFly;
        flyInputPressed_ = false;
    }
}

void RobotHeroCtrl::onDisabled() {
    // The engine stops the request's sequence; the fly input must not stay pressed.
    cancelFlightRequest();
    HeroCtrl::onDisabled();
}

void RobotHeroCtrl::PickUpPerson() {
    // Only while standing or walking: not in the air, climbing or swimming.
    const sw::Animator* animator = a.get();
    // Without the `baseC` check, an animator with no controller would equal an unset `baseC` and
    // pass.
    if (!animator || !animCtrl.baseC || animator->runtimeAnimatorController != animCtrl.baseC) return;
    isPersonInHand = !isPersonInHand;
    SetPickUpAnimValue(true);
}

void RobotHeroCtrl::SetPickUpAnimValue(bool value) {
    if (auto* animator = a.get()) animator->setBool("PickUp", value);
}

void RobotHeroCtrl::ChangeAnimator() {
    if (auto* animator = a.get()) animator->runtimeAnimatorController = animCtrl.baseCWithPersonInHand;
}

void RobotHeroCtrl::GotoNormalMode() {
    StopFlying();
    isPersonInHand = !isPersonInHand;
    if (auto* animator = a.get()) animator->runtimeAnimatorController = animCtrl.baseC;
}

void RobotHeroCtrl::AutoAim() {
    // A second call releases the lock; no enemy is sought in that call.
    if (isTargetLocked) {
        closestTarget = nullptr;
        isTargetLocked = false;
        return;
    }
    sw::Transform& self = transform();
    player = &self;
    const std::vector<sw::GameObject*> enemies = sw::GameObject::findAllWithTag("Enemy");
    if (enemies.empty()) return;

    // Ties keep the earlier enemy.
    sw::GameObject* best = enemies.front();
    float bestDistance = sw::distance(best->transform().position(), self.position());
    for (sw::GameObject* enemy : enemies) {
        const float d = sw::distance(enemy->transform().position(), self.position());
        // For distances 7, 4 and 4 the second enemy wins, as the third is not strictly nearer.
        if (d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    closestTarget = best;
    const auto* damage = best->getComponent<kits::EnemyDamage>();
    healthOfEnemy = damage ? damage->hitPoints : 0.0f;
    self.lookAt(best->transform().position());
    isTargetLocked = true;
}

} // namespace steelwing
