// The enemies and battle props: which aircraft kills count, what a rocket does to an enemy's
// zone and to a prop's, spent shells, slow motion, the scripted robots' clips, the aircraft
// battle's counter and the meteor shower.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/flight/player_flight_controller.h"
#include "kits/particle_effects/meteor_swarm.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/game_play_manager.h"
#include "robot_hud/enemy_dead.h"
#include "robot_hud/enemy_plane_counter.h"
#include "robot_hud/robot_controller.h"
#include "robot_hud/rocket_damage_area_handler.h"
#include "robot_hud/shell_remover_handler.h"
#include "robot_hud/slowmo_toggler.h"
#include "robot_hud/spwan_meteor.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// --- Enemy aircraft ----------------------------------------------------------------------------

class EnemyAircraftTest : public ScenePieceTest {
protected:
    // The kill count lives on this component, so it has to be in the scene before a plane is shot
    // down.
    EnemyAircraftTest() { controller = object("GamePlayManager")->addComponent<GamePlayManager>(); }

    // A fresh plane for each case, since one that has been shot down cannot be killed again.
    static kits::AircraftDamage& enemyAircraft() {
        sw::GameObject* plane = object("EnemyPlane");
        plane->addComponent<EnemyDead>();
        return *plane->addComponent<kits::AircraftDamage>();
    }

    GamePlayManager* controller = nullptr;
};

TEST_F(EnemyAircraftTest, OnlyAKillByThePlayersAircraftCounts) {
    struct Case {
        const char* killer;
        int kills;
    };
    // The rig case has the flight controller on a child, so the search must go below the killer
    // object. Aircraft made for earlier cases stay in the scene, which shows that credit follows
    // the killer passed in and not the mere presence of a player's aircraft.
    for (const Case& c : {Case{"the player's aircraft", 1}, Case{"a rig holding the player's aircraft", 1},
                          Case{"another enemy", 0}, Case{"a crash", 0}}) {
        SCOPED_TRACE(c.killer);
        controller->enemiesKilledSoFar = 0;
        // Stays null for the crash, which has no killer to credit.
        sw::GameObject* killer = nullptr;
        const std::string name = c.killer;
        if (name == "the player's aircraft") {
            killer = object("PlayerJet");
            killer->addComponent<kits::PlayerFlightController>();
        } else if (name == "a rig holding the player's aircraft") {
            killer = object("PlayerRig");
            object("Jet", killer)->addComponent<kits::PlayerFlightController>();
        } else if (name == "another enemy") {
            killer = object("OtherEnemyPlane");
        }
        enemyAircraft().applyDamage(1000.0f, killer);
        EXPECT_EQ(controller->enemiesKilledSoFar, c.kills);
        EXPECT_EQ(sw::Log::contains("shot down by the player"), c.kills > 0);
        // Without this the message of an earlier credited kill would still be found in the two
        // cases that expect none.
        sw::Log::clear();
    }
}

// --- Rocket hit zones --------------------------------------------------------------------------

class RocketZoneTest : public ScenePieceTest {
protected:
    RocketZoneTest() { sound = soundService(); }

    // An enemy with `hitPoints` whose zone is a child trigger (or a prop's zone with no enemy).
    RocketDamage_AreaHandler& zone(bool isEnemy, float hitPoints = 500.0f, bool withDamage = true) {
        // The owner stays inactive while its parts are added and `isEnemy` is set, and is switched
        // on last, so the zone wakes up fully configured. `damage` remains null when no damage
        // component is asked for.
        owner = held("Target");
        if (withDamage) {
            damage = owner->addComponent<kits::EnemyDamage>();
            damage->hitPoints = hitPoints;
            // Keeps a dead enemy in the scene, so its fields can still be read after the kill.
            damage->removeAfterDeath = -1.0f;
        }
        sw::GameObject* area = object("RocketZone", owner);
        triggerVolume(area);
        auto* handler = area->addComponent<RocketDamage_AreaHandler>();
        handler->isEnemy = isEnemy;
        owner->setActive(true);
        return *handler;
    }
    // A flying body tagged `tag` with a mesh, started outside the zone.
    sw::GameObject* projectile(const std::string& tag) {
        sw::GameObject* p = body(tag);
        // `mesh` follows the latest projectile, so a test with several bodies checks only the
        // newest one through it.
        mesh = p->addComponent<sw::MeshRenderer>();
        return p;
    }
    int blasts() const { return sound->blastSound.get()->playCount(); }

