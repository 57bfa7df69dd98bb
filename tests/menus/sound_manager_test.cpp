// The sound manager of the real "GamePlay" scene: which volume each kind of sound takes, what the
// settings sliders change and save, and the sounds that stay quiet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "kits/shooter/enemy_attack.h"
#include "menus/sound_manager.h"
#include "state/weapon_sounds.h"
#include "state/game_constants.h"

namespace steelwing {
namespace {

// Switches the sounds of the scene's SoundManager on and off and reads the result from the audio
// sources under its object: volume, play count, and whether they are playing, paused or stopped. A
// test that wants particular volumes saves them before calling load(), because the manager reads
// them as the scene brings it up, and load() has to come before source(). The manager is reached
// by direct calls and also through the static WeaponSounds and EnemyFired, which it answers while
// it is live. GameConstants is static too and outlasts a test, so it is reset on both sides.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        sw::Log::setEcho(false);
        GameConstants::resetForTests();
        // Registers the scenes of the build; load() finds "GamePlay" by its index there.
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~SoundManagerTest() override { GameConstants::resetForTests(); }

    // Loads at once, without a frame being run. A second call replaces the scene, so the manager
    // and the sources obtained before it must not be used any more.
    SoundManager& load() {
        EXPECT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        SoundManager* sound = SoundManager::instance.get();
        EXPECT_NE(sound, nullptr);
        return *sound;
    }

    // The name is that of a child of the SoundManager object, which exists once load() has run.
    static sw::AudioSource& source(const char* name) {
        return *sw::GameObject::find(std::string("SoundManager/") + name)->getComponent<sw::AudioSource>();
    }

    sw::Runtime runtime;
};

enum class Volume { music, effects };
// What a source shows after being switched off: pause leaves isPaused() true, stop leaves it
// false, and none marks sounds that have no off switch.
enum class Off { pause, stop, none };

struct Sound {
    const char* source;
    std::function<void(SoundManager&, bool)> play; // the bool switches; one-shots ignore it
    Volume volume;
    Off off;
};

// Wraps a pointer to a switching method, so that the table can hold both kinds of method under one
// signature.
std::function<void(SoundManager&, bool)> switched(void (SoundManager::*op)(bool)) {
    return [op](SoundManager& s, bool on) { (s.*op)(on); };
}
// These methods start their source in the ordinary way and are counted by playCount(). The
// overlapping shots that oneShotCount() counts are used by the enemy fire alone in these tests.
std::function<void(SoundManager&, bool)> oneShot(void (SoundManager::*op)()) {
    return [op](SoundManager& s, bool) { (s.*op)(); };
}

TEST_F(SoundManagerTest, EachSoundStartsAtTheVolumeOfItsKind) {
    // Two different volumes, saved before the load, so that a sound taking the wrong one shows up.
    runtime.saves().setFloat("musicValue", 0.3f);
    runtime.saves().setFloat("fxValue", 0.7f);
    // The kind does not follow from the name: the warning beep, the spark and the robot-off sound
    // go by the music volume. The two guns are the ones that stop; the other switched sounds
    // pause.
    const Sound sounds[] = {
        {"MainMenuMusic", switched(&SoundManager::SetMainMenuMusic), Volume::music, Off::pause},
        {"SelectionMusic", switched(&SoundManager::SetSelectionScreenMusic), Volume::music, Off::pause},
        {"GameMusic", switched(&SoundManager::SetGp), Volume::music, Off::pause},
        {"WarningBeep", switched(&SoundManager::PlayWarningBeepSound), Volume::music, Off::pause},
        {"Spark", switched(&SoundManager::PlaySparkSound), Volume::music, Off::pause},
        {"RobotOff", switched(&SoundManager::PlayRobotOffSound), Volume::music, Off::pause},
        {"IgnitionFailure", switched(&SoundManager::SetIgnitionFailureSound), Volume::effects, Off::pause},
        {"CarEngine", switched(&SoundManager::SetCarEngineSound), Volume::effects, Off::pause},
        {"MiniGunFire", switched(&SoundManager::SetMiniGunFiredSound), Volume::effects, Off::stop},
        {"RocketFire", switched(&SoundManager::SetRocketFiredSound), Volume::effects, Off::stop},
        {"ButtonClick", oneShot(&SoundManager::PlayButtonClickSound), Volume::effects, Off::none},
        {"EnemyDie", oneShot(&SoundManager::PlayEnemyDieSound), Volume::effects, Off::none},
        {"Blast", oneShot(&SoundManager::PlayBlastSound), Volume::effects, Off::none},
        {"Stamp", oneShot(&SoundManager::PlayStampSound), Volume::effects, Off::none},
        {"Coin", oneShot(&SoundManager::PlaycoinSound), Volume::effects, Off::none},
        {"RobotDeath", oneShot(&SoundManager::PlayRobotDeathSound), Volume::effects, Off::none},
        {"CarCrash", oneShot(&SoundManager::PlayCarCrashSound), Volume::effects, Off::none},
        {"DialogueBox", oneShot(&SoundManager::PlayDialogueBoxSound), Volume::effects, Off::none},
        {"LevelComplete", oneShot(&SoundManager::PlayLevelCompleteSound), Volume::effects, Off::none},
        {"LevelFail", oneShot(&SoundManager::PlayLevelFailSound), Volume::effects, Off::none},
        {"Ouch", oneShot(&SoundManager::PlayOuchSound), Volume::effects, Off::none},
        {"FlyTakeOff", oneShot(&SoundManager::PlayFlyTakeOffSound), Volume::effects, Off::none},
        {"ClaimReward", oneShot(&SoundManager::PlayClaimRewardSound), Volume::effects, Off::none},
        {"Scroll", oneShot(&SoundManager::PlayScrollSound), Volume::effects, Off::none},
        {"Metal", oneShot(&SoundManager::PlayMetalSound), Volume::effects, Off::none},
    };
    SoundManager& manager = load();
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.source);
        sw::AudioSource& src = source(s.source);
        // Set to a value neither kind uses, so that the 0.3 or 0.7 found below must have been put
        // there by the play call.
        src.setVolume(1.0f);
        s.play(manager, true);
        EXPECT_TRUE(src.isPlaying());
        // A count of exactly 1 also shows that neither the load nor an earlier row had started
        // this source.
        EXPECT_EQ(src.playCount(), 1);
        EXPECT_FLOAT_EQ(src.volume(), s.volume == Volume::music ? 0.3f : 0.7f);
        if (s.off == Off::none) continue;
        s.play(manager, false);
        EXPECT_FALSE(src.isPlaying());
        // Not playing is true of a paused and of a stopped source alike; this line tells them
        // apart.
        EXPECT_EQ(src.isPaused(), s.off == Off::pause);
    }
}

