// The battle props in the free battles of the real "GamePlay" scene, played with its own
// controller: the enemy robots' rocket zones and HUD markers, and the harbour's meteor shower.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/game_play_manager.h"
#include "robot_hud/enemy_naviagtor_script.h"
#include "robot_hud/robot_controller.h"
#include "robot_hud/rocket_damage_area_handler.h"
#include "state/game_constants.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {
namespace {

// Loads the real scenes and lets the game's own controller run them, so the tests depend on object
// paths, positions and timings stored in those scenes.
class BattleLevelsTest : public ::testing::Test {
protected:
    BattleLevelsTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        // GameConstants is static and outlives a test. It is reset here and again in the
        // destructor, so a level chosen by one test cannot leak into the next or into other
        // suites.
        GameConstants::resetForTests();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~BattleLevelsTest() override { GameConstants::resetForTests(); }

    void startLevel(int level) {
        // Set before the load, since the scene's controller reads the chosen level as it comes up.
        // A failed load ends only this helper, with the first loading error as its message.
        GameConstants::PlayLevel = true;
        GameConstants::currentLevel = level;
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay"))) << (runtime.scenes().lastErrors().empty()
                                                         ? std::string()
                                                         : runtime.scenes().lastErrors().front());
    }
    // Runs frames until `condition` holds or `limit` seconds of game time have passed; the time.
    double runUntilTrue(const std::function<bool()>& condition, double limit) {
        // The limit is a duration from now, but the value returned is the absolute game clock. A
        // timeout returns normally too, so callers check the condition again afterwards.
        const double from = runtime.gameClock();
        while (!condition() && runtime.gameClock() - from < limit) runtime.runFrame();
        return runtime.gameClock();
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    static sw::GameObject& object(const std::string& path) { return sw::testing::objectAt(path); }
    template <class T>
    static T& component(const sw::GameObject* o) {
        // Takes a null object as well as a missing component and throws for both; GoogleTest turns
        // the exception into a failure of the running test instead of a crash.
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("a missing object or component");
        return *c;
    }
    // A running total since the scene was loaded, so tests compare it with a count taken earlier.
    static int blasts() { return component<sw::AudioSource>(&object("SoundManager/Blast")).playCount(); }
    static std::vector<sw::GameObject*> enemies() { return sw::GameObject::findAllWithTag("Enemy"); }
    static int shownChildren(const sw::GameObject& parent) {
        int shown = 0;
        for (std::size_t i = 0; i < parent.childCount(); ++i) shown += parent.child(i)->activeSelf() ? 1 : 0;
        return shown;
    }
    // A rocket as the launcher's missile is: a kinematic trigger with a mesh.
    static sw::GameObject* rocketAt(sw::Vec3 position) {
        sw::GameObject* rocket = sw::GameObject::create("TestRocket");
        rocket->setTag("Rocket");
        rocket->transform().setPosition(position);
        auto* body = rocket->addComponent<sw::Rigidbody>();
        // The body is moved by nobody here, and with neither physics nor gravity acting on it the
        // rocket stays where it was placed. The trigger box lets it overlap a zone without pushing
        // the robot.
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = rocket->addComponent<sw::BoxCollider>();
        box->isTrigger = true;
        box->setSize({0.3f, 0.3f, 0.6f});
        rocket->addComponent<sw::MeshRenderer>();
        return rocket;
    }

    sw::Runtime runtime;
};

TEST_F(BattleLevelsTest, EachEnemyRobotComesWithItsRocketZoneAndOneMarkerThatGoesWithIt) {
    startLevel(17);
    // Enemies arrive some time after the level starts. The two extra frames below give their
    // markers time to appear.
    runUntilTrue([] { return !enemies().empty(); }, 12.0);
    runFrames(2);
    // Raw pointers, valid only until the robots are destroyed. After the kill below only the size
    // of this vector is used, and the first robot is followed through a handle.
    const std::vector<sw::GameObject*> wave = enemies();
    ASSERT_GE(wave.size(), 2u);
    for (const sw::GameObject* enemy : wave) {
        const sw::GameObject* zone = enemy->findChild("RocketZone");
        ASSERT_NE(zone, nullptr);
        const auto* handler = zone->getComponent<RocketDamage_AreaHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_TRUE(handler->isEnemy);
        const sw::GameObject* indicator = enemy->findChild("Indicator");
        ASSERT_NE(indicator, nullptr);
        const auto* navigator = indicator->getComponent<enemyNaviagtorScript>();
        ASSERT_NE(navigator, nullptr);
        EXPECT_EQ(navigator->go.get(), enemy) << "each copy tracks its own robot";
    }
    const sw::GameObject& markers = object("HUD/EnemyMarkers/Markers");
    // Each enemy owns two marker objects, of which one is shown at a time: three robots give 6
    // children and 3 shown.
    EXPECT_EQ(markers.childCount(), 2 * wave.size());
    EXPECT_EQ(shownChildren(markers), static_cast<int>(wave.size())) << "one marker shows per enemy";

    // Robots sent to the same spawn point stand together, and one rocket strikes them all.
    const sw::Handle<sw::GameObject> target = wave.front();
    const sw::Vec3 at = wave.front()->transform().position();
    int struck = 0;
    for (const sw::GameObject* enemy : wave) {
        const sw::Vec3 p = enemy->transform().position();
        // Within 0.85 m on both axes counts as standing at the same spot. The first robot matches
        // itself, so the count is at least 1.
        struck += std::fabs(p.x - at.x) < 0.85f && std::fabs(p.z - at.z) < 0.85f ? 1 : 0;
    }
    const int blastsBefore = blasts();
    const sw::Handle<sw::GameObject> rocket = rocketAt(at);
    runFrames(3);
    EXPECT_TRUE(component<kits::EnemyDamage>(target.get()).isDead);
    // Every robot struck plays its own blast and adds one kill, even though a single rocket did
    // it.
    EXPECT_EQ(blasts(), blastsBefore + struck);
    EXPECT_EQ(component<GamePlayManager>(&object("GamePlayManager")).enemiesKilledSoFar, struck);
    EXPECT_FALSE(component<sw::MeshRenderer>(rocket.get()).enabled());

    // The body stays for a while after death, so the wait is for its removal and not for the kill.
    runUntilTrue([&] { return !target; }, 5.0);
    runFrames(2);
    EXPECT_FALSE(rocket);
    // With three robots and two struck, 2 * (3 - 2) = 2 marker objects remain.
    EXPECT_EQ(markers.childCount(), 2 * (wave.size() - static_cast<std::size_t>(struck)))
        << "the fallen robots' markers went with them";
}

TEST_F(BattleLevelsTest, TheHarbourRainsAMeteorSwarmOnTheRobotEveryTenSeconds) {
    startLevel(18);
    auto swarm = [] { return sw::GameObject::findAllWithTag("Meteor"); };
    const double first = runUntilTrue([&] { return !swarm().empty(); }, 5.0);
    ASSERT_EQ(swarm().size(), 1u);
    // Remembers which swarm came first. The second is recognised by being a different object, not
    // by a count of two, because the first may already be gone when it appears.
    const sw::Handle<sw::GameObject> firstSwarm = swarm().front();
    EXPECT_EQ(swarm().front()->transform().position(), (sw::Vec3{240, 80, 60}));
    const double second = runUntilTrue(
        [&] {
            for (sw::GameObject* s : swarm())
                if (s != firstSwarm.get()) return true;
            return false;
        },
        12.0);
    // Both times are absolute clock readings, so their difference is the interval between the
    // swarms.
    EXPECT_NEAR(second - first, 10.0, 0.1);
    // A swarm lives as long as the interval between swarms, so the first disappears at about the
    // moment the second arrives. These frames absorb the difference in order.
    runFrames(2);
    EXPECT_FALSE(firstSwarm) << "a swarm lasts its ten seconds";
}

// Level 15's scripted rescue robot: its route clip walks it, has it run at 5 s and idle at 9 s,
// while it follows its path to the ruins.
TEST_F(BattleLevelsTest, TheRescueRobotWalksRunsAndIdlesAlongItsRoute) {
    startLevel(15);
    runFrames(3);
    sw::GameObject& robot = object("LevelHandler/Level15/RescueRobot");
    const auto& model = component<sw::Animation>(&object("LevelHandler/Level15/RescueRobot/Model"));
    const double start = runtime.gameClock();
    const sw::Vec3 from = robot.transform().position();
    // Runs to a moment counted from `start`. The condition never holds, so the limit alone ends
    // the run, and working from the fixed start keeps frame rounding from adding up over several
    // calls.
    auto at = [&](double seconds) { runUntilTrue([] { return false; }, start + seconds - runtime.gameClock()); };
    // Each check sits half a second after a change of clip, clear of the exact moment of the
    // switch.
    at(0.5);
    EXPECT_EQ(model.currentClip(), "walking");
    EXPECT_TRUE(component<RobotController>(&robot).isWalkingSound);
    at(5.5);
    EXPECT_EQ(model.currentClip(), "running");
    at(9.5);
    EXPECT_EQ(model.currentClip(), "idle");
    EXPECT_FALSE(component<RobotController>(&robot).isWalkingSound);
    EXPECT_GT(sw::distance(robot.transform().position(), from), 10.0f);
}

// The harbours' ambient motion: the water's texture scrolls by its amount a frame on a copy of its
// material, the drifting boat is pushed along its heading and the crane's winch turns.
TEST_F(BattleLevelsTest, TheHarbourWaterScrollsTheBoatDriftsAndTheWinchTurns) {
    startLevel(18);
    runFrames(3);
    const auto& water = component<sw::MeshRenderer>(&object("LevelHandler/Level18/HarbourWater"));
    // Read after three frames and compared as a difference, so the scroll already done does not
    // matter: 60 frames adding 0.12 make 0.002 a frame.
    const float offset = water.material->mainTextureOffset.x;
    // A copy of the position, not a reference, so it keeps the old value while the boat moves.
    const sw::Vec3 boat = object("LevelHandler/Level18/DriftingBoat").transform().position();
    runFrames(60);
    EXPECT_NEAR(water.material->mainTextureOffset.x - offset, 0.12f, 1e-4f);
    EXPECT_GT(object("LevelHandler/Level18/DriftingBoat").transform().position().x, boat.x + 0.3f);

    // The crane belongs to another level, so the scene is loaded again and its objects are looked
    // up afresh.
    startLevel(13);
    runFrames(3);
    const float winch = object("LevelHandler/Level13/Crane/Winch").transform().localEulerAngles().x;
    runFrames(5);
    // Only a change is asked for, because an Euler angle can wrap and a larger value is not
    // guaranteed.
    EXPECT_NE(object("LevelHandler/Level13/Crane/Winch").transform().localEulerAngles().x, winch);
    EXPECT_TRUE(sw::Log::contains("rotation change "));
}

} // namespace
} // namespace steelwing::testing
