// The robot scene's screen flow, played through the real "GamePlay" scene and scene manager:
// which screen each way of (re)loading the scene opens, the order in which the game's objects
// come up, and the bike and robot introductions with their times.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "kits/bike/bike_camera.h"
#include "robot/game_manager.h"
#include "state/game_constants.h"

namespace steelwing {
namespace {

// Records the order in which the objects it sits on are enabled.
class ScreenFlowEnableProbe : public sw::Component {
public:
    static inline std::vector<std::string> enabled;
    void onEnabled() override { enabled.push_back(gameObject().name()); }
    SW_COMPONENT(ScreenFlowEnableProbe)
};
SW_REGISTER_COMPONENT(ScreenFlowEnableProbe)

class ScreenFlowTest : public ::testing::Test {
protected:
    ScreenFlowTest() {
        sw::Log::setEcho(false);
        GameConstants::resetForTests();
        ScreenFlowEnableProbe::enabled.clear();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~ScreenFlowTest() override { GameConstants::resetForTests(); }

    // The first load of the run, as the game starts.
    void loadGamePlay() { ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay"))); }
    // A reload as the leaving screens do it: asked for during a frame, done at its end.
    void reloadGamePlay() {
        runtime.scenes().loadScene("GamePlay");
        runtime.runFrame();
        ASSERT_EQ(runtime.scenes().activeScene().name(), "GamePlay");
    }

    static bool active(const char* path) {
        const sw::GameObject* o = sw::GameObject::find(path);
        return o && o->activeInHierarchy();
    }

    // The one screen that is up, by the roots of the three groups.
    static std::string openScreen() {
        const bool menu = active("MainMenu");
        const bool selection = active("LevelSelection") && active("SelectionBackdrop");
        const bool game = active("Environment") && active("LevelHandler") && active("HUD") && active("GamePlayManager");
        if (menu + selection + game != 1) return "not exactly one screen";
        return menu ? "main menu" : selection ? "level selection" : "game";
    }

    sw::Runtime runtime;
};

struct Flags {
    bool PlayLevel = false;
    bool TakeToSs = false;
    bool takeToMm = false;
};

struct LeavingAction {
    const char* name;
    Flags before;
    int level;
    const char* screen;
    Flags after;
};

void setFlags(const Flags& f) {
    GameConstants::PlayLevel = f.PlayLevel;
    GameConstants::TakeToSs = f.TakeToSs;
    GameConstants::takeToMm = f.takeToMm;
}

TEST_F(ScreenFlowTest, EachLeavingActionOpensItsScreenAndClearsTheFlagsItActsOn) {
    const LeavingAction actions[] = {
        {"select on the robot screen", {.PlayLevel = true}, 3, "game", {}},
        {"restart", {.PlayLevel = true}, 4, "game", {}},
        {"next", {.PlayLevel = true, .TakeToSs = true}, 5, "level selection", {}},
        {"next after a watch-video level", {.takeToMm = true}, 5, "main menu", {}},
        {"home", {}, 2, "main menu", {}},
        {"back from the selection screens", {}, 0, "main menu", {}},
        {"selection and main menu both asked", {.TakeToSs = true, .takeToMm = true}, 1, "level selection", {}},
        {"play and main menu both asked", {.PlayLevel = true, .takeToMm = true}, 1, "main menu", {.PlayLevel = true}},
    };
    loadGamePlay();
    EXPECT_EQ(openScreen(), "main menu") << "first load after the game starts";
    EXPECT_TRUE(GameConstants::gameJustStarted);

    for (const LeavingAction& a : actions) {
        SCOPED_TRACE(a.name);
        setFlags(a.before);
        GameConstants::currentLevel = a.level;
        reloadGamePlay();
        EXPECT_EQ(openScreen(), a.screen);
        EXPECT_EQ(GameConstants::PlayLevel, a.after.PlayLevel);
        EXPECT_EQ(GameConstants::TakeToSs, a.after.TakeToSs);
        EXPECT_EQ(GameConstants::takeToMm, a.after.takeToMm);
        EXPECT_EQ(GameConstants::currentLevel, a.level) << "the level choice survives the reload";
    }
}

TEST_F(ScreenFlowTest, TheLevelSelectionStartsItsMusic) {
    GameConstants::TakeToSs = true;
    loadGamePlay();
    const auto* music = sw::GameObject::find("SoundManager/SelectionMusic")->getComponent<sw::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(ScreenFlowTest, ALoadWithoutAFlagAfterALevelOpensTheMainMenu) {
    GameConstants::PlayLevel = true;
    loadGamePlay();
    EXPECT_EQ(openScreen(), "game");
    reloadGamePlay();
    EXPECT_EQ(openScreen(), "main menu");
}

// The game's objects come up in a fixed order, so the gameplay controller has subscribed before
// the level handler raises anything; what follows depends on the kind of level.
TEST_F(ScreenFlowTest, TheGameComesUpInOrder) {
    struct Case {
        int level;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"Environment", "LevelHandler", "MainCamera", "NPCManager", "HUD", "GamePlayManager", "Robot"}},
        {4, {"Environment", "LevelHandler", "HUD", "GamePlayManager", "BikeRider", "Bike", "BikeCamera"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        loadGamePlay();
        for (const char* path : {"Environment", "LevelHandler", "MainCamera", "NPCManager", "HUD", "GamePlayManager",
                                 "Robot", "Character/BikeRider", "Bike", "BikeCamera"})
            sw::GameObject::find(path)->addComponent<ScreenFlowEnableProbe>();
        ScreenFlowEnableProbe::enabled.clear();
        GameConstants::currentLevel = c.level;
        sw::GameObject::find("GameManager")->getComponent<GameManager>()->SetGame();
        EXPECT_EQ(ScreenFlowEnableProbe::enabled, c.order);
        EXPECT_FALSE(GameConstants::PlayLevel);
    }
}

// When the bike and the robot's controls first show, sampled every frame for 13 s of game time.
TEST_F(ScreenFlowTest, BikeAndRobotIntroductionsKeepTheirTimes) {
    struct Case {
        int level;
        std::optional<double> bikeAt;
        std::optional<double> controlsAt;
    };
    const Case cases[] = {
        {4, 0.0, std::nullopt},  {6, 0.0, std::nullopt},  {11, 0.0, std::nullopt},
        {1, 11.0, std::nullopt}, {2, 11.0, std::nullopt}, {7, 11.0, std::nullopt},
        {0, std::nullopt, 12.0}, {3, std::nullopt, 12.0}, {12, std::nullopt, 12.0},
    };
    const double frame = runtime.options().frameSeconds;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameConstants::PlayLevel = true;
        GameConstants::currentLevel = c.level;
        if (runtime.scenes().activeScene().name() == "GamePlay")
            reloadGamePlay();
        else
            loadGamePlay();
        const double start = runtime.gameClock();
        std::optional<double> bikeAt, controlsAt;
        auto sample = [&] {
            const double now = runtime.gameClock() - start;
            if (!bikeAt && active("Bike") && active("BikeCamera") && active("Character/BikeRider")) bikeAt = now;
            if (!controlsAt && active("HUD/RobotControls") && active("HUD/ConvertToJetButton")) controlsAt = now;
        };
        sample();
        while (runtime.gameClock() - start < 13.0) {
            runtime.runFrame();
            sample();
        }
        // Within the frame in which the wait ends (the game clock adds up frames, so allow its
        // rounding).
        auto inFrameAfter = [&](double seen, double due) { return seen > due - 1e-6 && seen <= due + frame + 1e-6; };
        ASSERT_EQ(bikeAt.has_value(), c.bikeAt.has_value());
        if (c.bikeAt) {
            EXPECT_PRED2(inFrameAfter, *bikeAt, *c.bikeAt);
            const auto* camera = sw::GameObject::find("BikeCamera")->getComponent<kits::BikeCamera>();
            EXPECT_EQ(camera->target.get(), &sw::GameObject::find("Bike")->transform());
        }
        ASSERT_EQ(controlsAt.has_value(), c.controlsAt.has_value());
        if (c.controlsAt) {
            EXPECT_PRED2(inFrameAfter, *controlsAt, *c.controlsAt);
            EXPECT_FALSE(active("HUD/JetControls"));
        }
        EXPECT_EQ(active("Robot"), !c.bikeAt) << "the robot walks in robot levels only";
    }
}

} // namespace
} // namespace steelwing
