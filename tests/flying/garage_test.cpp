// The garage of the real "MainMenuFlying" scene: browsing, the lock state and unlock conditions,
// buying with XP, choosing a vehicle for the next run, and the rewards.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/save_store.h"
#include "flying/ads_plugin.h"
#include "flying/flying_menu_text.h"
#include "flying/game_car_selection.h"
#include "tests/flying/flying_menu_fixture.h"

namespace steelwing::testing {
namespace {

// Plays the garage through its own buttons and checks the overlay, the labels, the models and the
// save store after each step. Tests reach it from the main menu through openGarage, which loads
// the scene afresh and starts on vehicle 0. Unlock keys are saved before that call and XP after
// it, just before a purchase. Vehicles count from 0 but their keys from 1, so vehicle 2 is locked
// or unlocked by "unLockCar3".
const std::string screen = "Canvas/VehicleSelection";
const std::string lockOverlay = screen + "/LockedDialog";
const std::string unlockText = lockOverlay + "/UnlockCarText";
const std::string selectButton = screen + "/SelectButton";
const std::string leftArrow = screen + "/LeftArrow";
const std::string rightArrow = screen + "/RightArrow";
const std::string notEnough = screen + "/NotEnoughCash";
const std::string xpText = screen + "/XPText";

std::string model(int number) { return "Garage/Vehicles/Vehicle" + std::to_string(number); }

class GarageTest : public FlyingMenuTest {
protected:
    // Opens the garage from the main menu, as the player does.
    GameCarSelection& openGarage() {
        loadMenu();
        click("Canvas/MainMenu/GarageButton");
        GameCarSelection* garage = component<GameCarSelection>("VehicleGarage");
        // Throws because this function returns a reference and so cannot use ASSERT; the exception
        // ends the test before a null garage is used.
        if (!garage) throw std::runtime_error("no garage in the menu scene");
        return *garage;
    }
    // Clicks without stepping time: the number and the lock state follow each click at once, while
    // the model on show lags behind.
    void next(int times = 1) {
        for (int i = 0; i < times; ++i) click(rightArrow);
    }
    int price(const GameCarSelection& garage, int number) const {
        // Prices are indexed by vehicle number, not by the one-based unlock key.
        return garage.xps[static_cast<std::size_t>(number)];
    }
    int xp() { return runtime.saves().getInt("XP", 0); }
};

TEST_F(GarageTest, OpensOnVehicleZeroWhateverWasChosenBefore) {
    // Static state from an earlier choice. The garage must neither open on it nor overwrite it.
    GameConstants::vehicle_no = 4;
    runtime.saves().setFloat("distanceTravelled", 12.346f);
    GameCarSelection& garage = openGarage();
    EXPECT_EQ(garage.carNo, 0);
    // Vehicle 0 needs no purchase: its key is already set once the garage is open.
    EXPECT_EQ(runtime.saves().getInt("unLockCar1"), 1);
    EXPECT_TRUE(active(selectButton));
    EXPECT_FALSE(active(lockOverlay));
    EXPECT_FALSE(active(leftArrow));
    EXPECT_TRUE(active(rightArrow));
    EXPECT_TRUE(active(model(0)));
    EXPECT_EQ(text(screen + "/TotalDistance"), "12.35");
    EXPECT_EQ(GameConstants::vehicle_no, 4) << "browsing chooses nothing";
}

TEST_F(GarageTest, BrowsingShowsEachLockedVehiclesUnlockDistance) {
    const char* conditions[] = {"Unlock Vehicle At 20KM",  "Unlock Vehicle At 50KM",  "Unlock Vehicle At 80KM",
                                "Unlock Vehicle At 100KM", "Unlock Vehicle At 130KM", "Unlock Vehicle At 160KM"};
    GameCarSelection& garage = openGarage();
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        next();
        EXPECT_EQ(garage.carNo, number);
        EXPECT_TRUE(active(lockOverlay));
        EXPECT_TRUE(active(unlockText));
        // The list starts at vehicle 1, since vehicle 0 has no condition, so vehicle 4 reads entry
        // 3, "100KM".
        EXPECT_EQ(text(unlockText), conditions[number - 1]);
        EXPECT_FALSE(active(selectButton));
        EXPECT_TRUE(active(leftArrow));
        EXPECT_EQ(active(rightArrow), number != 6);
    }
}

TEST_F(GarageTest, ArrowsStopAtBothEnds) {
    GameCarSelection& garage = openGarage();
    next(6);
    garage.OnNextButton(); // the arrow is hidden; the operation itself still holds the end
    EXPECT_EQ(garage.carNo, 6);
    EXPECT_FALSE(active(rightArrow));
    for (int i = 0; i < 6; ++i) click(leftArrow);
    // The same at the lower end: with the arrow gone, the operation is called directly and must
    // not take the number below 0.
    garage.OnBackButton();
    EXPECT_EQ(garage.carNo, 0);
    EXPECT_FALSE(active(leftArrow));
    EXPECT_TRUE(active(rightArrow));
    EXPECT_TRUE(active(selectButton));
}

TEST_F(GarageTest, TheModelChangesATenthOfASecondAfterTheArrow) {
    openGarage();
    next(2);
    runFrames(1);
    EXPECT_TRUE(active(model(0))) << "still the old model";
    runSeconds(0.1);
    // Two quick clicks must end on vehicle 2 alone. Checking all seven models also catches vehicle
    // 1 left visible on the way.
    for (int number = 0; number <= 6; ++number) EXPECT_EQ(active(model(number)), number == 2) << number;
}

TEST_F(GarageTest, AVehicleUnlockedByDistanceCanBeSelectedWithoutBuying) {
    // Key 4 belongs to vehicle 3, three clicks to the right.
    runtime.saves().setInt("unLockCar4", 1);
    GameCarSelection& garage = openGarage();
    next(3);
    EXPECT_EQ(garage.carNo, 3);
    EXPECT_TRUE(active(selectButton));
    EXPECT_FALSE(active(lockOverlay));
    EXPECT_FALSE(active(unlockText));
}

TEST_F(GarageTest, BuyingWithExactlyThePriceUnlocksAndLeavesNothing) {
    GameCarSelection& garage = openGarage();
    next(2);
    // The price is read from the garage, so the test still holds if the scene's prices change.
    runtime.saves().setInt("XP", price(garage, 2));
    click(lockOverlay + "/BuyButton");
    EXPECT_EQ(xp(), 0);
    EXPECT_EQ(runtime.saves().getInt("unLockCar3"), 1);
    EXPECT_FALSE(active(lockOverlay));
    EXPECT_TRUE(active(selectButton));
    // The leading blank is part of the label's text after a purchase.
    EXPECT_EQ(text(xpText), " 0");
    EXPECT_FALSE(active(notEnough));
}

TEST_F(GarageTest, TheBalanceAfterAPurchaseIsGroupedInThousands) {
    GameCarSelection& garage = openGarage();
    next(6);
    // The surplus over the price is what must remain, and its seven digits need two separators.
    runtime.saves().setInt("XP", price(garage, 6) + 1234567);
    click(lockOverlay + "/BuyButton");
    EXPECT_EQ(text(xpText), " 1,234,567");
    EXPECT_EQ(runtime.saves().getInt("unLockCar7"), 1);
}

TEST_F(GarageTest, OneXPShortShowsTheMessageForThreeSecondsAndChangesNothing) {
    GameCarSelection& garage = openGarage();
    next();
    // One below the price, next to the exact-price test above, fixes the comparison: equal is
    // enough, less is not.
    runtime.saves().setInt("XP", price(garage, 1) - 1);
    click(lockOverlay + "/BuyButton");
    EXPECT_TRUE(active(notEnough));
    runSeconds(2.9);
    EXPECT_TRUE(active(notEnough));
    // 2.9 s and then 0.2 s more bracket the three seconds of the message.
    runSeconds(0.2);
    EXPECT_FALSE(active(notEnough));
    EXPECT_EQ(xp(), price(garage, 1) - 1);
    // A refused purchase must not create the key at all, not even with the value 0.
    EXPECT_FALSE(runtime.saves().hasKey("unLockCar2"));
    EXPECT_TRUE(active(lockOverlay));
    EXPECT_FALSE(active(selectButton));
}

TEST_F(GarageTest, AVehicleWithNoPriceCannotBeBoughtAndSaysSo) {
    GameCarSelection& garage = openGarage();
    // Leaves prices for vehicles 0 to 2 only, so vehicle 4 lies past the end of the table.
    garage.xps.resize(3);
    next(4);
    // Plenty of XP, so that the refusal comes from the missing price and not from the balance.
    runtime.saves().setInt("XP", 100000);
    click(lockOverlay + "/BuyButton");
    EXPECT_EQ(xp(), 100000);
    EXPECT_FALSE(runtime.saves().hasKey("unLockCar5"));
    EXPECT_TRUE(sw::Log::contains("no XP price for vehicle 4"));
}

TEST_F(GarageTest, SelectingMarksABikeOrACarAndReturnsToTheMenu) {
    struct Case {
        int vehicle;
        int bike;
        int car;
    };
    // Vehicles 2 and 3 sit on either side of the change from bikes to cars; 0 and 6 are the two
    // ends.
    for (const Case c : {Case{0, 1, 0}, Case{2, 1, 0}, Case{3, 0, 1}, Case{6, 0, 1}}) {
        SCOPED_TRACE(c.vehicle);
        // Without the key the select button is hidden for the later vehicles, so it is set before
        // the garage opens.
        runtime.saves().setInt(GameCarSelection::unlockKey(c.vehicle), 1);
        openGarage();
        // Each pass opens the garage on vehicle 0 again, so the number of clicks equals the
        // vehicle number.
        next(c.vehicle);
        click(selectButton);
        EXPECT_EQ(GameConstants::vehicle_no, c.vehicle);
        EXPECT_EQ(runtime.saves().getInt("BikeSelected"), c.bike);
        EXPECT_EQ(runtime.saves().getInt("CarSelected"), c.car);
        EXPECT_TRUE(active("Canvas/MainMenu"));
        EXPECT_FALSE(active(screen));
        EXPECT_FALSE(active("Garage"));
    }
}

TEST_F(GarageTest, BackReturnsToTheMenuWithoutChoosing) {
    // Vehicle 1 could be selected here, so the unchanged choice of 0 is due to leaving by Back and
    // not to a lock.
    runtime.saves().setInt("unLockCar2", 1);
    openGarage();
    next();
    click(screen + "/BackButton");
    EXPECT_EQ(GameConstants::vehicle_no, 0);
    EXPECT_TRUE(active("Canvas/MainMenu"));
    EXPECT_FALSE(active(screen));
    EXPECT_FALSE(active("Garage"));
}

TEST_F(GarageTest, RewardsPayXPAndShowTheBalance) {
    GameCarSelection& garage = openGarage();
    runtime.saves().setInt("XP", 1000);
    garage.RewardedVideoComplete();
    EXPECT_EQ(xp(), 1500);
    // The two rewards write the label differently: 500 XP shows "1500" with no separator, the
    // further 200 shows "1,700". Both have three leading blanks, unlike the single one after a
    // purchase.
    EXPECT_EQ(text(xpText), "   1500");
    garage.onRewardedVideoAdShownEvent();
    EXPECT_EQ(xp(), 1700);
    EXPECT_EQ(text(xpText), "   1,700");
}

TEST_F(GarageTest, RewardsNeverWrapTheBalance) {
    GameCarSelection& garage = openGarage();
    // Only 100 below the largest int, so adding 500 would overflow; the balance must stop at
    // INT_MAX.
    runtime.saves().setInt("XP", INT_MAX - 100);
    garage.RewardedVideoComplete();
    EXPECT_EQ(xp(), INT_MAX);
}

TEST_F(GarageTest, TheCarRewardUnlocksTheFirstSixAndTheOneOnDisplay) {
    GameCarSelection& garage = openGarage();
    // Vehicle 2 has key 3, already among the first six, so key 7 must stay unset on this first
    // call.
    next(2);
    garage.car_Rewawd();
    for (int key = 1; key <= 6; ++key) EXPECT_EQ(runtime.saves().getInt("unLockCar" + std::to_string(key)), 1) << key;
    EXPECT_FALSE(runtime.saves().hasKey("unLockCar7"));
    EXPECT_FALSE(active(lockOverlay));
    EXPECT_TRUE(active(selectButton));
    // Four more clicks lead from vehicle 2 to vehicle 6, whose key 7 is outside the first six and
    // is set because it is on display.
    next(4);
    garage.car_Rewawd();
    EXPECT_EQ(runtime.saves().getInt("unLockCar7"), 1);
}

TEST_F(GarageTest, AWatchedVideoPaysFiveHundredXP) {
    sw::GameObject* service = sw::GameObject::create("Ads");
    auto* ads = service->addComponent<AdsPlugin>();
    // Gives the new service a frame before it is initialised.
    runFrames(1);
    ads->initiliazePlugin(true);
    openGarage();
    click(screen + "/WatchVideoButton"); // the first press loads a video, the next one plays it
    runSeconds(1.1);
    click(screen + "/WatchVideoButton");
    // The XP is read after this wait, not straight after the press, as the video takes time to
    // finish.
    runSeconds(1.1);
    EXPECT_EQ(xp(), GameCarSelection::rewardedVideoXP);
    EXPECT_EQ(text(xpText), "   500");
}

TEST(FlyingMenuText, FormatsDistancesAndBalances) {
    EXPECT_EQ(flying_menu_text::fixedTwo(0.0f), "0.00");
    EXPECT_EQ(flying_menu_text::fixedTwo(20.01f), "20.01");
    // The label rounds, so a total just under 160 reads "160.00" although a vehicle's threshold
    // may not have been passed.
    EXPECT_EQ(flying_menu_text::fixedTwo(159.999f), "160.00");
    // The cases lie on both sides of the first separator. INT_MIN is included because its positive
    // value does not fit in an int, so simply negating it would overflow.
    const std::pair<int, const char*> balances[] = {
        {0, "0"},           {999, "999"},         {1000, "1,000"},
        {123456, "123,456"}, {-4500, "-4,500"},    {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, shown] : balances) EXPECT_EQ(flying_menu_text::grouped(value), shown) << value;
}

} // namespace
} // namespace steelwing::testing
