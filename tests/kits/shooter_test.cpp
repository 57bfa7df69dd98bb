#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/random.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/shooter/enemy_ai.h"
#include "kits/shooter/enemy_attack.h"
#include "kits/shooter/enemy_damage.h"
#include "kits/shooter/player_target.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

class ShooterTest : public KitTest {
protected:
    void SetUp() override {
        player = object("Player", {0, 1, 0}, "Player");
        box(player, {1, 2, 1});
        player->addComponent<PlayerTarget>();
        enemy = object("Enemy", {0, 1, 10}, "Enemy");
        enemy->setActive(false); // comes up with its fields set, as from a scene
        box(enemy, {1, 2, 1}); // the muzzle starts inside it: shots must pass through
        damage = enemy->addComponent<EnemyDamage>();
        ai = enemy->addComponent<EnemyAI>();
        ai->setEnabled(false);
        attack = enemy->addComponent<EnemyAttack>();
        attack->damage = 4.0f;
        attack->fireInterval = 0.5f;
        enemy->setActive(true);
    }

    sw::GameObject* player = nullptr;
    sw::GameObject* enemy = nullptr;
    EnemyDamage* damage = nullptr;
    EnemyAI* ai = nullptr;
    EnemyAttack* attack = nullptr;
};

TEST_F(ShooterTest, AnEnemyDiesOnceAndIsReportedOnce) {
    int killed = 0;
    std::vector<bool> falls;
    Listener<EnemyDamage::EnemyDied> onKill(EnemyDamage::EnemyKilled, [&] { ++killed; });
    Listener<EnemyDamage::Fell> onFall(EnemyDamage::EnemyFell, [&](bool explosion) { falls.push_back(explosion); });
    ai->setEnabled(true);
    auto* hitBody = body(enemy);
    damage->hitPoints = 10.0f;
    damage->removeAfterDeath = 0.5f;

    damage->takeDamage(4.0f);
    EXPECT_FLOAT_EQ(damage->hitPoints, 6.0f);
    EXPECT_EQ(killed, 0);

    damage->ApplyDamage(20.0f, {0, 0, 1}, {}, &player->transform(), true, true, hitBody, 10.0f);
    EXPECT_FLOAT_EQ(damage->hitPoints, 0.0f);
    EXPECT_TRUE(damage->isDead);
    EXPECT_TRUE(damage->lastHitFromPlayer);
    EXPECT_EQ(damage->lastAttacker.get(), &player->transform());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(falls, std::vector<bool>{true});
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(attack->enabled());
    EXPECT_FLOAT_EQ(hitBody->velocity.z, 10.0f); // thrown by the blow

    damage->takeDamage(50.0f);
    damage->takeDamage(-5.0f);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(damage->hitPoints, 0.0f);

    const sw::Handle<sw::GameObject> corpse(enemy);
    runSeconds(0.4);
    EXPECT_TRUE(corpse);
    runSeconds(0.2);
    EXPECT_FALSE(corpse);
}

TEST_F(ShooterTest, AShotOnThePlayerDrawsItsDamageBetweenOnceAndTwiceTheGunsDamage) {
    // Scripted draws far outside the range come back clamped to the range the gun asked for.
    runtime.setRandomSource(std::make_unique<sw::ScriptedRandom>(std::vector<int>{}, std::vector<float>{-1000, 1000, 6}));
    std::vector<float> reported;
    int fired = 0;
    Listener<EnemyAttack::ConsumeHealth> onHit(EnemyAttack::ConsumePlayerHealth, [&](float d) { reported.push_back(d); });
    Listener<EnemyAttack::Fired> onFire(EnemyAttack::EnemyFired, [&] { ++fired; });
    EXPECT_TRUE(attack->fire());
    EXPECT_TRUE(attack->fire());
    EXPECT_TRUE(attack->fire());
    EXPECT_EQ(reported, (std::vector<float>{4, 8, 6}));
    EXPECT_FLOAT_EQ(attack->lastDamage, 6.0f);
    EXPECT_EQ(fired, 3);

    // And with the run's own random numbers, at the gun's rate.
    runtime.setRandomSource(std::make_unique<sw::SeededRandom>(7));
    reported.clear();
    runSeconds(0.45);
    EXPECT_TRUE(reported.empty()); // the first shot comes one interval after the gun is up
    runSeconds(5.0);
    EXPECT_EQ(reported.size(), 10u);
    for (float d : reported) {
        EXPECT_GE(d, 4.0f);
        EXPECT_LE(d, 8.0f);
    }
}

