/*
 * Checks the static accessors of GameConstantsLightBike against the save store of a running
 * runtime. Most checks write through an accessor and read the raw key back from the store, or the
 * other way round through a second accessor, which pins the key names as well as the values. The
 * tests go from plain values through increments, sums that stop at the int limits and numbered
 * slots to the reset of the weapon economy. The accessors take no store argument, so they depend
 * on the fixture's runtime being alive.
 */
#include "state/game_constants_light_bike.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace steelwing {
namespace {

using G = GameConstantsLightBike;

// Each test gets its own fixture and so its own runtime. The runtime is built before SetUp, so
// clearing the log there also drops whatever its construction wrote.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sw::Log::setEcho(false);
        sw::Log::clear();
    }
    sw::SaveStore& saves() { return runtime.saves(); }
    sw::Runtime runtime;
};

// Plain function pointers are enough because the accessors are static. Code that walks the table
// must test get for null before calling it.
struct Plain {
    const char* key;
    int (*get)();
    void (*set)(int);
};

// Every plain value with its key; a null getter marks a value that is only ever written.
const std::vector<Plain> plainValues = {
    {"Cash", G::getCash, G::setCash},
    {"Sound", G::getSound, G::setSound},
    {"Music", G::getMusic, G::setMusic},
    {"PistolLevel", G::getPistolLevel, G::setPistolLevel},
    {"AssaultLevel", G::getAssaultLevel, G::setAssaultLevel},
    {"SnowLevel", G::getSnowLevel, G::setSnowLevel},
    {"DesertLevel", G::getDesertLevel, G::setDesertLevel},
    {"CityLevel", G::getCityLevel, G::setCityLevel},
    {"SnowLevelSelected", G::getSnowLevelSelected, G::setSnowLevelSelected},
    {"DesertLevelSelected", G::getDesertLevelSelected, G::setDesertLevelSelected},
    {"CityLevelSelected", G::getCityLevelSelected, G::setCityLevelSelected},
    {"PistolLevelSelected", G::getPistolLevelSelected, G::setPistolLevelSelected},
    {"AssaultLevelSelected", G::getAssaultLevelSelected, G::setAssaultLevelSelected},
    {"ChapterLevelSelected", nullptr, G::setChapterLevelSelected},
    {"ModeSelected", G::getModeSelected, G::setModeSelected},
    {"ChapterLevel", G::getChapterLevel, G::setChapterLevel},
    {"ChapterSelected", G::getChapterSelected, G::setChapterSelected},
    {"PistolGun", G::getGunPistol, G::setGunPistol},
    {"AssaultGun", G::getGunAssault, G::setGunAssault},
    {"CharacterSkinSelectionIndex", G::getSelectedSkin, G::SetSelectedSkin},
};

TEST_F(ProgressStoreTest, EachValueLivesUnderItsOwnKey) {
    for (const Plain& value : plainValues) {
        if (value.get) {
            // Earlier entries already hold 41, so reading 0 here also proves that this value
            // shares no key with one before it in the table.
            EXPECT_EQ(value.get(), 0) << value.key << " on an empty store";
        }
        value.set(41);
        // The fallback of -1 makes a missing key differ from any value the test writes.
        EXPECT_EQ(saves().getInt(value.key, -1), 41) << value.key;
        if (value.get) {
            EXPECT_EQ(value.get(), 41) << value.key;
        }
    }
    // Kept out of the table because its setter adds to the stored level instead of replacing it.
    // It must still be 0 after all the other writes.
    EXPECT_EQ(G::getGamePlayerLevel(), 0);
}

TEST_F(ProgressStoreTest, IncrementsRaiseOnlyTheirOwnKeyByOne) {
    const std::vector<std::pair<const char*, void (*)()>> increments = {
        {"PistolLevel", G::incrementPistolLevel}, {"AssaultLevel", G::incrementAssaultLevel},
        {"SnowLevel", G::incrementSnowLevel},     {"DesertLevel", G::incrementDesertLevel},
        {"CityLevel", G::incrementCityLevel},     {"ChapterLevel", G::incrementChapterLevel},
    };
    // Keys up to i have been raised twice and later ones not at all. After the second round
    // PistolLevel and AssaultLevel are 2 and the other four are 0.
    for (std::size_t i = 0; i < increments.size(); ++i) {
        const auto& [key, increment] = increments[i];
        increment();
        increment();
        for (std::size_t j = 0; j < increments.size(); ++j)
            EXPECT_EQ(saves().getInt(increments[j].first), j <= i ? 2 : 0) << key << " then " << increments[j].first;
    }
}

