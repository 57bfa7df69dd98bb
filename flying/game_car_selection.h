#pragma once
// The garage of the flying mode's main menu. The player browses the seven vehicles one at a time
// (0..2 bikes, 3..6 cars), sees which are locked and the distance that unlocks each, buys a
// locked one with XP and selects an unlocked one for the next run. The choice reaches the
// gameplay scene through GameConstants::vehicle_no and the saved bike/car flags.
//
// Vehicle n is unlocked when "unLockCar" + (n + 1) holds 1; the gameplay controller sets those
// keys by total distance, a purchase or a reward sets them here. The garage keeps only the number
// on display between presses; everything else lives in the save store. It starts on vehicle 0
// each time it is created, whatever was selected before, so it belongs on an object that stays
// active for the life of the menu.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"
#include "engine/ui/text.h"

namespace steelwing {

class AdsPlugin;

class GameCarSelection : public sw::Component {
public:
    static constexpr int firstVehicle = 0;
    static constexpr int lastVehicle = 6;
    static constexpr int lastBike = 2;
    static constexpr float showModelDelay = 0.1f;
    static constexpr float notEnoughCashSeconds = 3.0f;
    static constexpr int rewardedVideoXP = 500;
    static constexpr int adShownXP = 200;

    sw::Handle<sw::GameObject> left;  // arrow to the previous vehicle
    sw::Handle<sw::GameObject> right; // arrow to the next vehicle
    std::vector<sw::Handle<sw::GameObject>> cars; // display models, by vehicle number
    sw::Handle<sw::GameObject> main_menu_screen;
    sw::Handle<sw::GameObject> vehicleSelection;
    sw::Handle<sw::GameObject> garage; // the garage set of the menu scene
    sw::Handle<sw::Text> XPText;
    sw::Handle<sw::GameObject> Lockeddialoge; // lock overlay of a locked vehicle
    sw::Handle<sw::GameObject> selectButton;
    int carNo = 0; // the vehicle on display
    std::vector<int> xps; // XP price of each vehicle, by vehicle number
    sw::Handle<sw::GameObject> notEnoughCash;
    sw::Handle<sw::Text> unlockCarText; // the unlock condition of a locked vehicle
    sw::Handle<sw::Text> totalDistance;

    void onCreated() override;
    // While enabled, a rewarded video that pays out credits RewardedVideoComplete.
    void onEnabled() override;
    void onDisabled() override;

    // Shows the lock state, the unlock condition and the arrows for vehicle `number`.
    void CheckCar(int number);

    // --- Buttons (bound in the scene)
    void OnNextButton();
    void OnBackButton();
    void BuyButtonClicked();
    void SelectButton();
    void BackButton();
    // Asks the ad service for a video of the rewarded slot and plays it; its reward comes back
    // through RewardedVideoComplete.
    void showRewardedVideo();

    // --- Rewards: scene-bound, each saves at once
    void RewardedVideoComplete();
    void onRewardedVideoAdShownEvent();
    // Unlocks vehicles 0..5 and the one on display.
    void car_Rewawd();

    // "unLockCar" + (number + 1).
    static std::string unlockKey(int number);
    static bool isUnlocked(int number);
    // The text of a locked vehicle's unlock condition; empty for a number outside the garage.
    static std::string unlockConditionText(int number);

    SW_COMPONENT(GameCarSelection, SW_FIELD(left), SW_FIELD(right), SW_FIELD(cars), SW_FIELD(main_menu_screen),
                 SW_FIELD(vehicleSelection), SW_FIELD(garage), SW_FIELD(XPText), SW_FIELD(Lockeddialoge),
                 SW_FIELD(selectButton), SW_FIELD(carNo), SW_FIELD(xps), SW_FIELD(notEnoughCash),
                 SW_FIELD(unlockCarText), SW_FIELD(totalDistance), SW_OP(CheckCar), SW_OP(OnNextButton),
                 SW_OP(OnBackButton), SW_OP(BuyButtonClicked), SW_OP(SelectButton), SW_OP(BackButton),
                 SW_OP(showRewardedVideo), SW_OP(RewardedVideoComplete), SW_OP(onRewardedVideoAdShownEvent),
                 SW_OP(car_Rewawd))

private:
    sw::Handle<AdsPlugin> rewardSource_; // the service subscribed to while enabled

    sw::Sequence showModel();
    sw::Sequence showNotEnoughCash();
    void showUnlocked();
    void setXPText(const std::string& text);
};

} // namespace steelwing
