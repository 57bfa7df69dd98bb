#pragma once
// Test fixture: the real "MainMenuFlying" scene on a fresh store, with a stand-in gameplay scene
// in the build so that starting a run has somewhere to go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flying/mediation_settings.h"
#include "kits/ad_network/runtime_permissions.h"
#include "state/game_constants.h"
#include "tests/support/runtime_test.h"

namespace steelwing::testing {

class FlyingMenuTest : public sw::testing::RuntimeTest {
protected:
    FlyingMenuTest() {
        sw::Log::clear();
        GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        const std::filesystem::path scenes = STEELWING_SCENES_DIR;
        gameplayStandIn_ = std::filesystem::temp_directory_path() /
                           ("flying_menu_gameplay_" + std::to_string(::getpid()) + ".scene.json");
        std::ofstream(gameplayStandIn_) << R"({"objects": [{"name": "GameplayStandIn"}]})";
        runtime.scenes().setBuild({{"MainMenuFlying", scenes / "main_menu_flying.scene.json"},
                                   {"GamePlayFlyingCF", gameplayStandIn_}});
    }
    ~FlyingMenuTest() override {
        GameConstants::resetForTests();
        // A test that watches a video initialises the ad service; the next one starts unasked.
        MediationSettings::userConsent = false;
        kits::RuntimePermissions::resetForTests();
        std::filesystem::remove(gameplayStandIn_);
    }

    void loadMenu() { ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("MainMenuFlying"))); }

    // The object at `path`; a missing one fails the test.
    static sw::GameObject* find(const std::string& path) {
        sw::GameObject* o = sw::GameObject::find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    static T* component(const std::string& path) {
        sw::GameObject* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    static bool active(const std::string& path) {
        const sw::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    static std::string text(const std::string& path) {
        const sw::Text* t = component<sw::Text>(path);
        return t ? t->text : "(no text at " + path + ")";
    }
    // A player's tap; fails the test when the button could not be tapped.
    static void click(const std::string& path) {
        sw::Button* button = component<sw::Button>(path);
        if (!button) return;
        EXPECT_TRUE(button->click()) << path << ": " << button->whyNotTappable();
    }

    const std::string& activeSceneName() { return runtime.scenes().activeScene().name(); }

private:
    std::filesystem::path gameplayStandIn_;
};

} // namespace steelwing::testing