TEST_F(ProgressStoreTest, CashAndPlayerLevelAddToWhatIsStored) {
    G::setCash(30);
    G::DecrementCash(100);
    EXPECT_EQ(saves().getInt("Cash"), -70); // no lower bound
    // The sum starts from the stored debt: -70 + 95 = 25.
    G::incrementCash(95);
    EXPECT_EQ(G::getCash(), 25);

    G::setGamePlayerLevel(3);
    // The same call twice gives 3 + 3 = 6, so this setter is not safe to repeat.
    G::setGamePlayerLevel(3);
    EXPECT_EQ(saves().getInt("GamePlayerLevel"), 6);

    // At the ends of the 32-bit range a balance stops instead of flipping its sign.
    G::setCash(std::numeric_limits<int>::max() - 1);
    G::incrementCash(5);
    EXPECT_EQ(G::getCash(), std::numeric_limits<int>::max());
    G::setCash(std::numeric_limits<int>::min() + 1);
    G::DecrementCash(5);
    EXPECT_EQ(G::getCash(), std::numeric_limits<int>::min());
}

TEST_F(ProgressStoreTest, IndexedSlotsAppendTheIndexToTheStem) {
    struct Slot {
        const char* stem;
        int (*get)(int);
        void (*set)(int, int);
    };
    const std::vector<Slot> slots = {
        {"Pistol", G::getPistolUnlock, G::setPistolUnlock},
        {"Assault", G::getAssaultUnlock, G::setAssaultUnlock},
        {"PistolLevelUpdate", G::GetPistolLevel, G::SetPistolLevel},
        {"PistolLevelUpdate", G::GetPistolLevelUpdate, G::SetPistolLevelUpdate},
        {"AssaultLevelUpdate", G::GetAssaultLevel, G::SetAssaultLevel},
        {"AssaultLevelUpdate", G::GetAssaultLevelUpdate, G::SetAssaultLevelUpdate},
    };
    // Raised before each write, so no two writes use the same number (2 to 19). Rows that share a
    // stem therefore cannot pass on what the earlier row left: PistolLevelUpdate0 is first 8, then
    // 11.
    int value = 1;
    for (const Slot& slot : slots) {
        for (int index : {0, 3, 12}) {
            const std::string key = slot.stem + std::to_string(index);
            slot.set(index, ++value);
            EXPECT_EQ(saves().getInt(key), value) << key;
            EXPECT_EQ(slot.get(index), value) << key;
        }
    }
    // The two names of a gun's stage are one value.
    G::SetPistolLevel(2, 7);
    EXPECT_EQ(G::GetPistolLevelUpdate(2), 7);
    G::SetAssaultLevelUpdate(2, 8);
    EXPECT_EQ(G::GetAssaultLevel(2), 8);

    // The skin slot stores its second argument under the first.
    G::setCharacterSkinSystem(2, 5);
    EXPECT_EQ(saves().getInt("CharacterSkinSelection2"), 5);
    EXPECT_EQ(G::getCharacterSkinSystem(2), 5);
    G::setCharacterSkinSystem(12, 1);
    EXPECT_EQ(saves().getInt("CharacterSkinSelection12"), 1);
    // Slot 5 is still empty, which shows that the 5 given above was stored as a value and not used
    // as an index.
    EXPECT_EQ(G::getCharacterSkinSystem(5), 0);
}

TEST_F(ProgressStoreTest, ResetPutsTheWeaponEconomyBackButKeepsGunZeroUnlocks) {
    // Fills six slots although the reset covers five, so that slot 5 can show where it stops.
    for (int i = 0; i <= 5; ++i) {
        G::setPistolUnlock(i, 1);
        G::setAssaultUnlock(i, 1);
        G::SetPistolLevelUpdate(i, 3);
        G::SetAssaultLevelUpdate(i, 3);
    }
    G::setCash(12);
    G::setGunPistol(2);

    G::resetPlayerPreff();

    EXPECT_EQ(G::getCash(), 5000);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(G::GetPistolLevelUpdate(i), 0) << i;
        EXPECT_EQ(G::GetAssaultLevelUpdate(i), 0) << i;
        // Gun 0 keeps its unlock, while its upgrade level goes back to 0 like the others.
        EXPECT_EQ(G::getPistolUnlock(i), i == 0 ? 1 : 0) << i;
        EXPECT_EQ(G::getAssaultUnlock(i), i == 0 ? 1 : 0) << i;
    }
    // Nothing beyond the five slots, and nothing else, is touched.
    EXPECT_EQ(G::getPistolUnlock(5), 1);
    EXPECT_EQ(G::GetAssaultLevelUpdate(5), 3);
    EXPECT_EQ(G::getGunPistol(), 2);

    // Has to stop the test on failure, because back() must not be called on an empty list.
    ASSERT_FALSE(sw::Log::lines().empty());
    EXPECT_EQ(sw::Log::lines().back().text, "reset player prefab");
    // The reset reports itself at error level although nothing failed, so a check that counts
    // errors after a reset will see this line.
    EXPECT_EQ(sw::Log::lines().back().level, sw::LogLevel::error);
}

} // namespace
} // namespace steelwing
