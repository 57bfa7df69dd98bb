// The robot battle: wave sizes within their bounds, the draw-and-compare rule against the previous
// wave, spawning at the chosen points, and the opening with its timings.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "robot_hud/robot_battle_handler.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// Drives RobotBattleHandler over hand-built spawn points and checks the size of a wave, the points
// it picks and the enemies that appear. battle() builds and activates the scene, script() then
// replaces the runtime's random source, and SelectSpawnPositions() or ManageEnemies() draws a wave
// that wave() and spawned() read back. In a script the first integer is the wave size and those
// after it are spawn point indices, redraws included. The last test builds its own scene because
// it lets the opening play at short timings.
class RobotBattleTest : public ScenePieceTest {
protected:
    // A battle with `points` spawn points (point i at x = 10 i, turned i * 10 degrees) and a
    // template enemy; the opening waits a day, so only what a test calls happens.
    RobotBattleHandler& battle(int points, int minimum, int maximum) {
        sw::GameObject* prefabs = held("Prefabs");
        // The template sits under an inactive parent, so it is not active in the scene and the
        // enemy counts below leave it out: a wave of three is expected to give three tagged
        // objects, not four.
        enemy = object("EnemyRobot", prefabs);
        enemy->setTag("Enemy");
        sw::GameObject* director = held("Battle");
        auto* b = director->addComponent<RobotBattleHandler>();
        for (int i = 0; i < points; ++i) {
            // Position and yaw both encode the index, so an enemy found at x = 20 and turned 20
            // degrees must have come from point 2.
            sw::GameObject* p = object("Spawn" + std::to_string(i));
            p->transform().setPosition({10.0f * static_cast<float>(i), 0, 5});
            p->transform().setEulerAngles({0, 10.0f * static_cast<float>(i), 0});
            b->spawnPositions.push_back(p);
        }
        b->enemyPrefab = enemy;
        b->minimumEnemiesToSpawn = minimum;
        b->maximumEnemiesToSpawn = maximum;
        b->group2ActiveTime = 86400.0f;
        director->setActive(true);
        return *b;
    }
    void script(std::vector<int> integers) {
        runtime.setRandomSource(std::make_unique<sw::ScriptedRandom>(std::move(integers)));
    }
    // newPositions may be longer than the wave, so only its first numberOfEnemiesToSpawn entries
    // count. The list must hold at least that many, or the range runs past its end.
    static std::vector<int> wave(const RobotBattleHandler& b) {
        return {b.newPositions.begin(), b.newPositions.begin() + b.numberOfEnemiesToSpawn};
    }
    static std::vector<sw::GameObject*> spawned() { return sw::GameObject::findAllWithTag("Enemy"); }

    sw::GameObject* enemy = nullptr;
};

TEST_F(RobotBattleTest, WaveSizesStayBelowTheMaximumAndEqualBoundsGiveThatSize) {
    struct Case {
        int minimum, maximum;
        std::set<int> sizes;
    };
    // The maximum is exclusive, so 2..5 gives 2, 3 or 4, while equal bounds of 3 still give 3.
    // Eight points leave the first slot at least four that a previous wave of up to four did not
    // use.
    for (const Case& c : {Case{2, 5, {2, 3, 4}}, Case{3, 3, {3}}}) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        RobotBattleHandler& b = battle(8, c.minimum, c.maximum);
        std::set<int> seen;
        std::vector<int> reported;
        Listener<RobotBattleHandler::EnemiesCount> kills{RobotBattleHandler::SetEnemiesToKill,
                                                         [&](int count) { reported.push_back(count); }};
        // If the three sizes are equally likely, the chance that 200 waves miss one of them is
        // about 2 in 10^35.
        for (int i = 0; i < 200; ++i) {
            b.SelectSpawnPositions();
            seen.insert(b.numberOfEnemiesToSpawn);
            ASSERT_EQ(reported.back(), b.numberOfEnemiesToSpawn);
            ASSERT_EQ(b.lastEnemiesCount, b.numberOfEnemiesToSpawn);
        }
        EXPECT_EQ(seen, c.sizes);
    }
}

TEST_F(RobotBattleTest, AFirstWaveComparesNothingAndKeepsItsPicksForTheNext) {
    RobotBattleHandler& b = battle(6, 2, 5);
    script({3, 4, 4, 1});
    b.SelectSpawnPositions();
    EXPECT_EQ(wave(b), (std::vector<int>{4, 4, 1})) << "each first pick stands";
    EXPECT_EQ(b.lastEnemiesCount, 3);
    EXPECT_EQ((std::vector<int>{b.lastSpawnPosition.begin(), b.lastSpawnPosition.begin() + 3}),
              (std::vector<int>{4, 4, 1}));
}

// The previous wave stood at {3}: a first pick of 3 is drawn again until it differs; the second
// slot is taken as drawn, even at 3.
TEST_F(RobotBattleTest, OnlyTheFirstSlotIsKeptOffThePreviousWave) {
    RobotBattleHandler& b = battle(6, 1, 5);
    // Only the first lastEnemiesCount entries are the previous wave, so the zeros behind the 3 are
    // not compared.
    b.lastSpawnPosition = {3, 0, 0, 0};
    b.lastEnemiesCount = 1;
    // The trailing 1 would be the second slot's redraw, were it compared.
    script({2, 3, 3, 3, 5, 3, 1});
    b.SelectSpawnPositions();
    EXPECT_EQ(wave(b), (std::vector<int>{5, 3}));
    EXPECT_FALSE(b.positionMatched);

    // Against a wave of {5, 3}: 3 is refused at the second entry, 5 at the first; 0 passes both.
    script({2, 3, 5, 0, 0});
    b.SelectSpawnPositions();
    EXPECT_EQ(wave(b), (std::vector<int>{0, 0})) << "two slots may share a point";
}

