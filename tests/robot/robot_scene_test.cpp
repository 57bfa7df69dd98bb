// The robot in a real scene file, under fire from two enemies, with its weapons wired to the
// enemies' damage the way the gameplay controller wires them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "kits/shooter/enemy_attack.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/homing_missile_launcher.h"
#include "robot/launcher_mechanics_handler.h"
#include "robot/mini_gun_fire_script_handler.h"
#include "robot_test_support.h"

namespace steelwing::testing {
namespace {

using Gun = MiniGun_FireScript_Handler;

class RobotUnderFireTest : public RobotTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.scenes().loadFile("RobotUnderFire", STEELWING_ROBOT_TEST_DATA "/robot_under_fire.scene.json"))
            << (runtime.scenes().lastErrors().empty() ? "" : runtime.scenes().lastErrors().front());
        robot = sw::GameObject::find("Robot");
        grunt = sw::GameObject::find("Grunt");
        sniper = sw::GameObject::find("Sniper");
        ASSERT_TRUE(robot && grunt && sniper);
        extension = robot->getComponent<HeroControllerExtension>();
        extension->ShowWeaponary(); // as the level set-up asks for a shooting level
    }

    // Deals the damage of one hit report, as the gameplay controller does.
    void damage(sw::GameObject* enemy, float amount) {
        if (auto* hp = enemy ? enemy->getComponent<kits::EnemyDamage>() : nullptr)
            hp->ApplyDamage(amount, {}, {}, &robot->transform(), true, false, nullptr, 0.0f);
    }
    void setGunsFiring(bool firing) {
        for (const char* path : {"Robot/MiniGun", "Robot/MiniGun2"}) {
            sw::GameObject* gun = sw::GameObject::find(path);
            ASSERT_NE(gun, nullptr) << path;
            if (auto* handler = gun->getComponent<Gun>()) handler->fireButton_State(firing);
        }
    }

    sw::GameObject* robot = nullptr;
    sw::GameObject* grunt = nullptr;
    sw::GameObject* sniper = nullptr;
    HeroControllerExtension* extension = nullptr;

    std::vector<float> health;
    Listener<HeroControllerExtension::NormalizedHealth> onHealth{HeroControllerExtension::NormalizedHealthLeft,
                                                                 [this](float v) { health.push_back(v); }};
    Listener<kits::EnemyAttack::ConsumeHealth> onShot{kits::EnemyAttack::ConsumePlayerHealth,
                                                      [this](float d) { extension->ApplyDamage(d); }};
    int gunReports = 0;
    Listener<Gun::BulletsFired> onBullets{Gun::GunBulletsFired, [this](sw::GameObject* enemy) {
                                              ++gunReports;
                                              damage(enemy, static_cast<float>(sw::Random::range(3, 8)));
                                          }};
    std::vector<sw::GameObject*> rocketHits;
    Listener<HomingMissile_Launcher::RocketLauncherFired> onRocket{
        HomingMissile_Launcher::RocketFired, [this](sw::GameObject* enemy, HomingMissile_Launcher* missile) {
            rocketHits.push_back(enemy);
            missile->DestroyGameobject();
            damage(enemy, 2000.0f);
        }};
    Counter kills{kits::EnemyDamage::EnemyKilled};
};

TEST_F(RobotUnderFireTest, TheRobotTakesFireThenItsMissileAndItsMinigunsKillTheEnemies) {
    // The enemies close in and shoot; the robot's health falls.
    runSeconds(4.0);
    ASSERT_FALSE(health.empty());
    EXPECT_LT(extension->healthLeft, 200.0f);
    EXPECT_GT(extension->healthLeft, 0.0f);
    EXPECT_FLOAT_EQ(health.back(), extension->healthLeft / 200.0f);
    const sw::GameObject* crossHair = sw::GameObject::find("HUD/CrossHair");
    ASSERT_NE(crossHair, nullptr);
    EXPECT_TRUE(crossHair->activeSelf()); // the grunt stands on the aim line

    // A missile goes for the nearer enemy, the sniper, and kills it.
    const sw::GameObject* launcherObject = sw::GameObject::find("Robot/Launcher");
    auto* launcher = launcherObject ? launcherObject->getComponent<LauncherMechanics_Handler>() : nullptr;
    ASSERT_NE(launcher, nullptr);
    launcher->rocketLauncher_Clicked();
    runSeconds(2.0);
    ASSERT_EQ(rocketHits.size(), 1u);
    EXPECT_EQ(rocketHits[0], sniper);
    EXPECT_EQ(kills.count, 1);
    EXPECT_EQ(sw::GameObject::findAllWithTag("Blast").size(), 1u);

    // The miniguns bring the grunt down: one kill more.
    const float beforeGuns = extension->healthLeft;
    setGunsFiring(true);
    runSeconds(0.5);
    EXPECT_EQ(kills.count, 2);
    const auto* gruntHealth = grunt->getComponent<kits::EnemyDamage>();
    ASSERT_NE(gruntHealth, nullptr);
    EXPECT_TRUE(gruntHealth->isDead);
    EXPECT_GE(gunReports, 2 * 100 / 7); // both guns, one report each per frame
    setGunsFiring(false);

    // With both enemies dead the robot takes no more fire; their bodies are cleared away.
    runSeconds(2.0);
    EXPECT_LE(extension->healthLeft, beforeGuns);
    const float afterFight = extension->healthLeft;
    runSeconds(2.0);
    EXPECT_FLOAT_EQ(extension->healthLeft, afterFight);
    EXPECT_TRUE(sw::GameObject::findAllWithTag("Enemy").empty());
    EXPECT_EQ(kills.count, 2);
}

} // namespace
} // namespace steelwing::testing