    SoundManager* sound = nullptr;
    sw::GameObject* owner = nullptr;
    kits::EnemyDamage* damage = nullptr;
    sw::MeshRenderer* mesh = nullptr;
};

TEST_F(RocketZoneTest, ARocketDealsItsBlowToTheEnemyAboveTheZoneAndIsRemovedASecondLater) {
    RocketDamage_AreaHandler& handler = zone(true);
    sw::Handle<sw::GameObject> rocket = projectile("Rocket");
    stepTo(rocket.get(), {0, 0, 0});
    markStart();
    // One rocket takes 200 points: 500 becomes 300.
    EXPECT_FLOAT_EQ(damage->hitPoints, 300.0f);
    EXPECT_TRUE(damage->lastHitFromPlayer);
    // The attacker recorded is the zone's own transform, not the rocket, which is about to be
    // removed.
    EXPECT_EQ(damage->lastAttacker.get(), &handler.transform());
    // The rocket vanishes from view at once, while the object itself lives on for the rest of the
    // second.
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(blasts(), 1);
    runUntil(0.9);
    EXPECT_TRUE(rocket) << "kept for a second, out of sight";
    runUntil(1.05);
    EXPECT_FALSE(rocket);
}

TEST_F(RocketZoneTest, ABlowThatEmptiesTheEnemyKillsItOnce) {
    // 150 points are fewer than a rocket's 200, so the first rocket kills. The second finds the
    // enemy dead: it still blasts, but must not raise the kill event again.
    zone(true, 150.0f);
    RaiseCounter kills(kits::EnemyDamage::EnemyKilled);
    stepTo(projectile("Rocket"), {0, 0, 0});
    stepTo(projectile("Rocket"), {0, 0, 0});
    EXPECT_TRUE(damage->isDead);
    EXPECT_EQ(kills.count, 1);
    EXPECT_EQ(blasts(), 2) << "every rocket is removed with its blast";
}

TEST_F(RocketZoneTest, APropZoneRemovesTheRocketButDealsNothing) {
    zone(false);
    sw::Handle<sw::GameObject> rocket = projectile("Rocket");
    stepTo(rocket.get(), {0, 0, 0});
    // The owner does have a damage component here, so it is the `isEnemy` flag, and not a missing
    // component, that spares it.
    EXPECT_FLOAT_EQ(damage->hitPoints, 500.0f);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(blasts(), 1);
    // A little over the one second a struck rocket is kept.
    runFrames(65);
    EXPECT_FALSE(rocket);
}

TEST_F(RocketZoneTest, BodiesWithOtherTagsAreIgnored) {
    zone(true);
    for (const char* tag : {"Player", "Enemy", ""}) {
        SCOPED_TRACE(tag);
        sw::Handle<sw::GameObject> other = projectile(tag);
        stepTo(other.get(), {0, 0, 0});
        // Longer than a struck rocket would survive, so a delayed removal would show up as well as
        // an immediate one.
        runFrames(65);
        EXPECT_TRUE(other);
        EXPECT_TRUE(mesh->enabled());
        // Takes this body out of the zone before the next tag is tried, so each tag is tested
        // alone.
        other.get()->setActive(false);
    }
    EXPECT_FLOAT_EQ(damage->hitPoints, 500.0f);
    EXPECT_EQ(blasts(), 0);
}

TEST_F(RocketZoneTest, AnEnemyZoneWithNoDamageComponentSaysSoAndStillRemovesTheRocket) {
    zone(true, 0.0f, false);
    sw::Handle<sw::GameObject> rocket = projectile("Rocket");
    stepTo(rocket.get(), {0, 0, 0});
    // The message names the zone by its path in the hierarchy, so a wrongly built enemy can be
    // found from the log alone.
    EXPECT_TRUE(sw::Log::contains("RocketDamage_AreaHandler on 'Target/RocketZone'"));
    EXPECT_TRUE(sw::Log::contains("no EnemyDamage"));
    runFrames(65);
    EXPECT_FALSE(rocket);
}

