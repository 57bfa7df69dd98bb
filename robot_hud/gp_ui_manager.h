#pragma once
// The robot mode's in-game HUD. It turns presses of the on-screen buttons into static events
// (the gameplay controller is their one subscriber), keeps the three control canvases (robot,
// ground bike, flying bike), shows the rocket button's refill overlay, runs the meters (time,
// stamina, health, kills) and opens the dialogs that end or hold a level.
//
// The HUD starts paused: the meters run only once the objective dialog has been confirmed
// (ShowControls) or SetGamePaused(false) is called. The first of level complete and level fail
// wins; the other does nothing until the scene is loaded again.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace steelwing {

class GpUiManager : public sw::Component {
public:
    using FlyPressed = void();
    static inline sw::Event<FlyPressed> OnFlyPressed;
    using RobotDied = void();
    static inline sw::Event<RobotDied> OnRobotDied;
    using FirePressed = void(bool check);
    static inline sw::Event<FirePressed> OnFirePressed;
    using EquipWeaponPressed = void();
    static inline sw::Event<EquipWeaponPressed> OnEquipWeaponPressed;
    using RocketFirePressed = void();
    static inline sw::Event<RocketFirePressed> OnRocketFirePressed;
    using PickUpPressed = void();
    static inline sw::Event<PickUpPressed> OnPickUpPressed;
    // Subscribed to by the gameplay controller; the HUD itself never raises it.
    using JoyStickManager = void();
    static inline sw::Event<JoyStickManager> DisableJoyStick;
    using StopFlying = void();
    static inline sw::Event<StopFlying> StopRobotFlying;
    using LowHealthWarning = void();
    static inline sw::Event<LowHealthWarning> ShowWarning;
    using HealthMaintained = void();
    static inline sw::Event<HealthMaintained> CancelWarning;
    using SwitchToRobotMode = void();
    static inline sw::Event<SwitchToRobotMode> OnSwitchToRobotMode;
    // Robot to ground bike.
    using SwitchTojetMode = void();
    static inline sw::Event<SwitchTojetMode> OnSwitchTojetMode;
    // Ground bike to flying bike.
    using FlyingCarMode = void();
    static inline sw::Event<FlyingCarMode> OnFlyingCarMode;
    // Landing: flying bike to ground bike.
    using GroundCarMode = void();
    static inline sw::Event<GroundCarMode> OnGroundCarMode;
    using JetBoost = void();
    static inline sw::Event<JetBoost> OnBoost;
    using JetBoostDeactive = void();
    static inline sw::Event<JetBoostDeactive> OnBoostDeactive;

    // Level type, set by SetLevelType and never cleared.
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    bool isDualLevel = false;
    bool inPickingPosition = false;
    // Its first child carries the refill overlay: an image whose fill runs 0..1.
    sw::Handle<sw::Button> rocketLauncherButton;
    std::vector<sw::Handle<sw::GameObject>> commonControls;   // 0..2 come back after a pick-up
    std::vector<sw::Handle<sw::GameObject>> shootingControls;
    std::vector<sw::Handle<sw::GameObject>> rescueControls;   // 0 is the pick-up control
    sw::Handle<sw::Image> healthBarFiller;
    sw::Handle<sw::Image> timerFiller;
    sw::Handle<sw::Image> staminaFiller;
    sw::Handle<sw::Text> criminalCount;                       // the kill counter, "3/10"
    sw::Handle<sw::GameObject> objectiveDialogue;             // carries an ObjectiveDialogueHandler
    sw::Handle<sw::GameObject> levelCompleteDialogue;
    sw::Handle<sw::GameObject> pauseDialogue;
    sw::Handle<sw::GameObject> levelFailDialogue;
    sw::Handle<sw::GameObject> realLoading;
    sw::Handle<sw::GameObject> dummyLoading;
    sw::Handle<sw::GameObject> jetmap;                        // the minimap panel
    sw::Handle<sw::GameObject> pauseButton;                   // goes once the level has ended
    bool isGamePaused = true;
    bool isFlying = false;                                    // stamina drains while true
    sw::Handle<sw::GameObject> coinField;
    sw::Handle<sw::GameObject> coinField2;
    sw::Handle<sw::Text> coinText;
    sw::Handle<sw::Text> coinText2;
    // Meter rates in fill units per second of game time: the scene's base values, adjusted when
    // the HUD is enabled.
    float timeDecreaseAmount = 0.0f;
    float staminaIncreaseAmount = 0.0f;
    float staminaDecreaseAmount = 0.0f;
    sw::Handle<sw::GameObject> GlowImage;                     // red low-health glow
    std::vector<sw::Handle<sw::GameObject>> reasonsOfLevelFail; // by GameConstants::reasonOfFailure
    int levelNumber = 0;
    sw::Handle<sw::GameObject> jetCanvas;                     // flying-bike controls
    sw::Handle<sw::GameObject> robotCanvas;                   // robot controls, walking and flying
    sw::Handle<sw::GameObject> rccCanvas;                     // ground-bike controls

    static constexpr float lowHealth = 0.2f;
    static constexpr int levelCompleteCoins = 150;
    static constexpr float pausedTimeScale = 0.00001f;

    void onEnabled() override;
    void onFrame() override;

    // --- Buttons (bound in the scene)
    void flyButtonPressed();
    // True while the fire control is held, false when it is let go.
    void fireButtonPressed(bool check);
    void equipWeaponButtonPressed();
    void rocketFireButtonPressed();
    // Also hides the pick-up control.
    void pickUpButtonPressed();
    void SwitchRobotModePressed();
    void SwitchJetModePressed();
    void FlyingCarPressed();
    void GroundCarActivePressed();
    void JetBoostPressed();
    void JetBoostDactive();

