#pragma once
// Test fixture: the real "GamePlayFlyingCF" scene on a fresh store, started with a chosen vehicle,
// chapter and level as the menus would leave them, and a stand-in main menu in the build so that
// leaving the run has somewhere to go.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flying/game_play_handler.h"
#include "flying/level_manager.h"
#include "flying/mediation_settings.h"
#include "kits/ad_network/runtime_permissions.h"
#include "state/game_constants.h"
#include "state/game_constants_light_bike.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {

// Counts the physics steps of the run, so a test can stop right after a given one (a frame of
// 1/60 s holds at most one 0.02 s step).
class PhysicsStepCounter : public sw::Component {
public:
    long long steps = 0;
    void onPhysicsStep() override { ++steps; }
    SW_COMPONENT(PhysicsStepCounter)
};

class FlyingGameplayTest : public sw::testing::RuntimeTest {
protected:
    FlyingGameplayTest() {
        sw::Log::clear();
        GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR)); // the shared assets
        const std::filesystem::path scenes = STEELWING_SCENES_DIR;
        menuStandIn_ = std::filesystem::temp_directory_path() /
                       ("flying_gameplay_menu_" + std::to_string(::getpid()) + ".scene.json");
        std::ofstream(menuStandIn_) << R"({"objects": [{"name": "MenuStandIn"}]})";
        runtime.scenes().setBuild(
            {{"GamePlayFlyingCF", scenes / "gameplay_flying.scene.json"}, {"MainMenuFlying", menuStandIn_}});
    }
    ~FlyingGameplayTest() override {
        GameConstants::resetForTests();
        MediationSettings::userConsent = false;
        kits::RuntimePermissions::resetForTests();
        std::filesystem::remove(menuStandIn_);
    }

    // Loads the scene as the menus start a run, and runs its first frame (everything starts).
    void start(int vehicleNumber, int chapter = 0, int level = 0) {
        GameConstants::vehicle_no = vehicleNumber;
        GameConstantsLightBike::setChapterLevel(chapter);
        GameConstantsLightBike::setSnowLevelSelected(level);
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlayFlyingCF")));
        runtime.runFrame();
    }

    // Runs frames until `seconds` of game time have passed from now; the game must be running.
    void runGameSeconds(double seconds) {
        const double end = runtime.gameClock() + seconds;
        const double frame = runtime.options().frameSeconds;
        for (double waited = 0.0; runtime.gameClock() < end - 1e-6; waited += frame) {
            if (waited > seconds + 1.0) {
                ADD_FAILURE() << "the game is frozen: " << seconds << " s of game time never passed";
                return;
            }
            runtime.runFrame();
        }
    }
    // Runs frames until `seconds` of real time have passed from now (a frozen game included).
    void runRealSeconds(double seconds) {
        const double end = runtime.realClock() + seconds;
        while (runtime.realClock() < end - 1e-6) runtime.runFrame();
    }
    // Runs frames until `steps` more physics steps have run; the last frame ends right after the
    // last of them.
    void runPhysicsSteps(int steps) {
        if (!stepCounter_)
            stepCounter_ = sw::GameObject::create("PhysicsStepCounter")->addComponent<PhysicsStepCounter>();
        const long long end = stepCounter_->steps + steps;
        while (stepCounter_->steps < end) runtime.runFrame();
    }

    static GamePlay_Handler& controller() {
        GamePlay_Handler* c = GamePlay_Handler::instance.get();
        if (!c) throw std::runtime_error("no flying gameplay controller");
        return *c;
    }
    static LevelManager& levelManager() { return component<LevelManager>("LevelManager"); }
    static sw::GameObject& vehicle() {
        sw::GameObject* v = controller().currentVehicle();
        if (!v) throw std::runtime_error("no vehicle in play");
        return *v;
    }
    static sw::Rigidbody& vehicleBody() { return on<sw::Rigidbody>(vehicle()); }

    // The component of type T on `o`; a missing one fails the test.
    template <class T>
    static T& on(const sw::GameObject& o) {
        return sw::testing::componentOf<T>(o);
    }

    static sw::GameObject& object(const std::string& path) { return sw::testing::objectAt(path); }
    template <class T>
    static T& component(const std::string& path) { return on<T>(object(path)); }
    // The descendant of `root` reached by child indexes, first to last; a missing one fails the test.
    static sw::GameObject& childAt(const sw::GameObject& root, std::initializer_list<std::size_t> indexes) {
        const sw::GameObject* at = &root;
        for (std::size_t index : indexes) {
            const sw::GameObject* next = at->child(index);
            if (!next) throw std::runtime_error("'" + at->path() + "' has no child " + std::to_string(index));
            at = next;
        }
        return const_cast<sw::GameObject&>(*at);
    }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    static float fill(const std::string& path) { return component<sw::Image>(path).fillAmount(); }
    static float fuel() { return fill("HUD/PlayerUI/FuelMeter/Filler"); }
    static void setFuel(float amount) { component<sw::Image>("HUD/PlayerUI/FuelMeter/Filler").setFillAmount(amount); }
    static void click(const std::string& path) {
        sw::Button& button = component<sw::Button>(path);
        EXPECT_TRUE(button.click()) << path << ": " << button.whyNotTappable();
    }

    // Puts the vehicle down at rest at `position` (on the island's ground at y 0.5).
    void parkAt(sw::Vec3 position) {
        vehicle().transform().setPosition(position);
        vehicleBody().velocity = {};
    }

    sw::SaveStore& saves() { return runtime.saves(); }

    static constexpr const char* fuelDialog = "HUD/OutOfFuelDialog";
    static constexpr const char* pauseDialog = "HUD/PauseDialog";

private:
    std::filesystem::path menuStandIn_;
    sw::Handle<PhysicsStepCounter> stepCounter_;
};

} // namespace steelwing::testing