TEST_F(RocketZoneTest, TheRocketGoesEvenWhenTheEnemyCarryingTheZoneIsRemovedFirst) {
    zone(true);
    sw::Handle<sw::GameObject> rocket = projectile("Rocket");
    stepTo(rocket.get(), {0, 0, 0});
    // The zone is a child of the enemy and is destroyed with it. The rocket's one-second removal
    // therefore must not depend on the zone still being there.
    sw::GameObject::destroy(owner);
    runFrames(65);
    EXPECT_FALSE(rocket);
}

// --- Spent shells ------------------------------------------------------------------------------

// Records the integer ranges asked for and answers with `answer`.
class RecordingRandom final : public sw::RandomSource {
public:
    explicit RecordingRandom(int answer) : answer_(answer) {}
    // Only whole-number draws are recorded. The upper bound is exclusive, and the fixed answer
    // makes the resulting force exact.
    int range(int min, int max) override {
        asked.emplace_back(min, max);
        return answer_;
    }
    // Not recorded, and kept predictable by returning the lower bound.
    float range(float min, float) override { return min; }
    std::vector<std::pair<int, int>> asked;

private:
    int answer_;
};

class ShellTest : public ScenePieceTest {
protected:
    // A shell template under an inactive holder, as the minigun copies it.
    sw::GameObject& shellTemplate(bool withBody = true) {
        sw::GameObject* shell = object("Shell", held("WeaponPrefabs"));
        // Without gravity the velocity comes from the throw alone, so its y part can be expected
        // to stay 0.
        if (withBody) shell->addComponent<sw::Rigidbody>()->useGravity = false;
        shell->addComponent<ShellRemover_Handler>();
        return *shell;
    }
};

TEST_F(ShellTest, AShellIsThrownAlongItsForwardAxisByAWholeForceOf40To69AndGoesHalfASecondLater) {
    auto draws = std::make_unique<RecordingRandom>(55);
    // Taken before the pointer is moved away. The runtime then owns the object, so this reference
    // stays valid while `draws` itself becomes null.
    RecordingRandom& random = *draws;
    runtime.setRandomSource(std::move(draws));
    sw::GameObject& source = shellTemplate();
    markStart();
    sw::Handle<sw::GameObject> shell =
        sw::GameObject::instantiate(source, {0, 1, 0}, sw::Quat::fromEuler({0, 90, 0}));
    // Checked before any frame has run: the force is drawn as the copy is made, once, and not
    // again for the inactive template.
    ASSERT_EQ(random.asked, (std::vector<std::pair<int, int>>{{40, 70}})) << "a whole number 40..69";
    runFrames(2);
    ASSERT_TRUE(shell);
    const sw::Rigidbody* thrown = shell.get()->getComponent<sw::Rigidbody>();
    ASSERT_NE(thrown, nullptr);
    // Two frames have passed, but the speed still matches a single physics step, so the force is
    // applied once and not on every step.
    const sw::Vec3 v = thrown->velocity;
    EXPECT_GT(v.x, 0.0f) << "right, where a shell turned 90 degrees faces";
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // One physics step of a force of 55 on a body of mass 1.
    EXPECT_NEAR(v.x, 55.0f * sw::Runtime::fixedStep, 1e-3f);
    // 0.45 s and one frame past 0.5 s bracket the shell's life.
    runUntil(0.45);
    EXPECT_TRUE(shell);
    runUntil(0.5 + frame);
    EXPECT_FALSE(shell);
}

TEST_F(ShellTest, AShellWithNoBodySaysSoAndIsStillRemoved) {
    sw::Handle<sw::GameObject> shell = sw::GameObject::instantiate(shellTemplate(false));
    EXPECT_TRUE(sw::Log::contains("no Rigidbody"));
    // Just over half a second, the same life as a shell that could be thrown.
    runFrames(32);
    EXPECT_FALSE(shell);
}

