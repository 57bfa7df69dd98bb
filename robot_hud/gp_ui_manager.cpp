/*
 * Runs a level's HUD: it moves the time and stamina meters in each frame, turns button presses
 * into events, and opens the dialogs that pause or end the level. `isGamePaused` is the shared
 * gate: while it is set both meters stand still, and both ways of ending a level set it through
 * HideControls. The levelFailed and levelComplete flags let a level end only once, since the end
 * and pause dialogs return early when either is set; enabling the HUD clears both. Delayed
 * banners, sounds and the rocket refill run as sequences beside the frame step.
 */
#include "robot_hud/gp_ui_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/time.h"
#include "menus/sound_manager.h"
#include "robot_hud/objective_dialogue_handler.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GpUiManager)

namespace {

// Levels from here on drain the timer at half the rate of the others.
constexpr int slowTimerFromLevel = 14;
// Applied to the time and stamina drains at each enabling; the later levels apply it to the time
// drain twice.
constexpr float enableRateFactor = 0.5f;
// On the ground a meter this full counts as full.
constexpr float staminaFullSnap = 0.99f;

constexpr float refillFirstWait = 1.0f;
constexpr float refillStepWait = 1.0f;
constexpr float refillStep = 0.1f;

constexpr float failDialogueDelay = 1.0f;
constexpr float failReasonFirstDelay = 1.5f;
constexpr float failReasonSecondDelay = 0.5f;
constexpr float stampDelay = 0.3f;
constexpr float coinBannerDelay = 2.0f;
constexpr float coinSoundDelay = 0.3f;
constexpr float realLoadingSeconds = 7.0f;

// An index into rescueControls.
constexpr std::size_t pickUpControl = 0;
// The number of leading commonControls entries that HasPickedUp shows again.
constexpr std::size_t controlsBackAfterPickUp = 3;

SoundManager* sound() { return SoundManager::instance.get(); }

using sw::setActive;

// An index past the end of the list does nothing, so a scene may fill in fewer controls.
void setElementActive(const std::vector<sw::Handle<sw::GameObject>>& list, std::size_t index, bool active) {
    if (index < list.size()) setActive(list[index], active);
}

// Drops the handles of finished sequences, so a list that gains one with every step does not keep
// growing.
void prune(std::vector<sw::SequenceHandle>& sequences) {
    std::erase_if(sequences, [](const sw::SequenceHandle& h) { return !h.running(); });
}

// Stops at INT_MAX instead of overflowing: a balance 10 below it plus 500 gives INT_MAX. The test
// is written for amounts of 0 or more.
int addCoins(int balance, int amount) { return balance > INT_MAX - amount ? INT_MAX : balance + amount; }

} // namespace

// --- Life ------------------------------------------------------------------------------------

void GpUiManager::onEnabled() {
    levelNumber = GameConstants::currentLevel;
    // The rates are overwritten below, so their first values are kept; without them each enabling
    // would halve the rates again. A base time drain of 0.02 becomes 0.01 in level 13 and 0.005 in
    // level 14.
    if (!baseRatesTaken_) {
        baseRates_ = {timeDecreaseAmount, staminaIncreaseAmount, staminaDecreaseAmount};
        baseRatesTaken_ = true;
    }
    float timeRate = baseRates_.timeDecrease;
    if (GameConstants::currentLevel >= slowTimerFromLevel) timeRate *= enableRateFactor;
    timeDecreaseAmount = timeRate * enableRateFactor;
    staminaIncreaseAmount = baseRates_.staminaIncrease;
    staminaDecreaseAmount = baseRates_.staminaDecrease * enableRateFactor;
    GameConstants::levelFailed = false;
    GameConstants::levelComplete = false;
}

void GpUiManager::onFrame() {
    const float dt = sw::Time::deltaTime();
    runTimeMeter(dt);
    runStaminaMeter(dt);
}

void GpUiManager::runTimeMeter(float dt) {
    // Free levels have no time limit.
    if (isGamePaused || levelNumber > GameConstants::TotalLevels) return;
    sw::Image* timer = timerFiller.get();
    if (!timer) return;
    // The rate is fill per second, so a full timer of 1 lasts 100 s at a rate of 0.01.
    timer->setFillAmount(timer->fillAmount() - timeDecreaseAmount * dt);
    if (timer->fillAmount() > 0.0f) return;
    timer->setFillAmount(0.0f);
    // runStaminaMeter runs after this in the same frame, so the stamina meter already stands still
    // when time runs out.
    isGamePaused = true;
    GameConstants::reasonOfFailure = 0;
    ShowLevelFailDialogue();
}

