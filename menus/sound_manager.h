#pragma once
// The robot scene's one sound service. Every screen and gameplay component plays its music and
// effects through `SoundManager::instance`. It owns one audio source per sound, applies the
// player's two volumes (music and effects) when a sound starts, and saves them when the settings
// sliders move. Three flags silence some weapon and enemy sounds once a level is over; a scene
// reload brings a fresh manager with all of them false.
#include "engine/audio/audio_source.h"
#include "engine/component.h"

namespace steelwing {

class SoundManager : public sw::Component {
public:
    // Set by the HUD when the level fails: enemy fire goes quiet.
    bool playerDied = false;
    // Set by the HUD when the level completes or fails: the minigun goes quiet.
    bool levelCompleted = false;

    // The manager created last; reads empty once its scene is gone.
    static inline sw::Handle<SoundManager> instance;

    // Music volume 0..1; the three looping alarm-type effects (warning beep, spark, robot off)
    // follow it too. Both volumes are read from the save when the manager is created.
    float musicValue = 0.6f;
    // Effects volume 0..1.
    float soundValue = 0.8f;

    // Music of the game, the main menu and the selection screens.
    sw::Handle<sw::AudioSource> gp;
    sw::Handle<sw::AudioSource> mm;
    sw::Handle<sw::AudioSource> ss;
    // Effects, each with its clip and looping set in the scene.
    sw::Handle<sw::AudioSource> rocketFireSound;
    sw::Handle<sw::AudioSource> miniGunFireSound;
    sw::Handle<sw::AudioSource> blastSound;
    sw::Handle<sw::AudioSource> enemyDieSound;
    sw::Handle<sw::AudioSource> enemyFireSound;
    sw::Handle<sw::AudioSource> buttonClickSound;
    sw::Handle<sw::AudioSource> robotDeath;
    sw::Handle<sw::AudioSource> ignitionFailure;
    sw::Handle<sw::AudioSource> carEngine;
    sw::Handle<sw::AudioSource> carCrash;
    sw::Handle<sw::AudioSource> dialogueBox;
    sw::Handle<sw::AudioSource> levelComplete;
    sw::Handle<sw::AudioSource> levelFail;
    sw::Handle<sw::AudioSource> ouch;
    sw::Handle<sw::AudioSource> flyTakeOff;
    sw::Handle<sw::AudioSource> coinSound;
    sw::Handle<sw::AudioSource> stampSound;
    sw::Handle<sw::AudioSource> warningBeep;
    sw::Handle<sw::AudioSource> robotOff;
    sw::Handle<sw::AudioSource> spark;
    sw::Handle<sw::AudioSource> claimReward;
    sw::Handle<sw::AudioSource> scrollSound;
    sw::Handle<sw::AudioSource> metalSound;

    // The rocket sound has started since the rocket button was last made ready; the HUD clears
    // it, so each ready cycle plays the sound once.
    bool playRocketSoundOnce = false;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    // Settings sliders. The main-menu music, the one playing while the settings are open, takes
    // the new music volume at once; everything else when it next starts.
    void musicValueChanged(float value);
    void soundValueChanged(float value);

    // Switched sounds: on sets the volume and plays from the start, off pauses (or stops).
    void SetMainMenuMusic(bool on);
    void SetSelectionScreenMusic(bool on);
    void SetGp(bool on);
    void PlayWarningBeepSound(bool on);
    void PlaySparkSound(bool on);
    void PlayRobotOffSound(bool on);
    void SetIgnitionFailureSound(bool on);
    void SetCarEngineSound(bool on);
    // Called every frame by a minigun: on starts the sound only when it is not playing already.
    void SetMiniGunFiredSound(bool on);
    // On plays once per ready cycle of the rocket button; off stops the sound.
    void SetRocketFiredSound(bool on);

    // One-shot effects at the effects volume, from the start.
    void PlayButtonClickSound();
    void PlayEnemyDieSound();
    void PlayBlastSound();
    void PlayStampSound();
    void PlaycoinSound();
    void PlayRobotDeathSound();
    void PlayCarCrashSound();
    void PlayDialogueBoxSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailSound();
    void PlayOuchSound();
    void PlayFlyTakeOffSound();
    void PlayClaimRewardSound();
    void PlayScrollSound();
    void PlayMetalSound();

    // Every enemy shot: a third of the effects volume, a slightly random pitch, layered over the
    // shots still sounding.
    void PlayEnemyFireSound();

    SW_COMPONENT(SoundManager, SW_FIELD(playerDied), SW_FIELD(levelCompleted), SW_FIELD(gp), SW_FIELD(mm),
                 SW_FIELD(ss), SW_FIELD(rocketFireSound), SW_FIELD(miniGunFireSound), SW_FIELD(blastSound),
                 SW_FIELD(enemyDieSound), SW_FIELD(enemyFireSound), SW_FIELD(buttonClickSound),
                 SW_FIELD(robotDeath), SW_FIELD(ignitionFailure), SW_FIELD(carEngine), SW_FIELD(carCrash),
                 SW_FIELD(dialogueBox), SW_FIELD(levelComplete), SW_FIELD(levelFail), SW_FIELD(ouch),
                 SW_FIELD(flyTakeOff), SW_FIELD(coinSound), SW_FIELD(stampSound), SW_FIELD(warningBeep),
                 SW_FIELD(robotOff), SW_FIELD(spark), SW_FIELD(claimReward), SW_FIELD(scrollSound),
                 SW_FIELD(metalSound), SW_FIELD(playRocketSoundOnce), SW_OP(musicValueChanged),
                 SW_OP(soundValueChanged), SW_OP(SetMainMenuMusic), SW_OP(SetSelectionScreenMusic), SW_OP(SetGp),
                 SW_OP(PlayWarningBeepSound), SW_OP(PlaySparkSound), SW_OP(PlayRobotOffSound),
                 SW_OP(SetIgnitionFailureSound), SW_OP(SetCarEngineSound), SW_OP(SetMiniGunFiredSound),
                 SW_OP(SetRocketFiredSound), SW_OP(PlayButtonClickSound), SW_OP(PlayEnemyDieSound),
                 SW_OP(PlayBlastSound), SW_OP(PlayStampSound), SW_OP(PlaycoinSound), SW_OP(PlayRobotDeathSound),
                 SW_OP(PlayCarCrashSound), SW_OP(PlayDialogueBoxSound), SW_OP(PlayLevelCompleteSound),
                 SW_OP(PlayLevelFailSound), SW_OP(PlayOuchSound), SW_OP(PlayFlyTakeOffSound),
                 SW_OP(PlayClaimRewardSound), SW_OP(PlayScrollSound), SW_OP(PlayMetalSound),
                 SW_OP(PlayEnemyFireSound))

private:
    enum class Off { pause, stop };
    // Adds (true) or removes (false) the handlers of the sounds other components report.
    void listen(bool subscribe);
    static void switchSound(const sw::Handle<sw::AudioSource>& source, float volume, bool on, Off off);
    void playOnce(const sw::Handle<sw::AudioSource>& source) const;
};

} // namespace steelwing