// --- Slow motion -------------------------------------------------------------------------------

using SlowMotionTest = ScenePieceTest;

TEST_F(SlowMotionTest, OnSetsAQuarterPaceAndOffRestoresTheNormalPaceWhateverSetItBefore) {
    auto* toggler = object("Slowmo")->addComponent<SlowmoToggler>();
    struct Case {
        float before;
        bool slowmo;
        float after;
    };
    // The paces are absolute, not relative to the one before: from 0.6, slow motion gives 0.25 and
    // not 0.6 * 0.25 = 0.15. Switching off returns to 1 even from a nearly stopped game.
    for (const Case& c : {Case{1.0f, true, 0.25f}, Case{0.25f, false, 1.0f}, Case{0.00001f, false, 1.0f},
                          Case{0.6f, true, 0.25f}}) {
        sw::Time::setTimeScale(c.before);
        toggler->Slowmo(c.slowmo);
        EXPECT_FLOAT_EQ(sw::Time::timeScale(), c.after) << "from " << c.before << ", slowmo " << c.slowmo;
    }
}

// --- Scripted robots ---------------------------------------------------------------------------

class ScriptedRobotTest : public ScenePieceTest {
protected:
    // The robot is held inactive until the model, its clips and `childRobot` are in place, because
    // the controller takes its Animation from `childRobot` when it comes up.
    ScriptedRobotTest() {
        sw::GameObject* robot = held("ScriptedRobot");
        controller = robot->addComponent<RobotController>();
        sw::GameObject* model = object("Model", robot);
        anim = model->addComponent<sw::Animation>();
        // Nothing plays on its own, so a playing clip was started by the controller.
        anim->playAutomatically = false;
        // The lengths matter: IdleState waits for the named clip's length, 0.8 s for "running".
        // "idle" is last, which the missing-clip test relies on when it pops the final entry.
        for (auto [name, seconds] : {std::pair{"walking", 1.0f}, {"running", 0.8f}, {"idle", 2.0f}})
            anim->clips.push_back(std::make_shared<sw::AnimationClip>(name, seconds, true));
        controller->childRobot = model;
        robot->setActive(true);
    }

    RobotController* controller = nullptr;
    sw::Animation* anim = nullptr;
};

TEST_F(ScriptedRobotTest, EachMoveCrossFadesToItsClipOnTheChildRobot) {
    EXPECT_EQ(controller->mAnimation.get(), anim) << "taken from childRobot when created";
    // Checks the cross-fade request, the clip that is playing and the walking sound together,
    // since each move has to keep the three in step.
    auto expectPlaying = [&](const char* clip, bool walkingSound) {
        EXPECT_EQ(anim->lastCrossFade().clip, clip);
        EXPECT_TRUE(anim->isPlaying(clip));
        EXPECT_EQ(controller->isWalkingSound, walkingSound) << clip;
    };
    controller->Walking();
    expectPlaying("walking", true);
    // Idling clears the sound flag at once, without waiting for the stride to finish.
    controller->Idle();
    expectPlaying("idle", false);
    controller->Running();
    expectPlaying("running", true);
    controller->Idle();
    expectPlaying("idle", false);
}

TEST_F(ScriptedRobotTest, AWalkHoldsItsStrideForOneSecondFromTheFirstStep) {
    markStart();
    controller->Walking();
    runUntil(0.5);
    // If this call restarted the stride, the flag would hold until 1.5 s and the check just after
    // 1.0 s would fail.
    controller->Walking(); // already striding: the second does not extend it
    EXPECT_TRUE(controller->isWalkingSound);
    runUntil(0.95);
    EXPECT_TRUE(controller->isWalkingSound);
    runUntil(1.0 + frame);
    EXPECT_FALSE(controller->isWalkingSound);
    // Only the sound flag ends with the stride; the animation goes on until another move replaces
    // it.
    EXPECT_TRUE(anim->isPlaying("walking")) << "the clip walks on";
}

