// The HUD controller in the real "GamePlay" scene: its buttons and their events, the level-type
// flags, the three canvases and the rocket button's refill overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "menus/sound_manager.h"
#include "tests/robot/gameplay_scene.h"

namespace steelwing::testing {
namespace {

// These tests drive the HUD controller inside the loaded scene, with level 5 started afresh for
// each one. They click real buttons or call the controller directly, then read back the raised
// events, level flags, active canvases and the rocket button's overlay. The refill tests extend
// this fixture with a clock that starts at the first change of the rocket button, so every time in
// them is measured from that moment.
class HudControllerTest : public GamePlaySceneTest {
protected:
    void SetUp() override { startLevel(5); }
};

// Which event each control raises, by the order the events were heard.
TEST_F(HudControllerTest, EachControlRaisesItsEvent) {
    // Declared before the subscriptions, so it outlives them: their handlers write to it by
    // reference.
    std::vector<std::string> heard;
    // The name is captured by value because the parameter is gone once this helper returns, while
    // the handler runs much later.
    auto noting = [&](const char* name) { return [&heard, name] { heard.push_back(name); }; };
    Subscription<GpUiManager::FlyPressed> fly{GpUiManager::OnFlyPressed, noting("fly")};
    // The fire event carries a held flag, so press and release are noted as two different entries.
    Subscription<GpUiManager::FirePressed> fire{GpUiManager::OnFirePressed, [&](bool held) {
                                                    heard.push_back(held ? "fire held" : "fire let go");
                                                }};
    Subscription<GpUiManager::EquipWeaponPressed> equip{GpUiManager::OnEquipWeaponPressed, noting("equip")};
    Subscription<GpUiManager::RocketFirePressed> rocket{GpUiManager::OnRocketFirePressed, noting("rocket")};
    Subscription<GpUiManager::PickUpPressed> pickUp{GpUiManager::OnPickUpPressed, noting("pick up")};
    Subscription<GpUiManager::SwitchTojetMode> toBike{GpUiManager::OnSwitchTojetMode, noting("to bike")};
    Subscription<GpUiManager::FlyingCarMode> toFlying{GpUiManager::OnFlyingCarMode, noting("to flying bike")};
    Subscription<GpUiManager::SwitchToRobotMode> toRobot{GpUiManager::OnSwitchToRobotMode, noting("to robot")};
    Subscription<GpUiManager::JetBoost> boost{GpUiManager::OnBoost, noting("boost")};
    Subscription<GpUiManager::JetBoostDeactive> boostOff{GpUiManager::OnBoostDeactive, noting("boost off")};
    Subscription<GpUiManager::GroundCarMode> land{GpUiManager::OnGroundCarMode, noting("land")};

    GpUiManager& ui = hud();
    // The buttons tapped below are spread over all three canvases, so each canvas is opened first.
    // The convert button lies directly under the HUD and is switched on by hand.
    ui.RobotControlsActive();
    ui.RccControlsActive();
    ui.JetControlsActive();
    object("HUD/ConvertToJetButton").setActive(true);
    auto tap = [](const char* path) { EXPECT_TRUE(component<sw::Button>(path).click()) << path; };
    // A held control reports twice: the press raises the boost and the release ends it, giving two
    // entries from one button.
    auto hold = [](const char* path) {
        EXPECT_TRUE(component<sw::Button>(path).press()) << path;
        EXPECT_TRUE(component<sw::Button>(path).release()) << path;
    };
    tap("HUD/RobotControls/FlyButton");
    // The scene's fire control goes to the gameplay controller, whose guns open first; the
    // HUD's own fire report stays for scenes that want it.
    ui.fireButtonPressed(true);
    ui.fireButtonPressed(false);
    tap("HUD/RobotControls/EquipWeaponButton");
    tap("HUD/RobotControls/RocketButton");
    tap("HUD/RobotControls/PickUpButton");
    // This button raises OnSwitchTojetMode, which is noted as "to bike" in the list.
    tap("HUD/ConvertToJetButton");
    tap("HUD/RccControls/FlyingBikeButton");
    tap("HUD/RccControls/RobotModeButton");
    hold("HUD/JetControls/BoostButton");
    tap("HUD/JetControls/LandButton");
    // The whole list is compared, so a missing, repeated or additional event fails the test as
    // surely as a wrong order. Eight taps, one hold and two direct fire calls make 8 + 2 + 2 = 12
    // entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"fly", "fire held", "fire let go", "equip", "rocket", "pick up",
                                               "to bike", "to flying bike", "to robot", "boost", "boost off",
                                               "land"}));
}

