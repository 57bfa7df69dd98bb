#pragma once
// The progress store: a named getter and setter over the run's save store for each saved
// progress value, a few read-modify-write operations, per-index accessors for weapon and skin
// slots, and a reset of the weapon economy. Every value is a 32-bit integer read with default 0.
// Indexed keys are the stem followed by the index in decimal ("Pistol" and 3 give "Pistol3").
// "Cash" is a balance of its own, apart from the robot mode's "coins" and the flying mode's
// "XP". The weapon and area tables come with it (see tables.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "state/tables.h"

namespace steelwing {

class GameConstantsLightBike : public WeaponAndAreaTables {
public:
    GameConstantsLightBike() = delete;

    static int getCash();
    static void setCash(int cash);
    static void incrementCash(int cash);
    // No lower bound: the balance may go negative.
    static void DecrementCash(int cash);

    static int getSound();
    static void setSound(int i);
    static int getMusic();
    static void setMusic(int i);

    static int getPistolLevel();
    static void setPistolLevel(int i);
    static void incrementPistolLevel();
    static int getAssaultLevel();
    static void setAssaultLevel(int i);
    static void incrementAssaultLevel();

    static int getSnowLevel();
    static void setSnowLevel(int i);
    static void incrementSnowLevel();
    static int getDesertLevel();
    static void setDesertLevel(int i);
    static void incrementDesertLevel();
    static int getCityLevel();
    static void setCityLevel(int i);
    static void incrementCityLevel();

    static int getSnowLevelSelected();
    static void setSnowLevelSelected(int i);
    static int getDesertLevelSelected();
    static void setDesertLevelSelected(int i);
    static int getCityLevelSelected();
    static void setCityLevelSelected(int i);
    static int getPistolLevelSelected();
    static void setPistolLevelSelected(int i);
    static int getAssaultLevelSelected();
    static void setAssaultLevelSelected(int i);
    static void setChapterLevelSelected(int i);
    static int getModeSelected();
    static void setModeSelected(int i);

    static int getGamePlayerLevel();
    // Adds: stores i + the current value.
    static void setGamePlayerLevel(int i);

    static int getChapterLevel();
    static void setChapterLevel(int i);
    static void incrementChapterLevel();
    static int getChapterSelected();
    static void setChapterSelected(int i);

    static int getGunPistol();
    static void setGunPistol(int i);
    static int getGunAssault();
    static void setGunAssault(int i);

    // "Pistol" + i and "Assault" + i: whether a gun is unlocked.
    static int getPistolUnlock(int i);
    static void setPistolUnlock(int i, int j);
    static int getAssaultUnlock(int i);
    static void setAssaultUnlock(int i, int j);

    // "PistolLevelUpdate" + i and "AssaultLevelUpdate" + i: a gun's upgrade stage. Each has two
    // names for the same value.
    static int GetPistolLevel(int i);
    static int GetPistolLevelUpdate(int i);
    static void SetPistolLevel(int i, int j);
    static void SetPistolLevelUpdate(int i, int j);
    static int GetAssaultLevel(int i);
    static int GetAssaultLevelUpdate(int i);
    static void SetAssaultLevel(int i, int j);
    static void SetAssaultLevelUpdate(int i, int j);

    static int getSelectedSkin();
    static void SetSelectedSkin(int a);
    // "CharacterSkinSelection" + index.
    static int getCharacterSkinSystem(int index);
    // Stores `index` under "CharacterSkinSelection" + a.
    static void setCharacterSkinSystem(int a, int index);

    // Puts the weapon economy back to its start: "Cash" 5000, the upgrade stages of pistols and
    // assault guns 0 to 4 and the unlocks of guns 1 to 4 to 0 (gun 0 stays as it is).
    static void resetPlayerPreff();

    // The key of slot `index` under `stem`.
    static std::string indexedKey(std::string_view stem, int index);
};

} // namespace steelwing
