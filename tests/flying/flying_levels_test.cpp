// The flying mode's chapters and levels: the chapter and level a run starts with, the level
// manager's dialogs and unlock, the spawn points, and the menu's chapter and level screens (built
// here in small scenes of their own).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "flying/light_bike_level_script_fly.h"
#include "flying/light_bike_level_selection_script.h"
#include "flying/light_bike_mode_selection_script.h"
#include "kits/flight/flight_system.h"
#include "tests/flying/flying_gameplay_fixture.h"

namespace steelwing::testing {
namespace {

// The tests save a vehicle, chapter and level, load the real gameplay scene with start(), and read
// the outcome from object paths, the level manager and the saved values. Whatever the scene needs
// at its start has to be in place before start(), which also runs the first frame. Delayed effects
// are checked on both sides of their deadline, once just before and once just after. The menu
// tests build their screens inactive, fill in their fields and then activate them, because
// activation sets the scripts to work. A reload replaces the scene's objects, so they are looked
// up by path again afterwards.
constexpr const char* levels = "Chapters/Levels";
constexpr const char* endless = "Chapters/Endless";

using FlyingLevelsTest = FlyingGameplayTest;

TEST_F(FlyingLevelsTest, ARunStartsTheChosenLevelOnItsSpawnWithLevelZerosControlsCut) {
    struct Case {
        int selected;
        int played;
        bool hornShown;
    };
    // Level 0 hides the horn but keeps the timer; level 3 shows both. The second pass loads the
    // scene afresh, so nothing hidden for level 0 may carry over.
    for (const Case c : {Case{0, 0, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.selected);
        start(2, 0, c.selected);
        const std::string level = std::string(levels) + "/Level" + std::to_string(c.played);
        EXPECT_TRUE(active(levels));
        EXPECT_FALSE(active(endless));
        EXPECT_TRUE(active(level));
        EXPECT_EQ(levelManager().levelselectedbyPlayer, c.played);
        EXPECT_EQ(active("HUD/PlayerUI/HornButton"), c.hornShown);
        EXPECT_TRUE(active("HUD/PlayerUI/LevelTimer"));
        // Compared exactly, even though start() has already run a frame; the air starts further
        // down need a tolerance for the movement of that frame.
        EXPECT_EQ(vehicle().transform().position(), object(level + "/Spawn").transform().position());
        EXPECT_TRUE(vehicle().activeInHierarchy());
    }
}

// Index 8 is as far as a saved choice reaches: a stale choice of 11 plays level 8. A level list
// with no root for the level starts none and says so.
TEST_F(FlyingLevelsTest, ASavedLevelBeyondTheLastIsCappedAtEightAndAMissingRootIsReported) {
    start(0, 0, 11);
    EXPECT_EQ(levelManager().levelselectedbyPlayer, 8);
    EXPECT_TRUE(active(std::string(levels) + "/Level8"));
    // activeSelf() reads each level's own flag, so a level left on by mistake could not pass just
    // because a parent is off.
    for (int n = 0; n < 8; ++n) EXPECT_FALSE(object(std::string(levels) + "/Level" + std::to_string(n)).activeSelf());

    // The chosen level is still 8, and five entries leave only indexes 0 to 4, so the second call
    // has to notice that 8 is out of range before using it.
    levelManager().GameLevels.resize(5);
    levelManager().InitializeGameLevels();
    EXPECT_TRUE(sw::Log::contains("no level root for level 8"));
}

TEST_F(FlyingLevelsTest, TheEndlessRunStartsAtARandomPickUpButNeverTheLastOne) {
    std::set<std::string> firsts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Set before start(), since the first pick-up is already chosen when start() returns.
        // Fixed seeds give the same twelve choices on every run of the test.
        runtime.setRandomSource(std::make_unique<sw::SeededRandom>(seed));
        start(0, LevelManager::endlessChapter);
        EXPECT_TRUE(active(endless));
        EXPECT_FALSE(active(levels));
        EXPECT_EQ(vehicle().transform().position(), object(std::string(endless) + "/Spawn").transform().position());
        int shown = 0;
        for (int n = 0; n < 3; ++n) {
            const std::string point = std::string(endless) + "/PickUps/PickUp" + std::to_string(n);
            if (!active(point)) continue;
            ++shown;
            firsts.insert(point);
        }
        EXPECT_EQ(shown, 1);
    }
    // Equality checks two things at once: PickUp2 never came first, and both PickUp0 and PickUp1
    // did for at least one of the seeds.
    EXPECT_EQ(firsts, (std::set<std::string>{std::string(endless) + "/PickUps/PickUp0",
                                             std::string(endless) + "/PickUps/PickUp1"}));
}

// Only completing the newest unlocked level moves progress on: with 2 unlocked, playing 2 gives 3,
// but replaying 1 leaves 2. Level 4 is the ceiling, so {4, 4} stays at 4.
TEST_F(FlyingLevelsTest, CompletingTheNewestLevelUnlocksTheNextUpToLevelFour) {
    struct Case {
        int unlocked, played, unlockedAfter;
    };
    const Case cases[] = {{0, 0, 1}, {2, 2, 3}, {2, 1, 2}, {3, 3, 4}, {4, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unlocked << " " << c.played);
        GameConstantsLightBike::setSnowLevel(c.unlocked);
        start(0, 0, c.played);
        levelManager().LevelCompleteFunction();
        // The dialog and the unlock come together about one second after completion: neither is
        // there at 0.95 s, both are at 1.05 s. Each wait can overrun by a frame of 1/60 s, which
        // still keeps the first check short of the second.
        runGameSeconds(0.95);
        EXPECT_FALSE(active("HUD/LevelComplete"));
        EXPECT_EQ(GameConstantsLightBike::getSnowLevel(), c.unlocked);
        runGameSeconds(0.1);
        EXPECT_TRUE(active("HUD/LevelComplete"));
        EXPECT_FALSE(active("HUD/PlayerUI"));
        EXPECT_EQ(GameConstantsLightBike::getSnowLevel(), c.unlockedAfter);
    }
}

TEST_F(FlyingLevelsTest, TheLevelManagersPauseToggleFailAndRestart) {
    start(0);
    LevelManager& manager = levelManager();
    manager.LevelPauseFunction();
    EXPECT_TRUE(active("HUD/LevelPause"));
    EXPECT_FALSE(active("HUD/PlayerUI"));
    // The time scale is read a frame after each toggle, so the test does not require it to change
    // within the call itself.
    runFrames(1);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 0.0f);
    manager.LevelPauseFunction();
    EXPECT_FALSE(active("HUD/LevelPause"));
    EXPECT_TRUE(active("HUD/PlayerUI"));
    EXPECT_TRUE(active("HUD/PlayerUI/EnemyCounter"));
    runFrames(1);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);

