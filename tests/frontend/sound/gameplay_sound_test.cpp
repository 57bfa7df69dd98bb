#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "frontend/sound/sound_mixer.h"
#include "state/game_constants.h"
#include "tests/frontend/sound/disk_sound.h"
#include "tests/support/scene_lookup.h"

namespace steelwing {
namespace {

using sw::testing::DiskSound;

// Level 4 (index 3), as the player reaches it: the objective dialog's OK at 10.5 s, the guns held
// from 15 s (see tests/scenarios/gameplay_missile_and_guns.script).
class GamePlaySoundTest : public ::testing::Test {
protected:
    GamePlaySoundTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        GameConstants::resetForTests();
    }
    ~GamePlaySoundTest() override { GameConstants::resetForTests(); }

    void startLevel(int level) {
        ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        GameConstants::PlayLevel = true;
        GameConstants::currentLevel = level;
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
    }
    // The main menu, as a fresh store opens it.
    void openMainMenu() {
        ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
    }
    void runUntil(double realSeconds) {
        while (runtime.realClock() < realSeconds - 1e-9) runtime.runFrame();
    }
    // Only the guns are heard: every other source of the scene is muted, so the music, the enemies
    // and the hits do not cover what the guns do.
    static void hearOnly(const sw::AudioSource& kept) {
        sw::Scene& scene = sw::Runtime::current().scenes().activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            std::vector<sw::AudioSource*> sources;
            scene.root(i)->getComponentsInChildren(sources, true);
            for (sw::AudioSource* s : sources) s->mute = s != &kept;
        }
    }
    static sw::Button& button(const std::string& path) { return sw::testing::componentAt<sw::Button>(path); }

    DiskSound disk; // before the mixer, which opens the driver it names
    sw::Runtime runtime;
    sw::frontend::SoundMixer mixer;
};

TEST_F(GamePlaySoundTest, FiringTheMinigunsSoundsAndStoppingThemSilencesIt) {
    ASSERT_TRUE(mixer.hasDevice());
    mixer.attach(runtime);
    startLevel(3);
    runUntil(10.5);
    ASSERT_TRUE(button("HUD/ObjectiveDialog/OkButton").click());
    runUntil(15.0);
    const sw::AudioSource& guns = sw::testing::componentAt<sw::AudioSource>("SoundManager/MiniGunFire");
    auto frame = [&] { runtime.runFrame(); };
    hearOnly(guns);
    frame();
    ASSERT_TRUE(disk.silentFromNow(frame));

    ASSERT_TRUE(button("HUD/RobotControls/FireButton").press());
    // The guns open first; the game plays in real time meanwhile.
    ASSERT_TRUE(DiskSound::within([&] { return guns.isPlaying(); }, frame, std::chrono::milliseconds(10000)));
    const auto firingAt = disk.size();
    EXPECT_TRUE(DiskSound::within([&] { return disk.soundsFrom(firingAt); }, frame));

    ASSERT_TRUE(button("HUD/RobotControls/FireButton").release());
    ASSERT_TRUE(DiskSound::within([&] { return !guns.isPlaying(); }, frame));
    EXPECT_TRUE(disk.silentFromNow(frame));
}

// The settings' music slider sets the playing menu music's volume, and the mixer follows it at once.
TEST_F(GamePlaySoundTest, TheMenuMusicFollowsTheMusicSlider) {
    ASSERT_TRUE(mixer.hasDevice());
    mixer.attach(runtime);
    openMainMenu();
    auto frame = [&] { runtime.runFrame(); };
    const sw::AudioSource& music = sw::testing::componentAt<sw::AudioSource>("SoundManager/MainMenuMusic");
    ASSERT_TRUE(DiskSound::within([&] { return music.isPlaying(); }, frame));
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);
    EXPECT_TRUE(DiskSound::within([&] { return disk.soundsFrom(0); }, frame));

    ASSERT_TRUE(button("MainMenu/SettingsButton").click());
    // The button's click sound is over by then.
    DiskSound::within([] { return false; }, frame, std::chrono::milliseconds(300));
    auto& slider = sw::testing::componentAt<sw::Slider>("MainMenu/SettingsDialog/MusicSlider");
    ASSERT_TRUE(slider.drag(0.0f));
    frame();
    EXPECT_TRUE(disk.silentFromNow(frame));
    EXPECT_TRUE(music.isPlaying());

    ASSERT_TRUE(slider.drag(0.6f));
    frame();
    const auto raisedAt = disk.size();
    EXPECT_TRUE(DiskSound::within([&] { return disk.soundsFrom(raisedAt); }, frame));
}

} // namespace
} // namespace steelwing