// Drains in the air and refills on the ground. Running dry clears isFlying before StopRobotFlying
// is raised, so the next frame refills and the event does not repeat until the robot flies again.
void GpUiManager::runStaminaMeter(float dt) {
    sw::Image* stamina = staminaFiller.get();
    if (!stamina || isGamePaused) return;
    if (isFlying) {
        stamina->setFillAmount(stamina->fillAmount() - staminaDecreaseAmount * dt);
        if (stamina->fillAmount() > 0.0f) return;
        stamina->setFillAmount(0.0f);
        isFlying = false;
        StopRobotFlying.raise();
    } else if (stamina->fillAmount() >= staminaFullSnap) {
        stamina->setFillAmount(1.0f);
    } else {
        stamina->setFillAmount(stamina->fillAmount() + staminaIncreaseAmount * dt);
    }
}

// --- Buttons ---------------------------------------------------------------------------------

void GpUiManager::flyButtonPressed() { OnFlyPressed.raise(); }
void GpUiManager::fireButtonPressed(bool check) { OnFirePressed.raise(check); }
void GpUiManager::equipWeaponButtonPressed() { OnEquipWeaponPressed.raise(); }
void GpUiManager::rocketFireButtonPressed() { OnRocketFirePressed.raise(); }

void GpUiManager::pickUpButtonPressed() {
    OnPickUpPressed.raise();
    hidePickUpControl();
}

void GpUiManager::SwitchRobotModePressed() { OnSwitchToRobotMode.raise(); }
void GpUiManager::SwitchJetModePressed() { OnSwitchTojetMode.raise(); }
void GpUiManager::FlyingCarPressed() { OnFlyingCarMode.raise(); }
void GpUiManager::GroundCarActivePressed() { OnGroundCarMode.raise(); }
void GpUiManager::JetBoostPressed() { OnBoost.raise(); }
void GpUiManager::JetBoostDactive() { OnBoostDeactive.raise(); }

// --- Called by the gameplay controller -------------------------------------------------------

void GpUiManager::SetLevelType(int type) {
    // Flags are only set here, never cleared: calls with 1 and then 2 leave both set. Other types
    // change nothing.
    switch (type) {
    case 1: isShootingLevel = true; break;
    case 2: isRescueLevel = true; break;
    case 3: isDualLevel = true; break;
    default: break;
    }
}

// The counterpart of HideControls: it closes the given dialog, if there is one, and opens the gate
// so that the meters run again.
void GpUiManager::ShowControls(sw::GameObject* dialogueReference) {
    if (dialogueReference) dialogueReference->setActive(false);
    if (SoundManager* s = sound()) s->SetGp(true);
    isGamePaused = false;
}

void GpUiManager::HideControls() {
    isGamePaused = true;
    if (SoundManager* s = sound()) s->SetGp(false);
}

void GpUiManager::SetGamePaused(bool check) { isGamePaused = check; }
void GpUiManager::SetFlying(bool check) { isFlying = check; }
void GpUiManager::ManagePickUp() {}

void GpUiManager::HasPickedUp() {
    inPickingPosition = false;
    for (std::size_t i = 0; i < controlsBackAfterPickUp; ++i) setElementActive(commonControls, i, true);
}

void GpUiManager::RobotControlsActive() { setActive(robotCanvas, true); }
void GpUiManager::RobotControlsHide() { setActive(robotCanvas, false); }
void GpUiManager::JetControlsActive() { setActive(jetCanvas, true); }
void GpUiManager::JetControlsHide() { setActive(jetCanvas, false); }
void GpUiManager::RccControlsActive() { setActive(rccCanvas, true); }
void GpUiManager::RccControlsHide() { setActive(rccCanvas, false); }

// --- The rocket button's refill overlay ------------------------------------------------------
//
// While the launcher re-arms the overlay on the button's first child stays empty for 2 s, then
// gains 0.1 a second and disappears the step after it is full. Enabling the button again resets
// it to an empty overlay, and the next step sees the button usable and stops.

sw::GameObject* GpUiManager::refillOverlay() const {
    const sw::Button* button = rocketLauncherButton.get();
    return button ? button->gameObject().child(0) : nullptr;
}

sw::Image* GpUiManager::refillOverlayImage() const {
    const sw::GameObject* overlay = refillOverlay();
    return overlay ? overlay->getComponent<sw::Image>() : nullptr;
}

void GpUiManager::stopAll(std::vector<sw::SequenceHandle>& sequences) {
    for (sw::SequenceHandle& h : sequences) h.stop();
    sequences.clear();
}

// Each step is a sequence of its own, and its handle is kept so that the whole chain can be
// stopped.
void GpUiManager::startStepping(float step) {
    prune(steppings_);
    steppings_.push_back(startSequence(stepping(step)));
}