    manager.PlayerKilled();
    EXPECT_TRUE(active("HUD/LevelFail"));
    EXPECT_FALSE(active("HUD/PlayerUI"));

    // Frozen by hand, so that the final check for 1 proves that restarting sets the clock going
    // again, whatever the fail dialog did to it.
    sw::Time::setTimeScale(0.0f);
    // The restarted scene has the same name as the old one, so the name alone cannot show a
    // reload. The handle can: it turns empty once the old manager is destroyed. The plain
    // reference `manager` must not be used after the click.
    const sw::Handle<LevelManager> before = &manager;
    click("HUD/LevelFail/RestartButton");
    runFrames(1);
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayFlyingCF");
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
}

TEST_F(FlyingLevelsTest, AFlyingStartPutsItsVehicleOnTheSpawnAndShowsTheFlyingControls) {
    start(0);
    sw::GameObject* spawn = sw::GameObject::create("AirSpawn");
    spawn->transform().setPosition({10, 30, 10});
    sw::GameObject* starter = sw::GameObject::create("AirStart");
    // Kept inactive until the three fields are set; activating it is what starts the script, which
    // then needs its vehicle, spawn and controls.
    starter->setActive(false);
    auto* fly = starter->addComponent<LightBike_levelScriptFly>();
    fly->PlayerObject = &object("Vehicles/Bike2");
    fly->playerspawn = spawn;
    fly->FlyControlActive = &object("HUD/PlayerUI/FlyingUI");
    starter->setActive(true);
    runFrames(1);
    EXPECT_TRUE(active("Vehicles/Bike2"));
    EXPECT_TRUE(sw::approxEqual(object("Vehicles/Bike2").transform().position(), {10, 30, 10}, 0.05f))
        << "on the spawn, a frame's fall below it";
    EXPECT_TRUE(active("HUD/PlayerUI/FlyingUI"));
}

// Level 7 starts in the air with whichever vehicle is in play, in its flying form.
TEST_F(FlyingLevelsTest, ALevelThatStartsInTheAirTakesOffWithTheVehicleInPlay) {
    for (int number : {0, 3}) {
        SCOPED_TRACE(number);
        start(number, 0, 7);
        // Decides which conversion button and which ground camera are looked up below, so the same
        // checks serve bikes and cars.
        const bool bike = GamePlay_Handler::isBikeNumber(number);
        EXPECT_TRUE(sw::approxEqual(vehicle().transform().position(),
                                    object(std::string(levels) + "/Level7/Spawn").transform().position(), 0.5f))
            << "on the spawn, a frame's flight from it";
        EXPECT_TRUE(on<kits::FlightSystem>(vehicle()).enabled());
        EXPECT_FALSE(vehicleBody().useGravity);
        EXPECT_TRUE(active("HUD/PlayerUI/FlyingUI"));
        EXPECT_TRUE(active(bike ? "HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToBike"
                                : "HUD/PlayerUI/FlyingCarConversionButtons/ConvertToCar"));
        EXPECT_FALSE(active(bike ? "Cameras/BikeCamera" : "Cameras/CarCamera"));
        // The move to the spawn is a jump in position, which would show up here if it were counted
        // as distance travelled.
        EXPECT_FLOAT_EQ(controller().distance, 0.0f) << "being put on the spawn is not driving";
    }
}

