/*
 * Drives a hero with a rigidbody, an animator and a ground box through simulated frames, and
 * checks walking, flying, weapon and camera behaviour. Tests set input axes or the hero's public
 * flags, run some frames, then read back the state, velocity, animator set or flame record. The
 * flags act as held inputs and latches that persist between frames, so the order in which a test
 * sets and clears them matters. The camera tests add a HeroCamera with its own rig, and the shake
 * test uses a bare object without the hero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/input.h"
#include "kits/character_controller/camera_shake.h"
#include "kits/character_controller/hero_camera.h"
#include "kits/character_controller/hero_ctrl.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

// The controller with the game's hooks left empty; it records the jet-flame switches.
class BareHero : public HeroCtrl {
public:
    std::vector<bool> flames;
    bool PlayerState() override { return isFlyingState(); }
    void StartFlying() override {}
    void StopFlying() override {}
    void PickUpPerson() override {}
    void SetPickUpAnimValue(bool) override {}
    void ChangeAnimator() override {}
    void GotoNormalMode() override {}
    void AutoAim() override {}
    SW_COMPONENT(BareHero, SW_BASE(HeroCtrl))

protected:
    // Keeps each switch in order, so a test can tell one change from a repeated one: {true, false}
    // means one take-off and one landing.
    void setFlyParticles(bool on) override { flames.push_back(on); }
};

std::shared_ptr<sw::AnimatorController> controllerSet(const char* name) {
    return std::make_shared<sw::AnimatorController>(name);
}

class HeroCtrlTest : public KitTest {
protected:
    // The robot's box is 2 high and centred at y 1, the ground's is 1 thick and centred at -0.5,
    // so they meet at y 0 and the robot starts out standing.
    void SetUp() override {
        robot = object("Robot", {0, 1, 0}, "Player");
        box(robot, {1, 2, 1});
        rigidbody = body(robot, true);
        // A value of its own, so that the flight test can see flying replace the drag and landing
        // bring this one back.
        rigidbody->drag = 0.5f;
        animator = robot->addComponent<sw::Animator>();
        hero = robot->addComponent<BareHero>();
        hero->a = animator;
        hero->animCtrl = {controllerSet("base"), controllerSet("climb"), controllerSet("swim"), controllerSet("fly"),
                          controllerSet("baseCarrying"), controllerSet("flyCarrying")};
        animator->runtimeAnimatorController = hero->animCtrl.baseC;
        ground = object("Ground", {0, -0.5f, 0});
        box(ground, {100, 1, 100});
        runFrames(3); // settle on the ground
    }
    // Holds the fly input for a few steps.
    void holdFly(int frames = 3) {
        // Stays set after the frames have run; a test that needs the input at rest must clear it
        // itself.
        hero->doFly = true;
        runFrames(frames);
    }

    sw::GameObject* robot = nullptr;
    sw::GameObject* ground = nullptr;
    sw::Rigidbody* rigidbody = nullptr;
    sw::Animator* animator = nullptr;
    BareHero* hero = nullptr;
};

TEST_F(HeroCtrlTest, ReadsTheJoystickAxesAtEveryPhysicsStepAndWalksThatWay) {
    runtime.input().setAxis("Vertical", 1.0f);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(hero->v, 1.0f);
    EXPECT_NEAR(rigidbody->velocity.z, hero->walkSpeed, 0.05f); // less the body's drag
    EXPECT_NEAR(robot->transform().position().z, hero->walkSpeed * 1.0f, 0.2f);

    // A value written by the game holds until the next physics step reads the axes again.
    hero->v = 0.0f;
    EXPECT_FLOAT_EQ(hero->v, 0.0f);
    // Two frames are enough for a physics step to come round and overwrite the 0 with the axis
    // value.
    runFrames(2);
    EXPECT_FLOAT_EQ(hero->v, 1.0f);

    runtime.input().setAxis("Vertical", 0.0f);
    runtime.input().setAxis("Horizontal", -1.0f);
    runSeconds(1.0);
    EXPECT_NEAR(rigidbody->velocity.x, -hero->walkSpeed, 0.05f);
    EXPECT_NEAR(robot->transform().forward().x, -1.0f, 1e-3f); // turned to face the way it walks
}

TEST_F(HeroCtrlTest, TheFlyInputTakesOffAndLandsAndEachChangeHoldsItself) {
    holdFly();
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Fly);
    EXPECT_TRUE(hero->isFlying);
    EXPECT_FALSE(rigidbody->useGravity);
    EXPECT_FLOAT_EQ(rigidbody->drag, hero->flyDrag);
    EXPECT_EQ(animator->runtimeAnimatorController, hero->animCtrl.fly);
    EXPECT_EQ(hero->flames, std::vector<bool>{true});
    EXPECT_GT(robot->transform().position().y, 1.0f);

    holdFly(20); // held in the air by its flag, not landed again
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Fly);

    // The input is still held, so clearing this latch is what lets it land. Landing sets
    // isNotFlying, which keeps the hero down for the rest of the 20 frames; without it the held
    // input would take off again.
    hero->isFlying = false;
    holdFly(20);
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Base);
    EXPECT_TRUE(hero->isNotFlying);
    EXPECT_TRUE(rigidbody->useGravity);
    EXPECT_FLOAT_EQ(rigidbody->drag, 0.5f);
    EXPECT_EQ(animator->runtimeAnimatorController, hero->animCtrl.baseC);
    EXPECT_EQ(hero->flames, (std::vector<bool>{true, false}));

    // The input is released before the ground latch is cleared; the other way round leaves nothing
    // to stop a take-off if a frame ran in between.
    hero->doFly = false;
    hero->isNotFlying = false;
    runFrames(10); // the input at rest changes nothing
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Base);
}

TEST_F(HeroCtrlTest, CarryingAPersonUsesTheCarryingSets) {
    // The same two switches as in plain flight, but this flag picks the carrying pair: flyCarrying
    // in the air and baseCarrying after landing.
    hero->isPersonInHand = true;
    holdFly();
    EXPECT_EQ(animator->runtimeAnimatorController, hero->animCtrl.flyWithPersonInHand);
    hero->isFlying = false;
    holdFly();
    EXPECT_EQ(animator->runtimeAnimatorController, hero->animCtrl.baseCWithPersonInHand);
}

TEST_F(HeroCtrlTest, TheFlyInputDoesNotTakeOffWhileFlightIsForbiddenOrHeldDown) {
    // Three conditions are tried one at a time, each put back before the next, so that only one is
    // in force. The last holdFly runs with all of them lifted and shows that the input does work.
    hero->canFly = false;
    holdFly(10);
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Base);
    hero->canFly = true;
    hero->isNotFlying = true;
    holdFly(10);
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Base);
    hero->isNotFlying = false;
    hero->baseState = HeroCtrl::BaseState::PhysX; // a rag doll does not fly
    holdFly(10);
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::PhysX);
    hero->baseState = HeroCtrl::BaseState::Base;
    holdFly(2);
    EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Fly);
}

TEST_F(HeroCtrlTest, ACombatPressDrawsOrHolstersTheWeapon) {
    sw::GameObject* gun = object("Gun");
    gun->setActive(false);
    hero->weapon = gun;
    hero->doCombat = true;
    // A held press counts once. Were it to switch on every frame, ten frames would be an even
    // number of switches and leave the weapon holstered.
    runFrames(10);
    EXPECT_TRUE(hero->weaponDrawn);
    EXPECT_TRUE(gun->activeSelf());
    hero->doCombat = false;
    // The controller has to see the input at rest before the next press counts as a new one.
    runFrames(2);
    hero->doCombat = true;
    runFrames(2);
    EXPECT_FALSE(hero->weaponDrawn);
    EXPECT_FALSE(gun->activeSelf());
}

TEST_F(HeroCtrlTest, TheCameraOrbitsWithinItsVerticalLimits) {
    sw::GameObject* rig = object("Rig");
    auto* camera = robot->addComponent<HeroCamera>();
    camera->cameraRig = &rig->transform();
    camera->pitch = 80.0f;
    // Equal limits pin the angle, so 80 becomes 5. With the wider limits below, -80 stops at the
    // lower one, -50.
    camera->minAngleY = 5;
    camera->maxAngleY = 5;
    runFrames(1);
    EXPECT_FLOAT_EQ(camera->pitch, 5.0f);

    camera->minAngleY = -50;
    camera->maxAngleY = 60;
    camera->pitch = -80.0f;
    runFrames(1);
    EXPECT_FLOAT_EQ(camera->pitch, -50.0f);
    // The orbit is centred on a point pivotHeight above the robot's position: the rig stays at the
    // set distance from it and looks straight at it.
    const sw::Vec3 pivot = robot->transform().position() + sw::Vec3{0, camera->pivotHeight, 0};
    EXPECT_NEAR(sw::distance(rig->transform().position(), pivot), camera->distance, 1e-4f);
    EXPECT_TRUE(sw::approxEqual(rig->transform().forward(), sw::normalized(pivot - rig->transform().position()), 1e-4f));
}

// The controller keeps its stick's move and the camera its orbit for the angles they came from:
// a stick held while the camera turns must follow the new heading, and the rig go round with it.
TEST_F(HeroCtrlTest, AHeldStickFollowsTheCameraAsItTurns) {
    sw::GameObject* rig = object("Rig");
    auto* camera = robot->addComponent<HeroCamera>();
    camera->cameraRig = &rig->transform();
    // A level orbit, so the rig's place is simply the pivot less heading times distance, with no
    // height to work out.
    camera->pitch = 0.0f;
    runtime.input().setAxis("Vertical", 1.0f);
    for (const float yaw : {0.0f, 90.0f, 180.0f}) {
        camera->yaw = yaw;
        runSeconds(0.5);
        // At yaw 0 the heading is +z, at 90 it is +x and at 180 it is -z, while the stick itself
        // never moves.
        const sw::Vec3 heading = sw::Quat::fromEuler({0, yaw, 0}) * sw::Vec3::forward();
        EXPECT_NEAR(rigidbody->velocity.x, heading.x * hero->walkSpeed, 0.05f) << yaw;
        EXPECT_NEAR(rigidbody->velocity.z, heading.z * hero->walkSpeed, 0.05f) << yaw;
        const sw::Vec3 pivot = robot->transform().position() + sw::Vec3{0, camera->pivotHeight, 0};
        EXPECT_TRUE(sw::approxEqual(rig->transform().position(), pivot - heading * camera->distance, 1e-3f)) << yaw;
    }
}

TEST_F(KitTest, ACameraShakeFadesOutAndLeavesTheRigWhereItWas) {
    sw::GameObject* rig = object("Rig", {1, 2, 3});
    auto* shake = rig->addComponent<CameraShake>();
    shake->DoShake(); // no intensity: nothing
    EXPECT_FALSE(shake->isShakeRunning);

    shake->shakeIntensity = 0.2f;
    shake->DoShake();
    EXPECT_TRUE(shake->isShakeRunning);
    runFrames(2);
    EXPECT_FALSE(sw::approxEqual(rig->transform().position(), {1, 2, 3}, 1e-4f));
    // The intensity runs out at shakeDecay per second, so 0.2 lasts 0.2 / shakeDecay seconds; the
    // extra 0.1 s is slack for the frame steps.
    runSeconds(0.2 / static_cast<double>(shake->shakeDecay) + 0.1);
    EXPECT_FALSE(shake->isShakeRunning);
    // The offset must be gone completely, not just small: the rig is compared with its starting
    // place to within 1e-5.
    runFrames(1);
    EXPECT_TRUE(sw::approxEqual(rig->transform().position(), {1, 2, 3}, 1e-5f));
}

} // namespace
} // namespace kits::testing
