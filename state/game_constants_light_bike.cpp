/*
 * Turns each named progress value into a read or write of one integer key in the save store. Plain
 * values pass through read and write, per-index values through readSlot and writeSlot, which build
 * the key first, and every increment or decrement through add, which clamps the sum. Nothing is
 * cached between calls, so a getter sees whatever the last setter stored under the same key. The
 * key strings are the link between the two: a getter and setter that disagree on one would
 * silently use separate values.
 */
#include "state/game_constants_light_bike.h"


#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/saved_sum.h"

namespace steelwing {

namespace {

// Looked up on each call and not kept in a static, so the accessors follow whichever runtime is
// current at that moment.
sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

// A key that was never written and a key holding 0 look the same to the callers.
int read(std::string_view key) { return saves().getInt(key, 0); }
void write(std::string_view key, int value) { saves().setInt(key, value); }
// The amount is 64-bit so that a negated int always fits. The sum is clamped: 2147483000 plus 1000
// is saved as 2147483647.
void add(std::string_view key, int64_t amount) { addToSavedInt(saves(), key, amount); }

// The index is not range-checked. Index -1 simply reads the key "Pistol-1", which gives 0 if
// nothing was saved there.
int readSlot(std::string_view stem, int index) { return read(GameConstantsLightBike::indexedKey(stem, index)); }
void writeSlot(std::string_view stem, int index, int value) {
    write(GameConstantsLightBike::indexedKey(stem, index), value);
}

// These stems are part of the saved data: renaming one makes values already saved under the old
// keys read as 0.
constexpr std::string_view pistolUnlock = "Pistol";
constexpr std::string_view assaultUnlock = "Assault";
// Distinct from the plain key "PistolLevel", which holds a single counter without an index.
constexpr std::string_view pistolStage = "PistolLevelUpdate";
constexpr std::string_view assaultStage = "AssaultLevelUpdate";
constexpr std::string_view skinSlot = "CharacterSkinSelection";

} // namespace

// The view is copied into a string first because the number has to be appended to an owning
// string. The index is not padded, so 10 gives "Pistol10".
std::string GameConstantsLightBike::indexedKey(std::string_view stem, int index) {
    return std::string(stem) + std::to_string(index);
}

int GameConstantsLightBike::getCash() { return read("Cash"); }
void GameConstantsLightBike::setCash(int cash) { write("Cash", cash); }
void GameConstantsLightBike::incrementCash(int cash) { add("Cash", cash); }
// Widened before the minus sign: negating the lowest int as an int would overflow. A negative
// argument raises the balance.
void GameConstantsLightBike::DecrementCash(int cash) { add("Cash", -int64_t{cash}); }

int GameConstantsLightBike::getSound() { return read("Sound"); }
void GameConstantsLightBike::setSound(int i) { write("Sound", i); }
int GameConstantsLightBike::getMusic() { return read("Music"); }
void GameConstantsLightBike::setMusic(int i) { write("Music", i); }

int GameConstantsLightBike::getPistolLevel() { return read("PistolLevel"); }
void GameConstantsLightBike::setPistolLevel(int i) { write("PistolLevel", i); }
void GameConstantsLightBike::incrementPistolLevel() { add("PistolLevel", 1); }
int GameConstantsLightBike::getAssaultLevel() { return read("AssaultLevel"); }
void GameConstantsLightBike::setAssaultLevel(int i) { write("AssaultLevel", i); }
void GameConstantsLightBike::incrementAssaultLevel() { add("AssaultLevel", 1); }

int GameConstantsLightBike::getSnowLevel() { return read("SnowLevel"); }
void GameConstantsLightBike::setSnowLevel(int i) { write("SnowLevel", i); }
void GameConstantsLightBike::incrementSnowLevel() { add("SnowLevel", 1); }
int GameConstantsLightBike::getDesertLevel() { return read("DesertLevel"); }
void GameConstantsLightBike::setDesertLevel(int i) { write("DesertLevel", i); }
void GameConstantsLightBike::incrementDesertLevel() { add("DesertLevel", 1); }
int GameConstantsLightBike::getCityLevel() { return read("CityLevel"); }
void GameConstantsLightBike::setCityLevel(int i) { write("CityLevel", i); }
void GameConstantsLightBike::incrementCityLevel() { add("CityLevel", 1); }

int GameConstantsLightBike::getSnowLevelSelected() { return read("SnowLevelSelected"); }
void GameConstantsLightBike::setSnowLevelSelected(int i) { write("SnowLevelSelected", i); }
int GameConstantsLightBike::getDesertLevelSelected() { return read("DesertLevelSelected"); }
void GameConstantsLightBike::setDesertLevelSelected(int i) { write("DesertLevelSelected", i); }
int GameConstantsLightBike::getCityLevelSelected() { return read("CityLevelSelected"); }
void GameConstantsLightBike::setCityLevelSelected(int i) { write("CityLevelSelected", i); }
int GameConstantsLightBike::getPistolLevelSelected() { return read("PistolLevelSelected"); }
void GameConstantsLightBike::setPistolLevelSelected(int i) { write("PistolLevelSelected", i); }
int GameConstantsLightBike::getAssaultLevelSelected() { return read("AssaultLevelSelected"); }
void GameConstantsLightBike::setAssaultLevelSelected(int i) { write("AssaultLevelSelected", i); }
void GameConstantsLightBike::setChapterLevelSelected(int i) { write("ChapterLevelSelected", i); }
int GameConstantsLightBike::getModeSelected() { return read("ModeSelected"); }
void GameConstantsLightBike::setModeSelected(int i) { write("ModeSelected", i); }

int GameConstantsLightBike::getGamePlayerLevel() { return read("GamePlayerLevel"); }
// Calls accumulate: with 3 saved, passing 2 leaves 5, and passing 2 again leaves 7.
void GameConstantsLightBike::setGamePlayerLevel(int i) { add("GamePlayerLevel", i); }

int GameConstantsLightBike::getChapterLevel() { return read("ChapterLevel"); }
void GameConstantsLightBike::setChapterLevel(int i) { write("ChapterLevel", i); }
void GameConstantsLightBike::incrementChapterLevel() { add("ChapterLevel", 1); }
int GameConstantsLightBike::getChapterSelected() { return read("ChapterSelected"); }
void GameConstantsLightBike::setChapterSelected(int i) { write("ChapterSelected", i); }

int GameConstantsLightBike::getGunPistol() { return read("PistolGun"); }
void GameConstantsLightBike::setGunPistol(int i) { write("PistolGun", i); }
int GameConstantsLightBike::getGunAssault() { return read("AssaultGun"); }
void GameConstantsLightBike::setGunAssault(int i) { write("AssaultGun", i); }

int GameConstantsLightBike::getPistolUnlock(int i) { return readSlot(pistolUnlock, i); }
void GameConstantsLightBike::setPistolUnlock(int i, int j) { writeSlot(pistolUnlock, i, j); }
int GameConstantsLightBike::getAssaultUnlock(int i) { return readSlot(assaultUnlock, i); }
void GameConstantsLightBike::setAssaultUnlock(int i, int j) { writeSlot(assaultUnlock, i, j); }

// Differs from getPistolLevel() only in the capital letter and the argument, but reads the slot
// "PistolLevelUpdate" + i and not the "PistolLevel" counter.
int GameConstantsLightBike::GetPistolLevel(int i) { return readSlot(pistolStage, i); }
int GameConstantsLightBike::GetPistolLevelUpdate(int i) { return readSlot(pistolStage, i); }
void GameConstantsLightBike::SetPistolLevel(int i, int j) { writeSlot(pistolStage, i, j); }
void GameConstantsLightBike::SetPistolLevelUpdate(int i, int j) { writeSlot(pistolStage, i, j); }
int GameConstantsLightBike::GetAssaultLevel(int i) { return readSlot(assaultStage, i); }
int GameConstantsLightBike::GetAssaultLevelUpdate(int i) { return readSlot(assaultStage, i); }
void GameConstantsLightBike::SetAssaultLevel(int i, int j) { writeSlot(assaultStage, i, j); }
void GameConstantsLightBike::SetAssaultLevelUpdate(int i, int j) { writeSlot(assaultStage, i, j); }

int GameConstantsLightBike::getSelectedSkin() { return read("CharacterSkinSelectionIndex"); }
void GameConstantsLightBike::SetSelectedSkin(int a) { write("CharacterSkinSelectionIndex", a); }
int GameConstantsLightBike::getCharacterSkinSystem(int index) { return readSlot(skinSlot, index); }
// The first argument picks the slot and the second is the value: (2, 1) saves 1 under
// "CharacterSkinSelection2".
void GameConstantsLightBike::setCharacterSkinSystem(int a, int index) { writeSlot(skinSlot, a, index); }

// Writes 19 keys: the cash, five stages and four unlocks for pistols, and the same nine for
// assault guns. The chosen guns, the "PistolLevel" and "AssaultLevel" counters, the area levels
// and the skins keep their values.
void GameConstantsLightBike::resetPlayerPreff() {
    setCash(5000);
    for (int i = 0; i <= 4; ++i) SetPistolLevelUpdate(i, 0);
    // Starts at 1, unlike the stage loop above; starting at 0 would also clear the unlock of gun
    // 0.
    for (int i = 1; i <= 4; ++i) setPistolUnlock(i, 0);
    for (int i = 0; i <= 4; ++i) SetAssaultLevelUpdate(i, 0);
    for (int i = 1; i <= 4; ++i) setAssaultUnlock(i, 0);
    sw::Log::error("reset player prefab");
}

} // namespace steelwing