TEST_F(HudControllerTest, PickingUpHidesThePickUpControlEvenWithNobodyListening) {
    hud().RobotControlsActive();
    // Without this check the test could pass on a control that was never shown.
    ASSERT_TRUE(active("HUD/RobotControls/PickUpButton"));
    hud().pickUpButtonPressed();
    EXPECT_FALSE(active("HUD/RobotControls/PickUpButton"));
}

TEST_F(HudControllerTest, LevelTypesOnlyEverAddAFlag) {
    GpUiManager& ui = hud();
    auto flags = [&] { return std::vector<bool>{ui.isShootingLevel, ui.isRescueLevel, ui.isDualLevel}; };
    // Types 0 and 4 lie just outside the range 1 to 3 and set nothing.
    ui.SetLevelType(0);
    ui.SetLevelType(4);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    // Type 2 sets the rescue flag but leaves the shooting flag from type 1 standing; type 3 then
    // adds the last one. No call clears an earlier flag.
    ui.SetLevelType(1);
    ui.SetLevelType(2);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, false}));
    ui.SetLevelType(3);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
}

TEST_F(HudControllerTest, EachFormShowsItsOwnCanvas) {
    GpUiManager& ui = hud();
    const std::pair<std::function<void()>, std::function<void()>> canvases[] = {
        {[&] { ui.RobotControlsActive(); }, [&] { ui.RobotControlsHide(); }},
        {[&] { ui.RccControlsActive(); }, [&] { ui.RccControlsHide(); }},
        {[&] { ui.JetControlsActive(); }, [&] { ui.JetControlsHide(); }},
    };
    // The paths must stay in the same order as the show and hide pairs above, because one index
    // selects from both.
    const char* paths[] = {"HUD/RobotControls", "HUD/RccControls", "HUD/JetControls"};
    for (std::size_t shown = 0; shown < 3; ++shown) {
        canvases[shown].first();
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(active(paths[i]), i == shown) << paths[i];
        // Each canvas is hidden before the next is shown, so a canvas left open by its hide call
        // would fail the following round.
        canvases[shown].second();
        EXPECT_FALSE(active(paths[shown]));
    }
}

TEST_F(HudControllerTest, PickingUpBringsBackTheFirstThreeCommonControls) {
    GpUiManager& ui = hud();
    ui.RobotControlsActive();
    // All common controls are switched off first, so those active afterwards were brought back by
    // HasPickedUp: indices 0 to 2 return and the rest stay off.
    for (const auto& control : ui.commonControls) control->setActive(false);
    ui.inPickingPosition = true;
    ui.HasPickedUp();
    EXPECT_FALSE(ui.inPickingPosition);
    for (std::size_t i = 0; i < ui.commonControls.size(); ++i)
        EXPECT_EQ(ui.commonControls[i]->activeSelf(), i < 3) << ui.commonControls[i]->path();
}

// --- The rocket button's refill overlay ------------------------------------------------------

class RocketRefillTest : public HudControllerTest {
protected:
    struct Seen {
        float fill;
        bool shown;
    };
    // Runs to `seconds` after the first change of the button and reports the overlay there.
    Seen at(double seconds) {
        while (runtime.gameClock() - changedAt < seconds - 1e-6) runtime.runFrame();
        // The clock never goes back: a time already reached runs no frame and reads the overlay as
        // it stands. The small tolerance in the loop keeps rounding from costing an additional
        // frame.
        const char* overlay = "HUD/RobotControls/RocketButton/RefillOverlay";
        return {component<sw::Image>(overlay).fillAmount(), object(overlay).activeSelf()};
    }
    void setButton(bool usable) {
        // Only the first change sets the origin; later changes in a test keep counting from it.
        if (!changed) changedAt = runtime.gameClock();
        changed = true;
        hud().setRocketLauncherButton(usable);
    }
    static bool buttonUsable() { return component<sw::Button>("HUD/RobotControls/RocketButton").interactable; }