TEST_F(ScriptedRobotTest, IdleStateIdlesOnceTheNamedClipWouldHaveEnded) {
    controller->Running();
    markStart();
    controller->startSequence(controller->IdleState("running"));
    // "running" lasts 0.8 s, so idle is due then, give or take two frames. Watching until 1.2 s
    // lets a late switch be seen and reported.
    expectMoments({{"idle", 0.8, [&] { return anim->isPlaying("idle"); }}}, 1.2, 2 * frame);
    EXPECT_FALSE(controller->isWalkingSound);
}

TEST_F(ScriptedRobotTest, AMissingClipOrAnimationIsReportedAndChangesNothing) {
    anim->clips.pop_back(); // no "idle"
    controller->Running();
    controller->Idle();
    // A missing clip must leave the current one playing, not stop the robot in mid-pose.
    EXPECT_TRUE(anim->isPlaying("running"));
    EXPECT_TRUE(sw::Log::contains("childRobot has no clip 'idle'"));

    // Both are cleared, so neither the stored Animation nor the object it was taken from is left
    // to play on.
    controller->mAnimation = nullptr;
    controller->childRobot = nullptr;
    controller->Walking();
    EXPECT_TRUE(sw::Log::contains("no Animation on childRobot; 'walking' is not played"));
}

// --- The aircraft battle's counter -------------------------------------------------------------

using PlaneCounterTest = ScenePieceTest;

TEST_F(PlaneCounterTest, TheFirstCounterIsTheInstanceUntilItGoes) {
    // The instance is static and may still be set by an earlier test, which would keep the first
    // counter here from claiming it.
    EnemyPlaneCounter::instance = nullptr;
    auto* first = object("Counter")->addComponent<EnemyPlaneCounter>();
    auto* second = object("Counter2")->addComponent<EnemyPlaneCounter>();
    EXPECT_EQ(EnemyPlaneCounter::instance.get(), first);
    // The second counter is still alive at this point but is not promoted. The instance stays
    // empty until a new counter is created and claims it.
    sw::GameObject::destroy(&first->gameObject());
    runFrames(1);
    EXPECT_FALSE(EnemyPlaneCounter::instance) << "reads empty once gone";
    auto* next = object("NextLoadCounter")->addComponent<EnemyPlaneCounter>();
    EXPECT_EQ(EnemyPlaneCounter::instance.get(), next);
    EXPECT_NE(EnemyPlaneCounter::instance.get(), second);
    next->levelComplete();
    EXPECT_TRUE(sw::Log::contains("EnemyPlaneCounter on 'NextLoadCounter': aircraft battle complete"));
}

// --- Meteor shower -----------------------------------------------------------------------------

class MeteorShowerTest : public ScenePieceTest {
protected:
    MeteorShowerTest() {
        swarmTemplate = object("MeteorSwarm", held("Prefabs"));
        swarmTemplate->setTag("Meteor");
        // A negative lifetime keeps each swarm in the scene, so the number of swarms is the number
        // ever dropped.
        swarmTemplate->addComponent<kits::MeteorSwarm>()->lifetime = -1.0f; // kept, to be counted
        spawn = object("MeteorSpawn");
        spawn->transform().setPosition({5, 40, 7});
        // Turned on purpose: if the swarm copied the spawn point's rotation, the check for an
        // identity rotation would fail.
        spawn->transform().setEulerAngles({30, 60, 0});
        // Held inactive until the template and spawn point are assigned, then switched on with
        // everything in place.
        sw::GameObject* area = held("MeteorZone");
        triggerVolume(area, {10, 10, 10});
        shower = area->addComponent<spwanMeteor>();
        shower->meteor = swarmTemplate;
        shower->spawnPoint = &spawn->transform();
        area->setActive(true);
    }
    static std::vector<sw::GameObject*> swarms() { return sw::GameObject::findAllWithTag("Meteor"); }
    // The robot steps in; the shower answers at the first physics step that finds it staying.
    sw::GameObject* robotStaysInside() {
        sw::GameObject* robot = body("Player");
        stepTo(robot, {0, 0, 0});
        // The limit here is a time since the start mark, so 0.1 s is added to the time already
        // elapsed.
        runUntilTrue([] { return !swarms().empty(); }, sinceStart() + 0.1);
        return robot;
    }