// --- The menu's chapter and level screens

class FlyingLevelMenuTest : public FlyingGameplayTest {
protected:
    // A level screen with five level buttons, hidden and locked as the scene leaves them.
    LightBike_levelSelectionScript& levelScreen() {
        // Each call creates a new screen and points `loading` at a new object. The screen is
        // returned inactive, so the caller can save its progress first and then activate it.
        sw::GameObject* screen = sw::GameObject::create("LevelSelection");
        screen->setActive(false);
        auto* selection = screen->addComponent<LightBike_levelSelectionScript>();
        for (int n = 0; n < 5; ++n) {
            sw::GameObject* button = sw::GameObject::create("Level" + std::to_string(n), &screen->transform());
            // Starts both hidden and untappable, so a button that shown() accepts must have been
            // opened by the script.
            button->addComponent<sw::Button>()->interactable = false;
            button->setActive(false);
            // The position in the list is the level number: button n has to be entry n, as shown()
            // relies on it.
            selection->PistolLevels.emplace_back(button);
        }
        loading = sw::GameObject::create("Loading");
        loading->setActive(false);
        selection->LoadingScreen = loading;
        return *selection;
    }
    static bool shown(const LightBike_levelSelectionScript& screen, int level) {
        const sw::GameObject* button = screen.PistolLevels[static_cast<std::size_t>(level)].get();
        return button->activeSelf() && on<sw::Button>(*button).interactable;
    }

    // Belongs to the scene, not to the test; null until levelScreen() or a test creates it, and
    // not to be used once a run has been loaded.
    sw::GameObject* loading = nullptr;
};

TEST_F(FlyingLevelMenuTest, TheLevelScreenOpensTheUnlockedLevelsAndSelectsTheNewest) {
    for (int unlocked : {0, 2}) {
        SCOPED_TRACE(unlocked);
        GameConstantsLightBike::setSnowLevel(unlocked);
        LightBike_levelSelectionScript& screen = levelScreen();
        screen.gameObject().setActive(true);
        // Level n is open when n <= unlocked: with 2 saved, buttons 0, 1 and 2 are open while 3
        // and 4 stay shut. No frame is run first, so activation alone must do this.
        for (int n = 0; n < 5; ++n) EXPECT_EQ(shown(screen, n), n <= unlocked) << n;
        EXPECT_EQ(screen.PistolLevels[0]->transform().localScale(), (sw::Vec3{0.7f, 0.7f, 0.7f}));
        EXPECT_EQ(GameConstantsLightBike::getSnowLevelSelected(), unlocked);
        // The next pass builds a screen with the same name, so this one is destroyed and given a
        // frame to go.
        sw::GameObject::destroy(&screen.gameObject());
        runFrames(1);
    }
}

TEST_F(FlyingLevelMenuTest, ALevelButtonStoresItsLevelAndStartsTheLevelsChapterTwoSecondsLater) {
    GameConstantsLightBike::setSnowLevel(2);
    // Starts on the endless chapter, so that the later change to 0 is visible. The level is stored
    // on the click itself, but the chapter only when the delay ends: still 1 after 1.9 s, 0 after
    // 2.05 s.
    GameConstantsLightBike::setChapterLevel(1);
    LightBike_levelSelectionScript& screen = levelScreen();
    screen.gameObject().setActive(true);
    screen.SelectLevelClick(1);
    EXPECT_EQ(GameConstantsLightBike::getSnowLevelSelected(), 1);
    EXPECT_TRUE(loading->activeSelf());
    runGameSeconds(1.9);
    EXPECT_EQ(GameConstantsLightBike::getChapterLevel(), 1);
    runGameSeconds(0.15);
    EXPECT_EQ(GameConstantsLightBike::getChapterLevel(), 0);
    runFrames(1);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayFlyingCF");
    EXPECT_TRUE(active("Chapters/Levels/Level1"));
}

TEST_F(FlyingLevelMenuTest, TheChapterButtonsStoreTheChapterAndTheEndlessButtonStartsItAtOnce) {
    sw::GameObject* screen = sw::GameObject::create("ChapterSelection");
    auto* chapters = screen->addComponent<LightBikeModeSelectionScript>();
    loading = sw::GameObject::create("Loading");
    loading->setActive(false);
    chapters->LoadingScreen = loading;

    // Storing 0 first makes the 1 written by the endless button a real change.
    chapters->SetChapterSelected(0);
    EXPECT_EQ(GameConstantsLightBike::getChapterLevel(), 0);
    chapters->StartEndlessLevel();
    EXPECT_EQ(GameConstantsLightBike::getChapterLevel(), 1);
    EXPECT_TRUE(loading->activeSelf());
    // Two frames are enough here, as this button has no two-second wait like that of the level
    // buttons.
    runFrames(2);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayFlyingCF");
    EXPECT_TRUE(active("Chapters/Endless"));
}

} // namespace
} // namespace steelwing::testing
