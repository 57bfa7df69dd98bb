#pragma once
// The real "GamePlay" scene, for tests that play a level's set-up, its HUD and its dialogs
// together. The gameplay controller passes a few events straight through between those parts
// (level type and objective text to the HUD, the dialogs' confirmations back to it, the
// level-end and pause buttons to a reload of the scene); ControllerWiring does the same here.
// The scene's own controller is kept switched off in these tests, so each of those passes happens
// once and the parts are seen on their own; whole levels with the real controller are played by
// the input scripts in tests/scenarios.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "robot/game_play_manager.h"
#include "robot/level_end_handler.h"
#include "robot/level_handler.h"
#include "robot_hud/gp_ui_manager.h"
#include "robot_hud/objective_dialogue_handler.h"
#include "robot_hud/pause_handler.h"
#include "state/game_constants.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {

// Subscribes a handler for the life of the object.
template <class Signature>
class Subscription {
public:
    Subscription(sw::Event<Signature>& event, std::function<Signature> handler)
        : event_(event), token_(event.add(std::move(handler))) {}
    ~Subscription() { event_.remove(token_); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    sw::Event<Signature>& event_;
    typename sw::Event<Signature>::Token token_;
};

inline GpUiManager* currentHud() {
    sw::GameObject* hud = sw::GameObject::find("HUD");
    return hud ? hud->getComponent<GpUiManager>() : nullptr;
}

// The controller's pass-through handlers, each reaching the HUD of the scene loaded at the time.
class ControllerWiring {
public:
    ControllerWiring() = default;

    int reloads = 0;

private:
    static void toHud(const std::function<void(GpUiManager&)>& act) {
        if (GpUiManager* hud = currentHud()) act(*hud);
    }
    void reload() {
        ++reloads;
        toHud([](GpUiManager& hud) { hud.ShowLoading(); });
        sw::Runtime::current().scenes().loadScene("GamePlay");
    }

    Subscription<LevelHandler::LevelType> type_{
        LevelHandler::SetLevelType, [](int type) { toHud([type](GpUiManager& hud) { hud.SetLevelType(type); }); }};
    Subscription<LevelHandler::LevelObjectiveText> objective_{
        LevelHandler::SetLevelObjectiveText,
        [](const std::string& text) { toHud([&text](GpUiManager& hud) { hud.ShowObjectiveDialogue(text); }); }};
    Subscription<ObjectiveDialogueHandler::ShowGamePlayControls> confirmed_{
        ObjectiveDialogueHandler::ShowControls,
        [](sw::GameObject* dialogue) { toHud([dialogue](GpUiManager& hud) { hud.ShowControls(dialogue); }); }};
    Subscription<PauseHandler::ShowControls> resumed_{
        PauseHandler::ShowGameControls,
        [](sw::GameObject* dialogue) { toHud([dialogue](GpUiManager& hud) { hud.ShowControls(dialogue); }); }};
    Subscription<LevelEndHandler::NextButtonPressed> next_{LevelEndHandler::OnNextPressed, [this] { reload(); }};
    Subscription<LevelEndHandler::RestartButtonPressed> restart_{LevelEndHandler::OnRestartPressed,
                                                                 [this] { reload(); }};
    Subscription<PauseHandler::RestartButtonPressed> pauseRestart_{PauseHandler::OnRestartPressed,
                                                                   [this] { reload(); }};
};

class GamePlaySceneTest : public ::testing::Test {
protected:
    GamePlaySceneTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~GamePlaySceneTest() override { GameConstants::resetForTests(); }

    // Loads "GamePlay" straight into `level`, as the robot selection's select button does.
    void startLevel(int level) {
        GameConstants::PlayLevel = true;
        GameConstants::currentLevel = level;
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        controllerOff();
        levelStart = runtime.gameClock();
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runFrame();
    }
    // Runs frames until `seconds` of game time have passed since the level started.
    void runUntil(double seconds) {
        while (runtime.gameClock() - levelStart < seconds - 1e-6) runFrame();
    }
    // One frame; a scene loaded by it (a reload) gets its controller switched off before the
    // level handler's first announcement, which comes frames later.
    void runFrame() {
        runtime.runFrame();
        controllerOff();
    }
    static void controllerOff() {
        sw::GameObject* o = sw::GameObject::find("GamePlayManager");
        if (GamePlayManager* controller = o ? o->getComponent<GamePlayManager>() : nullptr)
            controller->setEnabled(false);
    }
    double sinceStart() const { return runtime.gameClock() - levelStart; }

    static sw::GameObject& object(const std::string& path) { return sw::testing::objectAt(path); }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    template <class T>
    static T& component(const std::string& path) {
        return sw::testing::componentAt<T>(path);
    }
    static GpUiManager& hud() { return component<GpUiManager>("HUD"); }
    static sw::AudioSource& sound(const std::string& name) { return component<sw::AudioSource>("SoundManager/" + name); }

    // The one screen that is up, by the roots of the three groups.
    static std::string openScreen() {
        const bool menu = active("MainMenu");
        const bool selection = active("LevelSelection") && active("SelectionBackdrop");
        const bool game = active("LevelHandler") && active("HUD") && active("GamePlayManager");
        if (menu + selection + game != 1) return "not exactly one screen";
        return menu ? "main menu" : selection ? "level selection" : "game";
    }

    sw::Runtime runtime;
    double levelStart = 0.0;
};

} // namespace steelwing::testing
