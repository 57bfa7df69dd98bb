/*
 * Drives the robot's two weapons, the mini gun and the homing missile launcher, frame by frame in
 * small hand-built scenes. The fixtures build the objects, wire the component fields and run a
 * frame so that components have started, and the tests then change state directly and advance game
 * time. Results are read back from component fields, from the number of active objects carrying a
 * tag, and from static events caught by listeners that push into local vectors. Spawned things are
 * copies of tagged templates under an inactive holder, so a tag count sees the copies but not the
 * template. Order matters throughout: enemies must exist before a missile starts, and a target
 * must be chosen before the missile is sent on its way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/homing_missile_launcher.h"
#include "robot/launcher_mechanics_handler.h"
#include "robot/mini_gun_fire_script_handler.h"
#include "state/weapon_sounds.h"
#include "robot_test_support.h"

namespace steelwing::testing {
namespace {

using Gun = MiniGun_FireScript_Handler;

// Inactive objects are not counted: the mini gun tests expect 0 sparks while the "Spark" template
// already exists under its inactive holder.
std::size_t countTagged(const char* tag) { return sw::GameObject::findAllWithTag(tag).size(); }

// Templates live under an inactive holder, as in the scenes.
class WeaponTest : public RobotTest {
protected:
    // The holder is made on first use and shared by later templates of the same test. It is
    // switched off before a template is placed under it, so the template is never active in the
    // scene.
    sw::GameObject* templateObject(const char* name, const char* tag) {
        if (!templates) {
            templates = object("Templates");
            templates->setActive(false);
        }
        return object(name, {}, tag, &templates->transform());
    }
    sw::GameObject* templates = nullptr;
};

class MiniGunTest : public WeaponTest {
protected:
    void SetUp() override {
        gun = object("MiniGun", {0, 1, 0});
        object("AimEnd", {0, 1, 20}, "", &gun->transform()); // the gun's first child ends the aim line
        sw::GameObject* rotator = object("Rotator", {0, 1, 0}, "", &gun->transform());
        flash = object("Flash", {0, 1, 0.5f}, "", &rotator->transform())->addComponent<sw::MeshRenderer>();
        barrel = object("Barrel", {0, 1, 0}, "", &gun->transform());
        tracer = object("Tracer", {}, "", &gun->transform())->addComponent<sw::ParticleSystem>();
        crossHair = object("CrossHair");
        // Starts hidden, so a crosshair that is showing later was turned on by the gun.
        crossHair->setActive(false);
        shake = object("CameraRig")->addComponent<kits::CameraShake>();

        handler = gun->addComponent<Gun>();
        handler->startPosition = &gun->transform();
        handler->miniGun_FrontSideRotator = rotator;
        handler->bulletTracer = &tracer->gameObject();
        handler->fireParticle = templateObject("Spark", "Spark");
        handler->emptyshells = templateObject("Shell", "Shell");
        handler->emptyShellSpawn_location = object("ShellPort", {0.5f, 1, 0});
        handler->redCrossHair = crossHair;
        handler->cam = shake;
        handler->ParentTransform = &barrel->transform();

        target = object("Grunt", {0, 1, 10}, "Enemy");
        // Two metres wide and centred on x 0, so the aim line passes through it. Moving the target
        // 5 m or more sideways takes it clear of this gun's line.
        box(target, {2, 2, 1});
        // Body comes before Chest among the target's children, and the firing test expects the gun
        // to pick Chest, half a metre above the aim line. That height difference makes the
        // barrel's turn measurable.
        object("Body", {0, 1, 10}, "", &target->transform());
        chest = object("Chest", {0, 1.5f, 10}, "", &target->transform());
        // 100 points leave room for ten frames of 5 damage without a kill.
        target->addComponent<kits::EnemyDamage>()->hitPoints = 100.0f;
        // Lets the gun start and settle before a test looks at it.
        runFrames(1);
    }

    sw::GameObject* gun = nullptr;
    sw::GameObject* barrel = nullptr;
    sw::GameObject* crossHair = nullptr;
    sw::GameObject* target = nullptr;
    sw::GameObject* chest = nullptr;
    sw::MeshRenderer* flash = nullptr;
    sw::ParticleSystem* tracer = nullptr;
    kits::CameraShake* shake = nullptr;
    Gun* handler = nullptr;

    std::vector<sw::GameObject*> reports;
    // Declared after the vector it fills: members are destroyed in reverse order, so the listener
    // goes before the vector and cannot push into a dead one.
    Listener<Gun::BulletsFired> onReport{Gun::GunBulletsFired, [this](sw::GameObject* e) { reports.push_back(e); }};
    std::vector<bool> sound;
    Listener<WeaponSounds::SoundSwitch> onSound{WeaponSounds::MiniGunFiredSound, [this](bool on) { sound.push_back(on); }};
};

TEST_F(MiniGunTest, AnEnemyOnTheAimLineShowsTheCrossHairButWithoutTheFireRequestNothingIsReported) {
    runFrames(5);
    EXPECT_TRUE(crossHair->activeSelf());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(countTagged("Spark"), 0u);
    // Seeing an enemy shows the crosshair, but the gun takes a target to turn toward only while
    // the fire request is on.
    EXPECT_FALSE(handler->newTarget);
    EXPECT_TRUE(handler->stopping);
    EXPECT_FALSE(flash->enabled());
    EXPECT_FALSE(tracer->emissionEnabled);
    // Fatal on purpose: calling back() on an empty vector below would be undefined behaviour.
    ASSERT_FALSE(sound.empty());
    EXPECT_FALSE(sound.back());

    // Once the enemy leaves the aim line the crosshair goes, even with nothing else on it.
    target->transform().setPosition({10, 1, 10});
    runFrames(1);
    EXPECT_FALSE(crossHair->activeSelf());
}

// The robot's second gun, aiming 5 m to the side and sharing the crosshair, sees nothing; it
// updates after the first each frame and must not hide what the first one sees.
TEST_F(MiniGunTest, TheCrossHairIsSharedAndShowsWhileEitherGunHasAnEnemyOnItsLine) {
    // Only the aim line and the crosshair are wired here, which is enough because this gun is
    // never asked to fire.
    sw::GameObject* second = object("MiniGun2", {5, 1, 0});
    object("AimEnd", {5, 1, 20}, "", &second->transform());
    auto* other = second->addComponent<Gun>();
    other->startPosition = &second->transform();
    other->redCrossHair = crossHair;
    runFrames(2);
    EXPECT_TRUE(crossHair->activeSelf()) << "the first gun's enemy";

    // The target's box now spans x 4 to 6, off the first gun's line at x 0 and on this one's at x
    // 5.
    target->transform().setPosition({5, 1, 10}); // now on the second gun's line only
    runFrames(2);
    EXPECT_TRUE(crossHair->activeSelf()) << "the second gun's enemy";

    target->transform().setPosition({20, 1, 10});
    runFrames(1);
    EXPECT_FALSE(crossHair->activeSelf()) << "on neither line";

    target->transform().setPosition({5, 1, 10});
    runFrames(1);
    // No frame runs before the check, so switching the gun off must itself release the crosshair
    // instead of leaving it to a later update.
    second->setActive(false); // a gun put away no longer holds the crosshair up
    EXPECT_FALSE(crossHair->activeSelf());
}

TEST_F(MiniGunTest, WhileFiringItReportsTheEnemyOncePerFrameAndTurnsTowardIt) {
    auto* hp = target->getComponent<kits::EnemyDamage>();
    // Plays the part of the damage dealer: 5 points per report, on top of the fixture's listener
    // that records the same reports. Ten reports take the enemy from 100 to 50; a gun that read
    // the health before raising its event would hold 55.
    Listener<Gun::BulletsFired> dealDamage(Gun::GunBulletsFired, [hp](sw::GameObject*) { hp->takeDamage(5); });
    handler->fireButton_State(true);
    runFrames(10);
    EXPECT_EQ(reports, std::vector<sw::GameObject*>(10, target));
    EXPECT_FLOAT_EQ(handler->healthOfEnemy, 50.0f); // read after this frame's damage
    EXPECT_EQ(handler->newTarget.get(), &chest->transform());
    // From the barrel at (0, 1, 0) to the chest at (0, 1.5, 10) is (0, 0.5, 10), so the barrel
    // aims at the chest and not along the original line.
    EXPECT_TRUE(sw::approxEqual(barrel->transform().forward(), sw::normalized(sw::Vec3{0, 0.5f, 10}), 1e-4f));
    // One spark a frame, and ten frames are too short for the first to have expired.
    EXPECT_EQ(countTagged("Spark"), 10u);
    EXPECT_TRUE(handler->firing);
    EXPECT_TRUE(tracer->emissionEnabled);
    EXPECT_TRUE(sound.back());
    EXPECT_TRUE(shake->isShakeRunning); // a light shake, restarted whenever the last one has faded
    EXPECT_FLOAT_EQ(shake->shakeIntensity, Gun::fireShakeIntensity);

    runSeconds(0.5);
    // Shells pile up here, since the template is a plain tagged object with nothing to remove it.
    // That lets the same count show later that the shell loop stopped.
    const std::size_t shells = countTagged("Shell");
    EXPECT_GE(shells, 5u); // one every 0.1 s
    EXPECT_LE(shells, 6u);
    // The shells stay where they appear because they have no body, so their position is still that
    // of the shell port.
    for (sw::GameObject* shell : sw::GameObject::findAllWithTag("Shell"))
        EXPECT_EQ(shell->transform().position(), (sw::Vec3{0.5f, 1, 0}));

    handler->fireButton_State(false);
    runFrames(1);
    // Taken after the frame that follows the release, so the comparison after 1.1 s catches a
    // report from any later frame.
    const std::size_t reported = reports.size();
    EXPECT_FALSE(handler->firing);
    EXPECT_FALSE(handler->once);
    EXPECT_FALSE(handler->newTarget);
    EXPECT_FALSE(tracer->emissionEnabled);
    EXPECT_FALSE(sound.back());
    // Longer than a spark's 1 s life, and long enough for a shell loop still running at 0.1 s to
    // add about ten more.
    runSeconds(1.1);
    EXPECT_EQ(reports.size(), reported);
    EXPECT_EQ(countTagged("Shell"), shells); // the loop has ended
    EXPECT_EQ(countTagged("Spark"), 0u);     // each spark lasts 1 s
}

// What the aim line meets, whether the fire request is on, and whether sparks should appear. A
// report is never expected for these tags.
struct StrikeCase {
    const char* tag;
    bool firing;
    bool sparks;
};

class StrikeTest : public MiniGunTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, SceneryTakesSparksButNoReportAndAnythingElseNeither) {
    const StrikeCase& c = GetParam();
    // The same box on the same line, so the tag is the only thing that differs from the enemy
    // tests.
    target->setTag(c.tag);
    // Shown by hand first; otherwise the hidden crosshair expected below would prove nothing.
    crossHair->setActive(true);
    handler->fireButton_State(c.firing);
    runFrames(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(countTagged("Spark") > 0, c.sparks);
    EXPECT_FALSE(crossHair->activeSelf());
}

// The scenery tag must be spelt exactly like this to match the gun's comparison. Scenery is tried
// with and without the fire request, while the untagged and "Player" cases show that firing alone
// does not make sparks.
INSTANTIATE_TEST_SUITE_P(Strikes, StrikeTest,
                         ::testing::Values(StrikeCase{"Envirenment", true, true}, StrikeCase{"Envirenment", false, false},
                                           StrikeCase{"", true, false}, StrikeCase{"Player", true, false}));

TEST_F(WeaponTest, EachLauncherClickFiresAMissileNextFrameAndReArmsTheButtonTenSecondsLater) {
    auto* launcher = object("Launcher", {0, 2, 0}, "Launcher")->addComponent<LauncherMechanics_Handler>();
    launcher->rocket = templateObject("Rocket", "Rocket");
    launcher->rocketSpawn_Point = object("RocketSpawn", {0.5f, 2.5f, 1});
    // Pairs each button state with the game time at which it was raised, so the ten-second gap can
    // be measured for each click.
    std::vector<std::pair<bool, double>> button;
    Listener<LauncherMechanics_Handler::SetRocketFireButton> onButton(
        LauncherMechanics_Handler::SetRocketButton, [&](bool check) { button.emplace_back(check, runtime.gameClock()); });
    std::vector<bool> sound;
    Listener<WeaponSounds::SoundSwitch> onSound(WeaponSounds::RocketFiredSound, [&](bool on) { sound.push_back(on); });
    runFrames(1);

    launcher->rocketLauncher_Clicked();
    // The click only starts the shot; the rocket itself appears in the next frame.
    EXPECT_EQ(countTagged("Rocket"), 0u);
    runFrames(1);
    ASSERT_EQ(countTagged("Rocket"), 1u);
    EXPECT_EQ(sw::GameObject::findWithTag("Rocket")->transform().position(), (sw::Vec3{0.5f, 2.5f, 1}));

    // Well inside the first click's ten seconds, so the two waits overlap.
    runSeconds(3.0);
    launcher->rocketLauncher_Clicked(); // the launcher itself does not refuse it
    runFrames(1);
    EXPECT_EQ(countTagged("Rocket"), 2u);
    // About 14 s have now passed since the first click. The events come as off at 0, off at 3, on
    // at 10 and on at 13, so entry 2 answers entry 0 and entry 3 answers entry 1.
    runSeconds(11.0);
    ASSERT_EQ(button.size(), 4u);
    EXPECT_FALSE(button[0].first);
    EXPECT_FALSE(button[1].first);
    EXPECT_TRUE(button[2].first);
    EXPECT_TRUE(button[3].first);
    EXPECT_NEAR(button[2].second - button[0].second, 10.0, 0.02);
    EXPECT_NEAR(button[3].second - button[1].second, 10.0, 0.02);
    // One sound per click, and no "off" is raised for it.
    EXPECT_EQ(sound, (std::vector<bool>{true, true}));
}

TEST_F(WeaponTest, AHiddenLauncherFiresNothingAndLeavesTheButtonAlone) {
    sw::GameObject* holder = object("Launcher", {}, "Launcher");
    auto* launcher = holder->addComponent<LauncherMechanics_Handler>();
    launcher->rocket = templateObject("Rocket", "Rocket");
    launcher->rocketSpawn_Point = holder;
    // Hidden after the fields are set, so a missing rocket or spawn point cannot be what stops the
    // shot.
    holder->setActive(false);
    int events = 0;
    Listener<LauncherMechanics_Handler::SetRocketFireButton> onButton(LauncherMechanics_Handler::SetRocketButton,
                                                                       [&](bool) { ++events; });
    launcher->rocketLauncher_Clicked();
    // Outlasts the ten-second wait, so a re-arm that had been scheduled anyway would be counted.
    runSeconds(11.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(countTagged("Rocket"), 0u);
}

// The launcher at (0, 2, 0) is the point enemies are measured from, and the decoy is the fallback
// target. Tests call fireRocket and then onCompletePart1 by hand: the first chooses the target,
// the second turns the missile and sends it there.
class MissileTest : public WeaponTest {
protected:
    void SetUp() override {
        object("Launcher", {0, 2, 0}, "Launcher");
        decoy = object("Decoy", {0, 20, 50}, "RocketDistraction");
    }
    sw::GameObject* enemy(const char* name, sw::Vec3 at) {
        sw::GameObject* e = object(name, at, "Enemy");
        box(e, {1, 2, 1});
        return e;
    }
    // A missile as the launcher makes it, started (its targets collected) after one frame.
    HomingMissile_Launcher* launchMissile() {
        sw::GameObject* m = object("Missile", {0, 2, 1}, "Rocket");
        auto* rb = m->addComponent<sw::Rigidbody>();
        // Kinematic, so it is moved by its own script and not pushed by the contacts it makes.
        rb->isKinematic = true;
        box(m, {0.3f, 0.3f, 0.3f}, true);
        renderer = m->addComponent<sw::MeshRenderer>();
        audio = m->addComponent<sw::AudioSource>();
        // Keeps the play count at 0 until the explosion, so a count of 1 means exactly one blast.
        audio->playOnAwake = false;
        audio->clip = std::make_shared<sw::AudioClip>("blast", 1.0f);
        trail = object("Trail", {0, 2, 0.8f}, "", &m->transform());
        auto* missile = m->addComponent<HomingMissile_Launcher>();
        missile->explosion = templateObject("Blast", "Blast");
        // Targets are collected during this frame. Enemies, and an object tagged "Target", have to
        // be in the scene before this helper is called.
        runFrames(1);
        return missile;
    }

    sw::GameObject* decoy = nullptr;
    sw::GameObject* trail = nullptr;
    sw::MeshRenderer* renderer = nullptr;
    sw::AudioSource* audio = nullptr;
};

TEST_F(MissileTest, WithNoEnemyInTheSceneTheMissileFliesToTheDecoy) {
    HomingMissile_Launcher* missile = launchMissile();
    missile->fireRocket();
    EXPECT_EQ(missile->closestTarget.get(), decoy);
    EXPECT_FALSE(missile->enemyFound);
    missile->onCompletePart1();
    // Decoy (0, 20, 50) minus missile (0, 2, 1) gives (0, 18, 49).
    EXPECT_TRUE(sw::approxEqual(missile->transform().forward(), sw::normalized(sw::Vec3{0, 18, 49}), 1e-4f));
    runSeconds(1.05);
    EXPECT_TRUE(sw::approxEqual(missile->transform().position(), decoy->transform().position(), 1e-4f));
}

TEST_F(MissileTest, EnemiesAreCollectedOnceSoAGoneFirstEnemySendsTheMissileToTheDecoy) {
    sw::GameObject* first = enemy("First", {0, 2, 30});
    enemy("Second", {0, 2, 10});
    HomingMissile_Launcher* missile = launchMissile();
    ASSERT_EQ(missile->enemiesInScene.size(), 2u);
    // Destroyed after the collection, so its entry in the list goes empty. The run of one frame
    // below lets the removal take effect before firing.
    sw::GameObject::destroy(first);
    enemy("Late", {0, 2, 5}); // appears after the missile started: never considered
    runFrames(1);
    missile->fireRocket();
    // "Second" is alive and was collected, yet an empty first entry is enough to choose the decoy.
    EXPECT_EQ(missile->closestTarget.get(), decoy);
    EXPECT_FALSE(missile->enemyFound);
}

TEST_F(MissileTest, TheNearestEnemyToTheLauncherIsChosenAndTiesKeepTheEarlierOne) {
    enemy("Far", {0, 2, 30});
    // Left and Right are both 8 m from the launcher, and Far is 30 m away. Left was made first, so
    // only a strictly shorter distance may replace the current choice.
    sw::GameObject* left = enemy("Left", {-8, 2, 0});
    enemy("Right", {8, 2, 0});
    HomingMissile_Launcher* missile = launchMissile();
    missile->fireRocket();
    EXPECT_EQ(missile->closestTarget.get(), left);
    EXPECT_TRUE(missile->enemyFound);
}

TEST_F(MissileTest, HittingAnEnemyReportsItOnceAndTheExplosionStillHappens) {
    sw::GameObject* grunt = enemy("Grunt", {0, 2, 6});
    HomingMissile_Launcher* missile = launchMissile();
    std::vector<std::pair<sw::GameObject*, HomingMissile_Launcher*>> hits;
    // The gameplay controller's answer: remove the missile at once.
    Listener<HomingMissile_Launcher::RocketLauncherFired> onHit(
        HomingMissile_Launcher::RocketFired, [&](sw::GameObject* e, HomingMissile_Launcher* m) {
            hits.emplace_back(e, m);
            m->DestroyGameobject();
        });
    // A handle reads false once its object is gone, where a raw pointer would dangle.
    const sw::Handle<sw::GameObject> alive(&missile->gameObject());
    missile->fireRocket();
    missile->onCompletePart1();
    // The cap of 70 frames ends the loop if the missile never arrives; the fatal check below then
    // stops the test before hits[0] is read.
    int frames = 0;
    while (hits.empty() && frames++ < 70) runtime.runFrame();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, grunt);
    EXPECT_FALSE(alive); // destroyed at the end of that frame ...
    ASSERT_EQ(countTagged("Blast"), 1u); // ... after it had exploded
    // 4.9 s and then 0.2 s more bracket the blast's life of five seconds.
    runSeconds(4.9);
    EXPECT_EQ(countTagged("Blast"), 1u);
    runSeconds(0.2);
    EXPECT_EQ(countTagged("Blast"), 0u);
}

TEST_F(MissileTest, OnlyTheFirstContactCountsAndTheMissileIsCleanedUpFiveSecondsLater) {
    // Stands across the flight path at z 4, between the missile at z 1 and the enemy at z 8. The
    // enemy is still the chosen target, because choosing ignores what is in the way.
    box(object("Wall", {0, 2, 4}, "Envirenment"), {4, 4, 0.2f});
    enemy("Behind", {0, 2, 8});
    HomingMissile_Launcher* missile = launchMissile();
    int hits = 0;
    Listener<HomingMissile_Launcher::RocketLauncherFired> onHit(HomingMissile_Launcher::RocketFired,
                                                                 [&](sw::GameObject*, HomingMissile_Launcher*) { ++hits; });
    const sw::Handle<sw::GameObject> alive(&missile->gameObject());
    missile->followTarget = true; // stopped by the first contact
    missile->fireRocket();
    missile->onCompletePart1();
    runSeconds(1.1); // through the wall and on to the enemy behind it
    EXPECT_TRUE(missile->hasExploded());
    EXPECT_FALSE(missile->followTarget);
    // The missile does reach the enemy, but the wall used up its one contact, so no hit is
    // reported.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(countTagged("Blast"), 1u);
    EXPECT_EQ(audio->playCount(), 1);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(trail->activeSelf());
    // 4.6 s after firing the missile still exists, and at 5.6 s it is gone. This fits five seconds
    // counted from a contact early in the flight.
    runSeconds(3.5);
    EXPECT_TRUE(alive);
    runSeconds(1.0);
    EXPECT_FALSE(alive);
}

TEST_F(MissileTest, AFollowingMissileSteersTowardTheTargetByItsVelocityEachFrame) {
    // Found by its tag when the missile starts, independently of the enemies and the decoy.
    sw::GameObject* mark = object("Mark", {0, 2, 101}, "Target");
    HomingMissile_Launcher* missile = launchMissile();
    EXPECT_EQ(missile->target.get(), mark);
    missile->followTarget = true;
    // A distance per frame, not per second: ten frames of 0.5 take the missile from z 1 to z 6.
    missile->velocity = 0.5f;
    runFrames(10);
    EXPECT_TRUE(sw::approxEqual(missile->transform().position(), {0, 2, 6}, 1e-4f));
}

} // namespace
} // namespace steelwing::testing