TEST_F(SoundManagerTest, FreshInstallationPlaysMenuMusicAtSixTenthsAndClicksAtEightTenths) {
    // Nothing has been saved here, so the volumes below are the manager's defaults. The enemy fire
    // test counts on the same 0.8.
    SoundManager& manager = load();
    manager.SetMainMenuMusic(true);
    manager.PlayButtonClickSound();
    EXPECT_FLOAT_EQ(source("MainMenuMusic").volume(), 0.6f);
    EXPECT_FLOAT_EQ(source("ButtonClick").volume(), 0.8f);
}

TEST_F(SoundManagerTest, SlidersSaveTheVolumesAndOnlyTheMenuMusicFollowsAtOnce) {
    SoundManager& manager = load();
    manager.SetMainMenuMusic(true);
    manager.PlayButtonClickSound();

    manager.musicValueChanged(0.0f);
    EXPECT_FLOAT_EQ(source("MainMenuMusic").volume(), 0.0f) << "the menu music goes silent at once";
    // Volume 0 silences the music but does not stop it, so it can be heard again as soon as the
    // slider goes up.
    EXPECT_TRUE(source("MainMenuMusic").isPlaying());
    manager.soundValueChanged(0.25f);
    EXPECT_FLOAT_EQ(source("ButtonClick").volume(), 0.8f) << "no effect changes until it starts again";
    // The fallback of -1 tells a saved 0 from a key that was never written.
    EXPECT_FLOAT_EQ(runtime.saves().getFloat("musicValue", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(runtime.saves().getFloat("fxValue", -1.0f), 0.25f);

    // Sounds started after the change take the new values, 0 for music and 0.25 for effects,
    // including the click that kept its 0.8 above.
    manager.SetGp(true);
    manager.PlayWarningBeepSound(true);
    manager.PlayButtonClickSound();
    EXPECT_FLOAT_EQ(source("GameMusic").volume(), 0.0f) << "the game music starts silent";
    EXPECT_FLOAT_EQ(source("WarningBeep").volume(), 0.0f) << "the beep follows the music slider";
    EXPECT_FLOAT_EQ(source("ButtonClick").volume(), 0.25f);

    // The next load of the scene brings a new manager that reads the saved volumes.
    const sw::Handle<SoundManager> before(&manager);
    // From here on the manager reference belongs to a scene that is gone. The handle can still be
    // asked, since it goes by identity and not by address.
    SoundManager& reloaded = load();
    EXPECT_EQ(before.get(), nullptr) << "the old manager went with its scene";
    EXPECT_NE(reloaded.id(), before.id()) << "a new one may take its memory, never its identity";
    EXPECT_FLOAT_EQ(reloaded.musicValue, 0.0f);
    EXPECT_FLOAT_EQ(reloaded.soundValue, 0.25f);
}

TEST_F(SoundManagerTest, EnemyFireIsAFaintDetunedLayerAndQuietWhenItCannotBeHeard) {
    SoundManager& manager = load();
    sw::AudioSource& fire = source("EnemyFire");
    manager.PlayEnemyFireSound();
    manager.PlayEnemyFireSound();
    EXPECT_EQ(fire.oneShotCount(), 2) << "shots overlap";
    EXPECT_EQ(fire.oneShotsPlaying(), 2u);
    // Overlapping shots do not count as plays of the source, so playCount() stays 0 while
    // oneShotCount() goes up.
    EXPECT_EQ(fire.playCount(), 0);
    // A third of the effects volume, times 0.2: with the default 0.8 that is about 0.053.
    EXPECT_NEAR(fire.lastOneShot().volume, 0.8f / 3.0f * 0.2f, 1e-6);
    // The pitch is checked as a range, from 0.86 up to the normal 1.0.
    EXPECT_GE(fire.pitch, 0.86f);
    EXPECT_LE(fire.pitch, 1.0f);

    manager.soundValueChanged(0.0f);
    manager.PlayEnemyFireSound();
    EXPECT_EQ(fire.oneShotCount(), 2) << "effects volume 0 plays nothing";

    // The effects volume goes back up first, so that the death flag alone accounts for the silence
    // that follows.
    manager.soundValueChanged(0.8f);
    manager.playerDied = true;
    manager.PlayEnemyFireSound();
    EXPECT_EQ(fire.oneShotCount(), 2) << "no enemy fire once the robot has died";
}

TEST_F(SoundManagerTest, EnemyShotsAreHeardWhileTheManagerIsEnabled) {
    SoundManager& manager = load();
    sw::AudioSource& fire = source("EnemyFire");
    // The event is static and is raised here without any enemy in play; the one shot heard proves
    // that the manager is listening.
    kits::EnemyAttack::EnemyFired.raise();
    EXPECT_EQ(fire.oneShotCount(), 1);
    manager.setEnabled(false);
    kits::EnemyAttack::EnemyFired.raise();
    EXPECT_EQ(fire.oneShotCount(), 1) << "a disabled manager has let go of the enemy guns";
}

TEST_F(SoundManagerTest, TheRocketSoundPlaysOncePerReadyCycle) {
    SoundManager& manager = load();
    sw::AudioSource& rocket = source("RocketFire");
    // The launcher switches its sound through WeaponSounds; the manager answers.
    WeaponSounds::SetRocketFiredSound(true);
    // The second request, made directly, finds the flag already set and starts nothing. True in
    // playRocketSoundOnce therefore means that this cycle's sound has been played.
    manager.SetRocketFiredSound(true);
    EXPECT_EQ(rocket.playCount(), 1);
    EXPECT_TRUE(manager.playRocketSoundOnce);

    manager.SetRocketFiredSound(false);
    EXPECT_FALSE(rocket.isPlaying());
    EXPECT_TRUE(manager.playRocketSoundOnce) << "off leaves the cycle as it is";
    // Although the source is silent by now, the flag still blocks it, so the count stays at 1
    // until the flag is cleared.
    manager.SetRocketFiredSound(true);
    EXPECT_EQ(rocket.playCount(), 1);

    manager.playRocketSoundOnce = false; // the rocket button is ready again
    manager.SetRocketFiredSound(true);
    EXPECT_EQ(rocket.playCount(), 2);
}

TEST_F(SoundManagerTest, TheMinigunKeepsItsLoopWhileFiringAndFallsSilentAtLevelEnd) {
    SoundManager& manager = load();
    sw::AudioSource& gun = source("MiniGunFire");
    // Stands for a gun that asks for its sound on every frame it fires; three requests make one
    // start.
    for (int frame = 0; frame < 3; ++frame) WeaponSounds::SetMiniGunFiredSound(true);
    EXPECT_EQ(gun.playCount(), 1) << "a sound already playing is not restarted";

    manager.levelCompleted = true;
    // With the level completed, a request to play works as a stop. The next one finds the gun
    // silent and must not start it again, so the count stays at 1.
    manager.SetMiniGunFiredSound(true);
    EXPECT_FALSE(gun.isPlaying()) << "the gun, still firing, is cut off";
    manager.SetMiniGunFiredSound(true);
    EXPECT_EQ(gun.playCount(), 1);
    EXPECT_FALSE(gun.isPlaying());
}

TEST_F(SoundManagerTest, ASceneWithoutSourcesPlaysNothingAndCarriesOn) {
    sw::GameObject* object = sw::GameObject::create("BareSound");
    // No scene is loaded, so this manager has no sources at all. It still registers itself as the
    // instance as soon as it is added.
    auto* bare = object->addComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.get(), bare);
    bare->SetGp(true);
    bare->SetMiniGunFiredSound(true);
    bare->SetRocketFiredSound(true);
    bare->PlayEnemyFireSound();
    bare->PlayButtonClickSound();
    bare->musicValueChanged(0.5f);
    // The slider's value is saved even though there is no menu music to apply it to.
    EXPECT_FLOAT_EQ(runtime.saves().getFloat("musicValue"), 0.5f);
}

} // namespace
} // namespace steelwing
