/*
 * Keeps the two volume settings and starts, pauses or stops the scene's audio sources for whoever
 * asks. On creation it publishes itself as the shared instance and loads both volumes from the
 * save; while enabled it also answers the sound events of weapons, enemies and the daily reward.
 * Most calls end in switchSound or playOnce, which set the volume as a sound starts, while the
 * minigun, the rocket and enemy fire have rules of their own.
 */
#include "menus/sound_manager.h"

#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "kits/shooter/enemy_attack.h"
#include "state/weapon_sounds.h"
#include "state/daily_award_handler.h"
#include "state/my_player_prefs.h"

namespace steelwing {

SW_REGISTER_COMPONENT(SoundManager)

namespace {

// Used when the save holds no volume yet; they match the initial values of the fields.
constexpr float defaultMusicValue = 0.6f;
constexpr float defaultSoundValue = 0.8f;
// Enemy shots are many and close together: each is a faint, slightly detuned layer.
constexpr float enemyFireVolumeShare = 1.0f / 3.0f;
// Handed to playOneShot on top of the source's own volume, which already carries the one-third
// share.
constexpr float enemyFireOneShotScale = 0.2f;
constexpr float enemyFireLowestPitch = 0.86f;
constexpr float enemyFireHighestPitch = 1.0f;

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

} // namespace

void SoundManager::onCreated() {
    instance = this;
    musicValue = saves().getFloat(MyPlayerPrefs::musicValue, defaultMusicValue);
    soundValue = saves().getFloat(MyPlayerPrefs::fxValue, defaultSoundValue);
}

// The weapons switch their sounds through WeaponSounds, enemy guns report their shots and the
// daily reward panel its claim, stamp and scroll; this manager is the one that plays them.
void SoundManager::onEnabled() { listen(true); }
void SoundManager::onDisabled() { listen(false); }

// One list serves both directions, so a sound added here is also removed when the manager is
// disabled.
void SoundManager::listen(bool subscribe) {
    // The parameters are generic because the events differ in signature: the weapon events pass a
    // bool, the others nothing.
    auto link = [this, subscribe](auto& event, auto method) {
        if (subscribe)
            event.add(this, method);
        else
            event.remove(this, method);
    };
    link(WeaponSounds::MiniGunFiredSound, &SoundManager::SetMiniGunFiredSound);
    link(WeaponSounds::RocketFiredSound, &SoundManager::SetRocketFiredSound);
    link(kits::EnemyAttack::EnemyFired, &SoundManager::PlayEnemyFireSound);
    link(DailyAwardHandler::OnClaimRewardSound, &SoundManager::PlayClaimRewardSound);
    link(DailyAwardHandler::OnStampSound, &SoundManager::PlayStampSound);
    link(DailyAwardHandler::OnScrollSound, &SoundManager::PlayScrollSound);
}

void SoundManager::musicValueChanged(float value) {
    musicValue = value;
    saves().setFloat(MyPlayerPrefs::musicValue, value);
    if (auto* menuMusic = mm.get()) menuMusic->setVolume(value);
}

void SoundManager::soundValueChanged(float value) {
    soundValue = value;
    saves().setFloat(MyPlayerPrefs::fxValue, value);
}

// The volume is written only when switching on, so a running sound keeps its level until it is
// next started. An empty source is skipped.
void SoundManager::switchSound(const sw::Handle<sw::AudioSource>& source, float volume, bool on, Off off) {
    sw::AudioSource* s = source.get();
    if (!s) return;
    if (on) {
        s->setVolume(volume);
        s->play();
    } else if (off == Off::pause) {
        s->pause();
    } else {
        s->stop();
    }
}

void SoundManager::playOnce(const sw::Handle<sw::AudioSource>& source) const {
    if (sw::AudioSource* s = source.get()) {
        s->setVolume(soundValue);
        s->play();
    }
}

void SoundManager::SetMainMenuMusic(bool on) { switchSound(mm, musicValue, on, Off::pause); }
void SoundManager::SetSelectionScreenMusic(bool on) { switchSound(ss, musicValue, on, Off::pause); }
void SoundManager::SetGp(bool on) { switchSound(gp, musicValue, on, Off::pause); }
void SoundManager::PlayWarningBeepSound(bool on) { switchSound(warningBeep, musicValue, on, Off::pause); }
void SoundManager::PlaySparkSound(bool on) { switchSound(spark, musicValue, on, Off::pause); }
void SoundManager::PlayRobotOffSound(bool on) { switchSound(robotOff, musicValue, on, Off::pause); }
void SoundManager::SetIgnitionFailureSound(bool on) { switchSound(ignitionFailure, soundValue, on, Off::pause); }
void SoundManager::SetCarEngineSound(bool on) { switchSound(carEngine, soundValue, on, Off::pause); }

void SoundManager::SetMiniGunFiredSound(bool on) {
    sw::AudioSource* s = miniGunFireSound.get();
    // The source is looked up first, so a scene without a minigun sound does nothing here.
    if (!s) return;
    // Once the level is over the gun stays quiet, even if it still believes it is firing (the
    // HUD hides the fire button, so no release may ever come): a playing loop is cut off.
    if (levelCompleted || !on) {
        s->stop();
        return;
    }
    // The call comes every frame while firing; without this return each frame would start the
    // sound over.
    if (s->isPlaying()) return;
    s->setVolume(soundValue);
    s->play();
}

void SoundManager::SetRocketFiredSound(bool on) {
    // A repeated on is ignored until the flag is cleared. Switching off still goes through and
    // leaves the flag set, so off followed by on stays silent within the same ready cycle.
    if (on && playRocketSoundOnce) return;
    if (on) playRocketSoundOnce = true;
    switchSound(rocketFireSound, soundValue, on, Off::stop);
}

void SoundManager::PlayButtonClickSound() { playOnce(buttonClickSound); }
void SoundManager::PlayEnemyDieSound() { playOnce(enemyDieSound); }
void SoundManager::PlayBlastSound() { playOnce(blastSound); }
void SoundManager::PlayStampSound() { playOnce(stampSound); }
void SoundManager::PlaycoinSound() { playOnce(coinSound); }
void SoundManager::PlayRobotDeathSound() { playOnce(robotDeath); }
void SoundManager::PlayCarCrashSound() { playOnce(carCrash); }
void SoundManager::PlayDialogueBoxSound() { playOnce(dialogueBox); }
void SoundManager::PlayLevelCompleteSound() { playOnce(levelComplete); }
void SoundManager::PlayLevelFailSound() { playOnce(levelFail); }
void SoundManager::PlayOuchSound() { playOnce(ouch); }
void SoundManager::PlayFlyTakeOffSound() { playOnce(flyTakeOff); }
void SoundManager::PlayClaimRewardSound() { playOnce(claimReward); }
void SoundManager::PlayScrollSound() { playOnce(scrollSound); }
void SoundManager::PlayMetalSound() { playOnce(metalSound); }

void SoundManager::PlayEnemyFireSound() {
    if (playerDied) return;
    sw::AudioSource* s = enemyFireSound.get();
    if (!s) return;
    // With the effects volume at 0.9 the source is set to 0.3.
    s->setVolume(soundValue * enemyFireVolumeShare);
    // The pitch is drawn anew for each shot, between 0.86 and 1.
    s->pitch = sw::Random::range(enemyFireLowestPitch, enemyFireHighestPitch);
    // With the effects volume at 0 the shot is not started at all.
    if (s->volume() > 0.0f) s->playOneShot(s->clip, enemyFireOneShotScale);
}

} // namespace steelwing