    double changedAt = 0.0;
    bool changed = false;
};

TEST_F(RocketRefillTest, LeftDisabledTheOverlayWaitsTwoSecondsThenFillsATenthASecondAndHides) {
    setButton(false);
    EXPECT_FALSE(buttonUsable());
    // The fill is expected to step at 2, 3, up to 11 seconds. Step 0 reads 0 at 1.9 s, step 1
    // reads 0.1 at 2.5 s and step 10 reads 1.0 at 11.5 s, with the overlay still shown.
    for (int step = 0; step <= 10; ++step) {
        const double when = step == 0 ? 1.9 : 1.5 + step; // mid-way through each second
        SCOPED_TRACE(when);
        const Seen seen = at(when);
        EXPECT_NEAR(seen.fill, 0.1f * static_cast<float>(step), 1e-5f);
        EXPECT_TRUE(seen.shown);
    }
    const Seen full = at(12.5);
    EXPECT_FLOAT_EQ(full.fill, 1.0f);
    EXPECT_FALSE(full.shown) << "hidden the step after it is full";
    EXPECT_FALSE(at(20.0).shown);
}

TEST_F(RocketRefillTest, EnablingWhileFillingResetsToAnEmptyOverlayThatStaysEmpty) {
    setButton(false);
    // Set by hand, as no rocket is fired here; enabling the button has to clear it.
    component<SoundManager>("SoundManager").playRocketSoundOnce = true; // a rocket went off
    // Tenths were added at 2, 3 and 4 seconds, hence 0.3.
    EXPECT_NEAR(at(4.5).fill, 0.3f, 1e-5f);
    setButton(true);
    EXPECT_TRUE(buttonUsable());
    EXPECT_FALSE(component<SoundManager>("SoundManager").playRocketSoundOnce) << "the next shot is heard again";
    // The first reading is at the current time, so the reset must be immediate. The last is well
    // past 12 s, when an unbroken refill would have filled and hidden the overlay.
    for (double when : {4.5, 6.0, 9.0, 15.0}) {
        SCOPED_TRACE(when);
        const Seen seen = at(when);
        EXPECT_FLOAT_EQ(seen.fill, 0.0f);
        EXPECT_TRUE(seen.shown);
    }
}

// The launcher's own rhythm: disabled, then usable again 10 s later.
TEST_F(RocketRefillTest, TheLaunchersRearmNeverLetsTheOverlayFill) {
    setButton(false);
    // Eight tenths have been added, at 2 to 9 seconds. Re-enabling at 10 s comes before the fill
    // would be complete at 11 s.
    EXPECT_NEAR(at(9.5).fill, 0.8f, 1e-5f);
    at(10.0);
    setButton(true);
    EXPECT_FLOAT_EQ(at(14.0).fill, 0.0f);
}

TEST_F(RocketRefillTest, DisablingTwiceHidesTheOverlayAndDoesNotRefill) {
    setButton(false);
    // The second call falls inside the two-second wait, before any fill.
    at(0.5);
    setButton(false);
    EXPECT_FALSE(buttonUsable());
    // At 3.0 s a refill counted from either call would show, since its first tenth is due at 2.0
    // or 2.5 s. Unlike enabling, the second disable hides the overlay, and does so at once.
    for (double when : {0.5, 3.0, 13.0}) {
        SCOPED_TRACE(when);
        const Seen seen = at(when);
        EXPECT_FLOAT_EQ(seen.fill, 0.0f);
        EXPECT_FALSE(seen.shown);
    }
}

} // namespace
} // namespace steelwing::testing