// A call that changes the button's state, in either direction, shows an empty overlay and starts a
// refill. A call that repeats the state hides the overlay and stops the refills still waiting to
// begin, but leaves the steps already under way to end by themselves.
void GpUiManager::setRocketLauncherButton(bool check) {
    sw::Button* button = rocketLauncherButton.get();
    if (!button) return;
    sw::GameObject* overlay = refillOverlay();
    if (button->interactable != check) {
        prune(pendingRefills_);
        pendingRefills_.push_back(startSequence(refill()));
        if (overlay) overlay->setActive(true);
        if (sw::Image* image = refillOverlayImage()) image->setFillAmount(0.0f);
    } else {
        if (overlay) overlay->setActive(false);
        stopAll(pendingRefills_);
    }
    // Written only now because the comparison above needs the old state.
    button->interactable = check;
    // The next rocket shot plays its sound again.
    if (check)
        if (SoundManager* s = sound()) s->playRocketSoundOnce = false;
}

sw::Sequence GpUiManager::refill() {
    co_await sw::wait(refillFirstWait);
    const sw::Image* image = refillOverlayImage();
    // The overlay was emptied when this refill was requested, so a fill above 0 means that an
    // older chain is still stepping. It is stopped first, or two chains would fill the overlay at
    // twice the pace.
    if (image && image->fillAmount() > 0.0f) stopAll(steppings_);
    startStepping(refillStep);
}

// Takes one step and starts the next as a new sequence, until the button is usable, the overlay is
// missing or the fill has reached 1.
sw::Sequence GpUiManager::stepping(float val) {
    co_await sw::wait(refillStepWait);
    const sw::Button* button = rocketLauncherButton.get();
    if (!button || button->interactable) co_return;
    sw::Image* image = refillOverlayImage();
    if (!image) co_return;
    if (image->fillAmount() != 1.0f) {
        image->setFillAmount(image->fillAmount() + val);
        startStepping(refillStep);
        co_return;
    }
    image->setFillAmount(1.0f);
    if (sw::GameObject* overlay = refillOverlay()) overlay->setActive(false);
    // The list also holds the handle of the sequence running here, so this call comes last.
    stopAll(steppings_);
}

// --- Meters ----------------------------------------------------------------------------------

void GpUiManager::UpdateHealthBar(float healthLeft) {
    float shown = healthLeft;
    // Death is taken only while the HUD is not paused. HealthLost then pauses it through
    // HideControls, so another report of 0 cannot raise OnRobotDied again. The reason is stored
    // first, ready for the fail dialog.
    if (healthLeft <= 0.0f && !isGamePaused) {
        if (SoundManager* s = sound()) s->PlayRobotDeathSound();
        GameConstants::reasonOfFailure = 1;
        HealthLost();
        shown = 0.0f;
    } else if (healthLeft <= lowHealth) {
        // Also a report of 0 or less while the HUD is held: the robot is not destroyed then.
        setActive(GlowImage, true);
        ShowWarning.raise();
    } else {
        setActive(GlowImage, false);
        CancelWarning.raise();
    }
    // Outside the death branch the reported value is used as the fill unchanged, so health is
    // expected as a share of 1.
    if (sw::Image* bar = healthBarFiller.get()) bar->setFillAmount(shown);
}

void GpUiManager::UpdateEnemyBar(const std::string& enemiesKilledSoFar) {
    if (sw::Text* counter = criminalCount.get()) counter->text = enemiesKilledSoFar;
}

// Opens no dialog itself: it silences the warning, holds the HUD and leaves the rest to the
// listeners of OnRobotDied.
void GpUiManager::HealthLost() {
    stopWarning();
    if (SoundManager* s = sound()) s->playerDied = true;
    HideControls();
    hidePickUpControl();
    OnRobotDied.raise();
}

void GpUiManager::stopWarning() {
    if (SoundManager* s = sound()) s->PlayWarningBeepSound(false);
    GameConstants::isShowingWarning = false;
}

void GpUiManager::hidePickUpControl() { setElementActive(rescueControls, pickUpControl, false); }

// --- Dialogs ---------------------------------------------------------------------------------

void GpUiManager::ShowObjectiveDialogue(const std::string& objectiveText) {
    sw::GameObject* dialogue = objectiveDialogue.get();
    if (!dialogue) return;
    dialogue->setActive(true);
    if (auto* handler = dialogue->getComponent<ObjectiveDialogueHandler>()) handler->SetObjectiveText(objectiveText);
}