    // --- Called by the gameplay controller
    // 1 shooting, 2 rescue, 3 dual; anything else changes nothing.
    void SetLevelType(int type);
    // Closes the dialog, turns the game music on and lets the meters run.
    void ShowControls(sw::GameObject* dialogueReference);
    void HideControls();
    void SetGamePaused(bool check);
    void SetFlying(bool check);
    void ManagePickUp();
    void HasPickedUp();
    // The rocket button is usable (true) or re-arming (false, with its refill overlay).
    void setRocketLauncherButton(bool check);
    void RobotControlsActive();
    void RobotControlsHide();
    void JetControlsActive();
    void JetControlsHide();
    void RccControlsActive();
    void RccControlsHide();

    // --- Meters and dialogs
    // The robot's health as a fraction 0..1: meter, low-health glow and warning, death.
    void UpdateHealthBar(float healthLeft);
    void UpdateEnemyBar(const std::string& enemiesKilledSoFar);
    void ShowObjectiveDialogue(const std::string& objectiveText);
    void ShowLevelCompleteDialogue();
    void ShowLevelFailDialogue();
    void HealthLost();
    void ShowPauseDialogue();
    void ShowLoading();
    void ShowRealLoading();

    SW_COMPONENT(GpUiManager, SW_FIELD(isShootingLevel), SW_FIELD(isRescueLevel), SW_FIELD(isDualLevel),
                 SW_FIELD(inPickingPosition), SW_FIELD(rocketLauncherButton), SW_FIELD(commonControls),
                 SW_FIELD(shootingControls), SW_FIELD(rescueControls), SW_FIELD(healthBarFiller),
                 SW_FIELD(timerFiller), SW_FIELD(staminaFiller), SW_FIELD(criminalCount), SW_FIELD(objectiveDialogue),
                 SW_FIELD(levelCompleteDialogue), SW_FIELD(pauseDialogue), SW_FIELD(levelFailDialogue),
                 SW_FIELD(realLoading), SW_FIELD(dummyLoading), SW_FIELD(jetmap), SW_FIELD(pauseButton),
                 SW_FIELD(isGamePaused),
                 SW_FIELD(isFlying), SW_FIELD(coinField), SW_FIELD(coinField2), SW_FIELD(coinText),
                 SW_FIELD(coinText2), SW_FIELD(timeDecreaseAmount), SW_FIELD(staminaIncreaseAmount),
                 SW_FIELD(staminaDecreaseAmount), SW_FIELD(GlowImage), SW_FIELD(reasonsOfLevelFail),
                 SW_FIELD(levelNumber), SW_FIELD(jetCanvas), SW_FIELD(robotCanvas), SW_FIELD(rccCanvas),
                 SW_OP(flyButtonPressed), SW_OP(fireButtonPressed), SW_OP(equipWeaponButtonPressed),
                 SW_OP(rocketFireButtonPressed), SW_OP(pickUpButtonPressed), SW_OP(SwitchRobotModePressed),
                 SW_OP(SwitchJetModePressed), SW_OP(FlyingCarPressed), SW_OP(GroundCarActivePressed),
                 SW_OP(JetBoostPressed), SW_OP(JetBoostDactive), SW_OP(SetLevelType), SW_OP(HideControls),
                 SW_OP(SetGamePaused), SW_OP(SetFlying), SW_OP(ManagePickUp), SW_OP(HasPickedUp),
                 SW_OP(setRocketLauncherButton), SW_OP(RobotControlsActive), SW_OP(RobotControlsHide),
                 SW_OP(JetControlsActive), SW_OP(JetControlsHide), SW_OP(RccControlsActive),
                 SW_OP(RccControlsHide), SW_OP(UpdateHealthBar), SW_OP(UpdateEnemyBar),
                 SW_OP(ShowObjectiveDialogue), SW_OP(ShowLevelCompleteDialogue), SW_OP(ShowLevelFailDialogue),
                 SW_OP(HealthLost), SW_OP(ShowPauseDialogue), SW_OP(ShowLoading), SW_OP(ShowRealLoading))

private:
    struct Rates {
        float timeDecrease = 0.0f;
        float staminaIncrease = 0.0f;
        float staminaDecrease = 0.0f;
    };

    void runTimeMeter(float dt);
    void runStaminaMeter(float dt);
    // What both endings do to the controls and the warning.
    void stopWarning();
    void hidePickUpControl();
    // Unlocks the next level when this was the newest one, and pays the level's coins.
    void payLevelReward();

    sw::GameObject* refillOverlay() const;
    sw::Image* refillOverlayImage() const;
    void startStepping(float step);
    static void stopAll(std::vector<sw::SequenceHandle>& sequences);

    sw::Sequence refill();
    sw::Sequence stepping(float val);
    sw::Sequence openFailDialogue();
    sw::Sequence showFailReason();
    sw::Sequence showCoins(bool val);
    sw::Sequence realLoadingScreen();

    // The scene's rates, taken at the first enable, so enabling again does not compound the
    // adjustment.
    Rates baseRates_;
    bool baseRatesTaken_ = false;
    std::vector<sw::SequenceHandle> pendingRefills_; // refills still in their first wait
    std::vector<sw::SequenceHandle> steppings_;
};

} // namespace steelwing
