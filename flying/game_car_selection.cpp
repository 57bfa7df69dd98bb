/*
 * Runs the garage screen on top of the save store. The arrow buttons move carNo, the vehicle on
 * display, redraw its lock state through CheckCar and swap the display model a moment later.
 * Purchases and rewards write unlock keys or the XP balance to the store and bring the overlay or
 * the balance text into line. Selecting hands the choice on through GameConstants and two saved
 * flags, and the ad reward callback is attached only while the component is enabled.
 */
#include "flying/game_car_selection.h"

#include <array>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "flying/ads_plugin.h"
#include "flying/flying_menu_text.h"
#include "state/game_constants.h"
#include "state/saved_sum.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GameCarSelection)

namespace {

constexpr const char* xpKey = "XP";
constexpr const char* unlockKeyStem = "unLockCar";

// The distances at which the gameplay controller unlocks each vehicle; vehicle 0 is always open.
constexpr std::array<const char*, GameCarSelection::lastVehicle + 1> unlockConditions = {
    " ",
    "Unlock Vehicle At 20KM",
    "Unlock Vehicle At 50KM",
    "Unlock Vehicle At 80KM",
    "Unlock Vehicle At 100KM",
    "Unlock Vehicle At 130KM",
    "Unlock Vehicle At 160KM",
};

// Vehicles that car_Rewawd unlocks whatever is on display.
constexpr int lastRewardedVehicle = 5;

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

using sw::setActive;

// Switches the whole object that carries the component, so anything else on that object goes with
// it; an empty handle does nothing.
template <class C>
void setActive(const sw::Handle<C>& component, bool active) {
    if (C* c = component.get()) c->gameObject().setActive(active);
}

// Both reward handlers show the returned value as the new balance, so they need not read the store
// again.
int addXP(int amount) { return addToSavedInt(saves(), xpKey, amount); }

} // namespace

std::string GameCarSelection::unlockKey(int number) { return unlockKeyStem + std::to_string(number + 1); }

bool GameCarSelection::isUnlocked(int number) { return saves().getInt(unlockKey(number), 0) == 1; }

std::string GameCarSelection::unlockConditionText(int number) {
    // Guards the array index. CheckCar takes the empty result as a sign to leave the label's text
    // as it is.
    if (number < firstVehicle || number > lastVehicle) return {};
    return unlockConditions[static_cast<std::size_t>(number)];
}

// --- Life ------------------------------------------------------------------------------------

void GameCarSelection::onCreated() {
    if (sw::Text* t = totalDistance.get())
        t->text = flying_menu_text::fixedTwo(saves().getFloat(GameConstants::distancePref, 0.0f));
    // The balance is on screen from the start, in the form a purchase leaves it.
    setXPText(" " + flying_menu_text::grouped(saves().getInt(xpKey, 0)));
    carNo = firstVehicle;
    // Has to come before CheckCar, which reads this key: on a fresh save vehicle 0 would otherwise
    // show the lock overlay.
    saves().setInt(unlockKey(firstVehicle), 1);
    CheckCar(firstVehicle);
}

void GameCarSelection::onEnabled() {
    AdsPlugin* service = AdsPlugin::Instance();
    // Without a service at this moment nothing is subscribed until the component is next enabled.
    if (!service) return;
    rewardSource_ = service;
    service->onCompleteRewardedVideo.add(this, &GameCarSelection::RewardedVideoComplete);
}

void GameCarSelection::onDisabled() {
    // Goes to the remembered service instead of asking Instance() again, so the callback is
    // removed from the same object it was added to.
    if (AdsPlugin* service = rewardSource_.get())
        service->onCompleteRewardedVideo.remove(this, &GameCarSelection::RewardedVideoComplete);
    rewardSource_ = nullptr;
}

void GameCarSelection::CheckCar(int number) {
    if (isUnlocked(number)) {
        setActive(Lockeddialoge, false);
        setActive(selectButton, true);
        setActive(unlockCarText, false);
    } else {
        setActive(Lockeddialoge, true);
        setActive(selectButton, false);
        setActive(unlockCarText, true);
        const std::string condition = unlockConditionText(number);
        if (sw::Text* t = unlockCarText.get(); t && !condition.empty()) t->text = condition;
    }
    // Each end of the range loses one arrow: vehicle 6 has no right arrow, vehicle 0 no left one.
    setActive(right, number != lastVehicle);
    setActive(left, number != firstVehicle);
    if (number == firstVehicle) setActive(selectButton, true);
}

// --- Browsing --------------------------------------------------------------------------------

void GameCarSelection::OnNextButton() {
    if (carNo < lastVehicle) ++carNo;
    CheckCar(carNo);
    startSequence(showModel());
}