void GpUiManager::ShowLevelCompleteDialogue() {
    if (GameConstants::levelFailed || GameConstants::levelComplete) return;
    stopWarning();
    // Set before the reward is paid, so a second call returns at the guard and cannot pay it
    // again.
    GameConstants::levelComplete = true;
    payLevelReward();
    SoundManager* s = sound();
    if (s) s->levelCompleted = true;
    HideControls();
    hidePickUpControl();
    setActive(pauseButton, false);
    if (s) s->PlayLevelCompleteSound();
    setActive(levelCompleteDialogue, true);
    setActive(jetmap, false);
    startSequence(showCoins(true));
}

void GpUiManager::payLevelReward() {
    sw::SaveStore& saves = sw::Runtime::current().saves();
    // Replaying an older level unlocks nothing, and the counter stops at the last level.
    const int unlocked = saves.getInt(MyPlayerPrefs::LevelsUnlocked, 0);
    // With 5 stored and more than 5 levels in total, finishing level 5 stores 6, while finishing
    // level 3 leaves 5. A missing entry counts as 0.
    if (unlocked == levelNumber && unlocked < GameConstants::TotalLevels)
        saves.setInt(MyPlayerPrefs::LevelsUnlocked, levelNumber + 1);
    // Coins are paid for replays too, and the label shows the new balance, not the amount won.
    const int coins = addCoins(saves.getInt(MyPlayerPrefs::coins, 0), levelCompleteCoins);
    saves.setInt(MyPlayerPrefs::coins, coins);
    if (sw::Text* text = coinText.get()) text->text = std::to_string(coins);
}

// `val` picks coinField, otherwise coinField2. The waits add up, so the sound comes 2.3 s after
// the sequence starts.
sw::Sequence GpUiManager::showCoins(bool val) {
    co_await sw::wait(coinBannerDelay);
    setActive(val ? coinField : coinField2, true);
    co_await sw::wait(coinSoundDelay);
    if (SoundManager* s = sound()) s->PlaycoinSound();
}

void GpUiManager::ShowLevelFailDialogue() {
    // Whichever end comes first wins: a timer that runs out after a win changes nothing, and the
    // fail count rises once per failed level.
    if (GameConstants::levelFailed || GameConstants::levelComplete) return;
    stopWarning();
    GameConstants::levelFailed = true;
    SoundManager* s = sound();
    if (s) {
        s->playerDied = true;
        s->levelCompleted = true;
    }
    HideControls();
    hidePickUpControl();
    setActive(pauseButton, false);
    if (s) s->PlayLevelFailSound();
    ++GameConstants::levelFailCount;
    // The two sequences run side by side: the dialog opens at 1 s, the reason banner follows at 2
    // s and the stamp sound at 2.3 s.
    startSequence(openFailDialogue());
    startSequence(showFailReason());
}

sw::Sequence GpUiManager::openFailDialogue() {
    co_await sw::wait(failDialogueDelay);
    setActive(levelFailDialogue, true);
    setActive(jetmap, false);
}

sw::Sequence GpUiManager::showFailReason() {
    co_await sw::wait(failReasonFirstDelay);
    co_await sw::wait(failReasonSecondDelay);
    // The reason is the index of its banner: the timer running out sets 0 and lost health sets 1.
    // It is read after the waits, so a change made in the meantime counts. A reason without an
    // entry is logged, and the stamp sound still follows.
    const int reason = GameConstants::reasonOfFailure;
    if (reason >= 0 && static_cast<std::size_t>(reason) < reasonsOfLevelFail.size())
        setActive(reasonsOfLevelFail[static_cast<std::size_t>(reason)], true);
    else
        sw::Log::info(describe() + ": no fail-reason banner for reason " + std::to_string(reason));
    co_await sw::wait(stampDelay);
    if (SoundManager* snd = sound()) snd->PlayStampSound();
}

void GpUiManager::ShowPauseDialogue() {
    // An ended level has nothing to pause: a resume would start its meters again.
    if (GameConstants::levelFailed || GameConstants::levelComplete) return;
    if (SoundManager* s = sound()) s->PlayWarningBeepSound(false);
    setActive(jetmap, false);
    GameConstants::isShowingWarning = false;
    // Nearly 0 rather than 0, so nothing is frozen for good.
    sw::Time::setTimeScale(pausedTimeScale);
    // Sets the gate directly instead of through HideControls, so SetGp is not called for a pause.
    isGamePaused = true;
    setActive(pauseDialogue, true);
}

void GpUiManager::ShowLoading() {
    if (SoundManager* s = sound()) s->SetGp(false);
    setActive(dummyLoading, true);
}

void GpUiManager::ShowRealLoading() { startSequence(realLoadingScreen()); }

// The screen goes after a fixed 7 s wait; nothing in this sequence checks whether any loading is
// done.
sw::Sequence GpUiManager::realLoadingScreen() {
    setActive(realLoading, true);
    co_await sw::wait(realLoadingSeconds);
    setActive(realLoading, false);
}

} // namespace steelwing