// The player on a flying vehicle: the shot is dealt to the vehicle's own damage, not the robot's health.
TEST_F(ShooterTest, AShotOnThePlayersAircraftDamagesTheAircraftInsteadOfReportingHealth) {
    auto* aircraft = player->addComponent<AircraftDamage>();
    aircraft->hitPoints = 20.0f;
    int healthReports = 0, aircraftHits = 0;
    Listener<EnemyAttack::ConsumeHealth> onHealth(EnemyAttack::ConsumePlayerHealth, [&](float) { ++healthReports; });
    Listener<AircraftDamage::Hit> onHit(AircraftDamage::AircraftHit, [&](sw::GameObject*) { ++aircraftHits; });
    EXPECT_TRUE(attack->fire());
    EXPECT_EQ(healthReports, 0);
    EXPECT_EQ(aircraftHits, 1);
    EXPECT_FLOAT_EQ(aircraft->hitPoints, 20.0f - attack->lastDamage);
}

enum class Miss { wallInTheWay, noPlayerTarget, noPlayerTag };

class ShotMissTest : public ShooterTest, public ::testing::WithParamInterface<Miss> {};

TEST_P(ShotMissTest, AShotThatDoesNotStrikeThePlayersBodyReportsNoDamageButStillSounds) {
    switch (GetParam()) {
    case Miss::wallInTheWay: box(object("Wall", {0, 1, 5}), {4, 4, 0.5f}); break;
    case Miss::noPlayerTarget: sw::GameObject::destroy(player->getComponent<PlayerTarget>()); break;
    case Miss::noPlayerTag: player->setTag("Untagged"); break;
    }
    runFrames(1);
    int hits = 0, fired = 0;
    Listener<EnemyAttack::ConsumeHealth> onHit(EnemyAttack::ConsumePlayerHealth, [&](float) { ++hits; });
    Listener<EnemyAttack::Fired> onFire(EnemyAttack::EnemyFired, [&] { ++fired; });
    EXPECT_FALSE(attack->fire());
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotMissTest, ::testing::Values(Miss::wallInTheWay, Miss::noPlayerTarget, Miss::noPlayerTag));

TEST_F(ShooterTest, AnEnemyHoldsFireWhileThePlayerIsOutOfRange) {
    attack->range = 5.0f;
    int fired = 0;
    Listener<EnemyAttack::Fired> onFire(EnemyAttack::EnemyFired, [&] { ++fired; });
    runSeconds(2.0);
    EXPECT_EQ(fired, 0);
    player->transform().setPosition({0, 1, 6});
    runSeconds(0.3); // ready: it fires as soon as the player steps into range ...
    EXPECT_EQ(fired, 1);
    runSeconds(0.3); // ... and then at its rate
    EXPECT_EQ(fired, 2);
}