void GameCarSelection::OnBackButton() {
    if (carNo > firstVehicle) --carNo;
    CheckCar(carNo);
    startSequence(showModel());
}

// Reads carNo after the wait, not at the press. Two quick presses from vehicle 1 start two runs,
// and both then show model 3. Hiding every model first leaves at most one visible; a number
// without a model leaves none.
sw::Sequence GameCarSelection::showModel() {
    co_await sw::wait(showModelDelay);
    for (const auto& car : cars) setActive(car, false);
    if (carNo >= 0 && static_cast<std::size_t>(carNo) < cars.size())
        setActive(cars[static_cast<std::size_t>(carNo)], true);
}

// --- Buying and choosing ---------------------------------------------------------------------

void GameCarSelection::BuyButtonClicked() {
    // The price list is filled separately from the garage's range and may be shorter, so a missing
    // price stops the purchase before the index is used.
    if (carNo < 0 || static_cast<std::size_t>(carNo) >= xps.size()) {
        sw::Log::error(describe() + ": no XP price for vehicle " + std::to_string(carNo) + "; nothing bought");
        return;
    }
    const int balance = saves().getInt(xpKey, 0);
    const int price = xps[static_cast<std::size_t>(carNo)];
    // A balance equal to the price is enough: 500 XP buys a vehicle priced 500 and leaves 0.
    if (balance < price) {
        startSequence(showNotEnoughCash());
        return;
    }
    showUnlocked();
    saves().setInt(unlockKey(carNo), 1);
    // The subtraction is done in 64 bits, so even a negative price cannot overflow int on the way
    // to clampedSum.
    const int remaining = clampedSum(int64_t{balance} - price);
    saves().setInt(xpKey, remaining);
    setXPText(" " + flying_menu_text::grouped(remaining));
}

sw::Sequence GameCarSelection::showNotEnoughCash() {
    setActive(notEnoughCash, true);
    co_await sw::wait(notEnoughCashSeconds);
    setActive(notEnoughCash, false);
}

void GameCarSelection::SelectButton() {
    sw::SaveStore& store = saves();
    // The flags are written as a pair so that one is 1 and the other 0: vehicle 2 sets the bike
    // flag, vehicle 3 the car flag. A number above lastVehicle would leave both as they were.
    if (carNo <= lastBike) {
        store.setInt(GameConstants::bikeSelected, 1);
        store.setInt(GameConstants::carSelected, 0);
    } else if (carNo <= lastVehicle) {
        store.setInt(GameConstants::carSelected, 1);
        store.setInt(GameConstants::bikeSelected, 0);
    }
    sw::Log::info("garage: vehicle " + std::to_string(carNo) + " selected, " + GameConstants::bikeSelected + " " +
                  std::to_string(store.getInt(GameConstants::bikeSelected, 0)) + ", " + GameConstants::carSelected +
                  " " + std::to_string(store.getInt(GameConstants::carSelected, 0)));
    GameConstants::vehicle_no = carNo;
    setActive(vehicleSelection, false);
    setActive(main_menu_screen, true);
    setActive(garage, false);
}

// Leaves without touching vehicle_no or the saved flags, so an earlier selection still stands.
void GameCarSelection::BackButton() {
    setActive(main_menu_screen, true);
    setActive(vehicleSelection, false);
    setActive(garage, false);
}

// --- Rewards ---------------------------------------------------------------------------------

void GameCarSelection::showRewardedVideo() { AdsPlugin::offerRewardedVideo(describe()); }

void GameCarSelection::RewardedVideoComplete() {
    // The new balance is worked out from the store, not from the text on screen: a saved 1200
    // becomes 1700.
    const int balance = addXP(rewardedVideoXP);
    setXPText("   " + std::to_string(balance));
}

void GameCarSelection::onRewardedVideoAdShownEvent() {
    const int balance = addXP(adShownXP);
    setXPText("   " + flying_menu_text::grouped(balance));
}

void GameCarSelection::car_Rewawd() {
    for (int number = firstVehicle; number <= lastRewardedVehicle; ++number) saves().setInt(unlockKey(number), 1);
    showUnlocked();
    // Adds to the loop only when vehicle 6 is on display; with vehicle 3 there, it repeats a key
    // just set and 6 keeps its state.
    saves().setInt(unlockKey(carNo), 1);
}

// Changes the screen only and saves nothing, so each caller writes the unlock key itself.
void GameCarSelection::showUnlocked() {
    setActive(Lockeddialoge, false);
    setActive(selectButton, true);
}

// Takes the text as it comes; padding and digit grouping are up to the caller.
void GameCarSelection::setXPText(const std::string& text) {
    if (sw::Text* t = XPText.get()) t->text = text;
}

} // namespace steelwing
