#pragma once
// The real "GamePlay" scene opened on the robot mode's menu screens: the main menu, the level
// selection and the robot selection, with taps as a player makes them (a control that could not
// be tapped fails the test) and the sound service's sources at hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "state/daily_reward_manager.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {

class MenuSceneTest : public ::testing::Test {
protected:
    MenuSceneTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        GameConstants::resetForTests();
        DailyRewardManager::rewardDue = false;
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~MenuSceneTest() override { GameConstants::resetForTests(); }

    // Loads the scene with the routing flags as they stand and runs its first frame, so the
    // screen that came up has started.
    void loadGamePlay() {
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        runtime.runFrame();
    }
    void openMainMenu() { loadGamePlay(); }
    // As the level-end dialog's next button leaves it.
    void openLevelSelection() {
        GameConstants::TakeToSs = true;
        loadGamePlay();
    }
    // The robot selection for an open level, past its guided purchase unless asked for it.
    void openRobotSelection(int level, bool firstTime = false) {
        if (!firstTime) save(MyPlayerPrefs::RobotSelectionFirstTime, 1);
        openLevelSelection();
        tap(cardPath(level));
        ASSERT_TRUE(active("RobotSelection"));
    }
    static std::string cardPath(int level) {
        return level > GameConstants::TotalLevels ? "LevelSelection/ContractsPage/Contract" + std::to_string(level)
                                                  : "LevelSelection/SimpleLevels/LevelCards/Level" + std::to_string(level);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }

    static sw::GameObject& object(const std::string& path) { return sw::testing::objectAt(path); }
    static bool active(const std::string& path) {
        const sw::GameObject* o = sw::GameObject::find(path);
        return o && o->activeInHierarchy();
    }
    template <class T>
    static T& component(const std::string& path) {
        return sw::testing::componentAt<T>(path);
    }

    // A player's tap on the button at `path`.
    static void tap(const std::string& path) {
        auto& button = component<sw::Button>(path);
        const std::string why = button.whyNotTappable();
        EXPECT_TRUE(why.empty()) << "cannot tap '" << path << "': " << why;
        button.click();
    }
    static void press(const std::string& path) {
        auto& button = component<sw::Button>(path);
        EXPECT_TRUE(button.press()) << "cannot press '" << path << "': " << button.whyNotTappable();
    }
    static void release(const std::string& path) {
        EXPECT_TRUE(component<sw::Button>(path).release()) << "cannot release '" << path << "'";
    }
    static bool tappable(const std::string& path) { return component<sw::Button>(path).whyNotTappable().empty(); }
    static void drag(const std::string& path, float value) {
        EXPECT_TRUE(component<sw::Slider>(path).drag(value)) << "cannot drag '" << path << "'";
    }

    static sw::AudioSource& sound(const std::string& name) { return component<sw::AudioSource>("SoundManager/" + name); }
    static int clicks() { return sound("ButtonClick").playCount(); }

    int saved(std::string_view key, int def = 0) { return runtime.saves().getInt(key, def); }
    void save(std::string_view key, int value) { runtime.saves().setInt(key, value); }

    sw::Runtime runtime;
};

} // namespace steelwing::testing