    sw::GameObject* swarmTemplate = nullptr;
    sw::GameObject* spawn = nullptr;
    spwanMeteor* shower = nullptr;
};

TEST_F(MeteorShowerTest, ASwarmFallsFromTheSpawnPointUnturnedAndNamesItAsItsSource) {
    robotStaysInside();
    ASSERT_EQ(swarms().size(), 1u);
    const sw::GameObject* swarm = swarms().front();
    EXPECT_EQ(swarm->transform().position(), (sw::Vec3{5, 40, 7}));
    EXPECT_EQ(swarm->transform().rotation(), sw::Quat::identity());
    EXPECT_EQ(swarm->getComponent<kits::MeteorSwarm>()->source.get(), &spawn->transform());
    // The template carries the source as well, so it is set there before the copy is made and each
    // copy inherits it.
    EXPECT_EQ(swarmTemplate->getComponent<kits::MeteorSwarm>()->source.get(), &spawn->transform());
    EXPECT_TRUE(shower->isFiringMeteor);
}

TEST_F(MeteorShowerTest, ARobotThatStaysGetsANewSwarmEveryTenSeconds) {
    robotStaysInside();
    markStart();
    // The robot does not move again; staying in the zone is enough to bring a swarm at 10 s and
    // another at 20 s. Three frames of tolerance allow for the physics step that finds it there.
    expectMoments({{"second swarm", 10.0, [] { return swarms().size() == 2; }},
                   {"third swarm", 20.0, [] { return swarms().size() == 3; }}},
                  21.0, 3 * frame);
    EXPECT_EQ(swarms().size(), 3u);
}

TEST_F(MeteorShowerTest, LeavingAndComingBackWithinTheTenSecondsBringsNoExtraSwarm) {
    markStart();
    sw::GameObject* robot = robotStaysInside();
    ASSERT_EQ(swarms().size(), 1u);
    // Leaving must not re-arm the shower. If it did, the return just below would bring a second
    // swarm at once.
    stepTo(robot, {100, 0, 100});
    stepTo(robot, {0, 0, 0});
    // Stops short of ten seconds, when a second swarm would be due for a robot still inside.
    runUntil(9.5);
    EXPECT_EQ(swarms().size(), 1u);
    EXPECT_FALSE(sw::Log::contains("no meteor"));
}

TEST_F(MeteorShowerTest, OtherBodiesBringNoSwarm) {
    stepTo(body("Enemy"), {0, 0, 0});
    runFrames(30);
    EXPECT_TRUE(swarms().empty());
    EXPECT_FALSE(shower->isFiringMeteor);
}

TEST_F(MeteorShowerTest, AShowerSwitchedOffWhileItWaitsComesBackArmed) {
    robotStaysInside();
    ASSERT_EQ(swarms().size(), 1u);
    shower->gameObject().setActive(false);
    // Switching the object off ends its wait, so the flag has to be cleared at the same time; left
    // set, it would block the shower for good.
    EXPECT_FALSE(shower->isFiringMeteor);
    shower->gameObject().setActive(true);
    // The robot never left, so after the switch-on a few frames are enough for it to be found
    // staying. The second swarm comes without waiting out the old ten seconds.
    runFrames(6);
    EXPECT_EQ(swarms().size(), 2u);
}

TEST_F(MeteorShowerTest, AMissingTemplateOrSpawnPointIsReportedOnceAndNothingFalls) {
    shower->meteor = nullptr;
    stepTo(body("Player"), {0, 0, 0});
    // The robot stays inside over many physics steps, each a chance to repeat the message.
    // Matching log lines are therefore counted, where a simple search would pass for any number of
    // them.
    runFrames(30);
    EXPECT_TRUE(swarms().empty());
    int reports = 0;
    for (const sw::LogLine& line : sw::Log::lines())
        if (line.text.find("spwanMeteor on 'MeteorZone': no meteor") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace steelwing::testing