TEST_F(RobotBattleTest, AWaveWithEveryPointTakenBeforeTakesItsDrawRatherThanLoopForever) {
    // With one point, the second wave can only draw the 0 that the first one used. Returning from
    // the second call is itself part of the check.
    RobotBattleHandler& b = battle(1, 1, 2);
    b.SelectSpawnPositions();
    b.SelectSpawnPositions();
    EXPECT_EQ(wave(b), (std::vector<int>{0}));
}

TEST_F(RobotBattleTest, ListsShorterThanAWaveGrowInsteadOfOverflowing) {
    RobotBattleHandler& b = battle(4, 4, 5);
    b.newPositions = {};
    b.lastSpawnPosition = {1};
    script({4, 0, 1, 2, 3});
    b.SelectSpawnPositions();
    EXPECT_EQ(wave(b), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(b.lastSpawnPosition.size(), 4u);
}

TEST_F(RobotBattleTest, EnemiesComeUpAtTheChosenPointsFacingTheirWay) {
    RobotBattleHandler& b = battle(5, 3, 4);
    script({3, 4, 2, 4});
    b.ManageEnemies();
    runFrames(1);
    std::vector<sw::GameObject*> enemies = spawned();
    ASSERT_EQ(enemies.size(), 3u);
    // Multisets make the comparison independent of the order in which the tagged objects are
    // found, yet keep both enemies at point 4.
    std::multiset<float> xs, yaws;
    for (sw::GameObject* e : enemies) {
        if (e == enemy) continue;
        xs.insert(e->transform().position().x);
        yaws.insert(std::round(e->transform().eulerAngles().y));
    }
    EXPECT_EQ(xs, (std::multiset<float>{20.0f, 40.0f, 40.0f}));
    EXPECT_EQ(yaws, (std::multiset<float>{20.0f, 40.0f, 40.0f}));
}

TEST_F(RobotBattleTest, AMissingSpawnPointOrTemplateSpawnsNothingThereAndSaysSo) {
    RobotBattleHandler& b = battle(3, 2, 3);
    // The list keeps its three entries, but entry 1 no longer leads to an object, so a wave at
    // points 1 and 2 yields one enemy.
    sw::GameObject::destroy(b.spawnPositions[1].get());
    runFrames(1);
    script({2, 1, 2});
    b.ManageEnemies();
    runFrames(1);
    EXPECT_EQ(spawned().size(), 1u);
    EXPECT_TRUE(sw::Log::contains("spawnPositions has no point 1"));

    b.enemyPrefab = nullptr;
    // Point 0 was not in the wave before, so the first pick needs no redraw. The count stays at
    // the one enemy left from that wave.
    script({2, 0, 0});
    b.ManageEnemies();
    runFrames(1);
    EXPECT_EQ(spawned().size(), 1u);
    EXPECT_TRUE(sw::Log::contains("no enemyPrefab"));
}

TEST_F(RobotBattleTest, TheOpeningHidesTheCityShowsTheSecondGroupThenStartsTheBattle) {
    sw::GameObject* city = object("LiveEnvironment");
    sw::GameObject* traffic = object("Traffic");
    sw::GameObject* rig = object("CutScene");
    sw::GameObject* group2 = held("Group2");
    sw::GameObject* prefabs = held("Prefabs");
    object("EnemyRobot", prefabs)->setTag("Enemy");
    sw::GameObject* director = held("Battle");
    auto* b = director->addComponent<RobotBattleHandler>();
    b->enemyPrefab = prefabs->child(0);
    b->spawnPositions = {object("Spawn0"), object("Spawn1")};
    // Bounds 2 and 3 allow only a size of 2, so the count is certain without a script.
    b->minimumEnemiesToSpawn = 2;
    b->maximumEnemiesToSpawn = 3;
    b->cutScene = rig;
    // The waits add up: the second group appears at 3 s and the battle starts at 3 + 4 = 7 s.
    b->group2ActiveTime = 3.0f;
    b->cutSceneLength = 4.0f;
    b->group2Objects = {group2};
    b->liveEnvironment = city;
    b->traffic = traffic;
    std::vector<std::string> heard;
    Listener<RobotBattleHandler::EnemiesCount> kills{
        RobotBattleHandler::SetEnemiesToKill, [&](int count) { heard.push_back("kill " + std::to_string(count)); }};
    // The text records whether the rig was still up when the event was raised; the plain
    // "objective" expected below means it was put away first.
    Listener<RobotBattleHandler::ShowObjective> objective{RobotBattleHandler::ShowLevelObjective, [&] {
                                                              heard.push_back(rig->activeSelf() ? "objective, rig up"
                                                                                                : "objective");
                                                          }};

    director->setActive(true);
    markStart();
    runFrames(1);
    EXPECT_FALSE(city->activeSelf());
    EXPECT_FALSE(traffic->activeSelf());
    runUntil(3.0 - frame);
    EXPECT_FALSE(group2->activeSelf());
    runUntil(3.0 + frame);
    EXPECT_TRUE(group2->activeSelf());
    runUntil(7.0 - frame);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(rig->activeSelf());
    runUntil(7.0 + frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"kill 2", "objective"}));
    EXPECT_EQ(spawned().size(), 2u);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(city->activeSelf());
    EXPECT_TRUE(traffic->activeSelf());
    runUntil(30.0);
    EXPECT_EQ(heard.size(), 2u) << "later waves wait for ManageEnemies";
}

} // namespace
} // namespace steelwing::testing