TEST_F(ShooterTest, TheEnemyClosesInToItsStoppingDistanceFacingThePlayer) {
    attack->setEnabled(false);
    ai->setEnabled(true);
    ai->stoppingDistance = 4.0f;
    ai->moveSpeed = 3.0f;
    enemy->transform().setEulerAngles({0, 90, 0}); // looking away to the side
    runSeconds(1.0);
    EXPECT_NEAR(enemy->transform().position().z, 7.0f, 0.1f);
    runSeconds(4.0);
    EXPECT_NEAR(enemy->transform().position().z, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(enemy->transform().position().y, 1.0f);
    EXPECT_TRUE(sw::approxEqual(enemy->transform().forward(), {0, 0, -1}, 1e-4f));

    ai->sightRange = 3.0f; // the player is out of sight: it stays
    player->transform().setPosition({0, 1, -20});
    runSeconds(1.0);
    EXPECT_NEAR(enemy->transform().position().z, 4.0f, 1e-4f);
}

// An enemy that has settled facing the player skips the steps that would change nothing; a turn
// given it from outside, or to the group it stands in, must still be undone.
TEST_F(ShooterTest, ASettledEnemyTurnsBackWhenItOrItsGroupIsTurned) {
    attack->setEnabled(false);
    sw::GameObject* group = object("Enemies", {0, 1, 6}); // where the enemy stops
    enemy->transform().setParent(&group->transform());
    ai->setEnabled(true);
    const auto facesThePlayer = [&] {
        return sw::approxEqual(enemy->transform().forward(), {0, 0, -1}, 1e-4f);
    };
    runSeconds(3.0);
    ASSERT_NEAR(enemy->transform().position().z, 6.0f, 1e-4f);
    EXPECT_TRUE(facesThePlayer());
    const sw::Quat settled = enemy->transform().localRotation();
    runSeconds(0.5);
    EXPECT_EQ(enemy->transform().localRotation(), settled);

    enemy->transform().setLocalEulerAngles({0, 90, 0});
    runSeconds(1.0);
    EXPECT_TRUE(facesThePlayer());

    group->transform().setEulerAngles({0, 45, 0}); // turns the enemy where it stands
    EXPECT_FALSE(facesThePlayer());
    runSeconds(1.0);
    EXPECT_TRUE(facesThePlayer());
    EXPECT_NEAR(enemy->transform().position().z, 6.0f, 1e-4f);
}

// A settled enemy skips its steps while the player's ground position, its own placement and its
// tuning hold still (the player's height does not count): each of them changing must wake it.
struct Wake {
    const char* what;
    std::function<void(sw::GameObject& player, sw::GameObject& enemy, EnemyAI& ai)> change;
    float settledZ; // where the enemy stands once it has followed
};

class SettledEnemyWakeTest : public ShooterTest, public ::testing::WithParamInterface<Wake> {};

TEST_P(SettledEnemyWakeTest, ASettledEnemyFollowsWhenWhatItStoodOnChanges) {
    attack->setEnabled(false);
    ai->setEnabled(true);
    ai->stoppingDistance = 4.0f;
    ai->moveSpeed = 3.0f;
    runSeconds(3.0);
    ASSERT_NEAR(enemy->transform().position().z, 4.0f, 1e-4f);
    player->transform().setPosition({0, 1.5f, 0}); // only higher: nothing to follow
    runSeconds(0.5);
    ASSERT_NEAR(enemy->transform().position().z, 4.0f, 1e-4f);

    GetParam().change(*player, *enemy, *ai);
    runSeconds(3.0);
    EXPECT_NEAR(enemy->transform().position().z, GetParam().settledZ, 1e-4f) << GetParam().what;
    EXPECT_TRUE(sw::approxEqual(enemy->transform().forward(), {0, 0, -1}, 1e-4f)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledEnemyWakeTest,
    ::testing::Values(
        Wake{"the player walks off", [](auto& player, auto&, auto&) { player.transform().setPosition({0, 1, -3}); },
             1.0f},
        Wake{"a shorter stopping distance", [](auto&, auto&, auto& ai) { ai.stoppingDistance = 2.0f; }, 2.0f},
        Wake{"pushed away from outside", [](auto&, auto& enemy, auto&) { enemy.transform().setPosition({0, 1, 8}); },
             4.0f},
        Wake{"its group moved",
             [](auto&, auto& enemy, auto&) {
                 sw::GameObject* group = sw::GameObject::create("Enemies");
                 enemy.transform().setParent(&group->transform());
                 group->transform().setPosition({0, 0, 5});
             },
             4.0f}));

} // namespace
} // namespace kits::testing
