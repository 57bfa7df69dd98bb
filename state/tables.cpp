/*
 * Turns a gun and stage, or an area level, into a row of texts. The grids of pointers arrange the
 * named constants by zero-based index, and each public look-up hands its own grid to weaponRow or
 * areaRow. Those clear the shared list, check the indices and let fill copy the row in column
 * order; weapon rows then get two labels. Since every look-up returns a reference to that same
 * list, a second call changes what an earlier caller still holds, and calls from several threads
 * would have to be serialised.
 */
#include "state/tables.h"

#include <cstddef>

namespace steelwing {

namespace {

using T = WeaponAndAreaTables;
using Row = std::vector<std::string>;

// Sizes the weapon grids and also bounds the stage check in weaponRow, so the two cannot drift
// apart.
constexpr std::size_t stageCount = 4;
// Shared by all three areas: an area with a different number of levels could not use areaRow as it
// stands.
constexpr std::size_t levelCount = 7;
// Counts only the columns kept in the grids. A finished weapon row has seven texts, because
// weaponRow appends two labels.
constexpr std::size_t weaponColumns = 5;
constexpr std::size_t areaColumns = 4;

// Indexed by gun, stage, column, each from 0: pistolTable[1][2][0] points to Pistol2Level3Power,
// "50". The column order is what callers see in the list. All cells have the same type, so a
// swapped pair would still compile and only show up as wrong data.
const std::string* const pistolTable[3][stageCount][weaponColumns] = {
    {
        {&T::Pistol1Level1Power, &T::Pistol1Level1recoil, &T::Pistol1Level1stability, &T::Pistol1Level1ReloadTime, &T::Pistol1Level1Cost},
        {&T::Pistol1Level2Power, &T::Pistol1Level2recoil, &T::Pistol1Level2stability, &T::Pistol1Level2ReloadTime, &T::Pistol1Level2Cost},
        {&T::Pistol1Level3Power, &T::Pistol1Level3recoil, &T::Pistol1Level3stability, &T::Pistol1Level3ReloadTime, &T::Pistol1Level3Cost},
        {&T::Pistol1Level4Power, &T::Pistol1Level4recoil, &T::Pistol1Level4stability, &T::Pistol1Level4ReloadTime, &T::Pistol1Level4Cost},
    },
    {
        {&T::Pistol2Level1Power, &T::Pistol2Level1recoil, &T::Pistol2Level1stability, &T::Pistol2Level1ReloadTime, &T::Pistol2Level1Cost},
        {&T::Pistol2Level2Power, &T::Pistol2Level2recoil, &T::Pistol2Level2stability, &T::Pistol2Level2ReloadTime, &T::Pistol2Level2Cost},
        {&T::Pistol2Level3Power, &T::Pistol2Level3recoil, &T::Pistol2Level3stability, &T::Pistol2Level3ReloadTime, &T::Pistol2Level3Cost},
        {&T::Pistol2Level4Power, &T::Pistol2Level4recoil, &T::Pistol2Level4stability, &T::Pistol2Level4ReloadTime, &T::Pistol2Level4Cost},
    },
    {
        {&T::Pistol3Level1Power, &T::Pistol3Level1recoil, &T::Pistol3Level1stability, &T::Pistol3Level1ReloadTime, &T::Pistol3Level1Cost},
        {&T::Pistol3Level2Power, &T::Pistol3Level2recoil, &T::Pistol3Level2stability, &T::Pistol3Level2ReloadTime, &T::Pistol3Level2Cost},
        {&T::Pistol3Level3Power, &T::Pistol3Level3recoil, &T::Pistol3Level3stability, &T::Pistol3Level3ReloadTime, &T::Pistol3Level3Cost},
        {&T::Pistol3Level4Power, &T::Pistol3Level4recoil, &T::Pistol3Level4stability, &T::Pistol3Level4ReloadTime, &T::Pistol3Level4Cost},
    },
};
// Same layout as the pistols with five guns: assaultTable[4][3][4] points to assault5Level4Cost,
// "1850". The first dimension is what weaponRow takes as its gun limit, so adding a gun here
// widens the accepted range too.
const std::string* const assaultTable[5][stageCount][weaponColumns] = {
    {
        {&T::assault1Level1Power, &T::assault1Level1recoil, &T::assault1Level1stability, &T::assault1Level1ReloadTime, &T::assault1Level1Cost},
        {&T::assault1Level2Power, &T::assault1Level2recoil, &T::assault1Level2stability, &T::assault1Level2ReloadTime, &T::assault1Level2Cost},
        {&T::assault1Level3Power, &T::assault1Level3recoil, &T::assault1Level3stability, &T::assault1Level3ReloadTime, &T::assault1Level3Cost},
        {&T::assault1Level4Power, &T::assault1Level4recoil, &T::assault1Level4stability, &T::assault1Level4ReloadTime, &T::assault1Level4Cost},
    },
    {
        {&T::assault2Level1Power, &T::assault2Level1recoil, &T::assault2Level1stability, &T::assault2Level1ReloadTime, &T::assault2Level1Cost},
        {&T::assault2Level2Power, &T::assault2Level2recoil, &T::assault2Level2stability, &T::assault2Level2ReloadTime, &T::assault2Level2Cost},
        {&T::assault2Level3Power, &T::assault2Level3recoil, &T::assault2Level3stability, &T::assault2Level3ReloadTime, &T::assault2Level3Cost},
        {&T::assault2Level4Power, &T::assault2Level4recoil, &T::assault2Level4stability, &T::assault2Level4ReloadTime, &T::assault2Level4Cost},
    },
    {
        {&T::assault3Level1Power, &T::assault3Level1recoil, &T::assault3Level1stability, &T::assault3Level1ReloadTime, &T::assault3Level1Cost},
        {&T::assault3Level2Power, &T::assault3Level2recoil, &T::assault3Level2stability, &T::assault3Level2ReloadTime, &T::assault3Level2Cost},
        {&T::assault3Level3Power, &T::assault3Level3recoil, &T::assault3Level3stability, &T::assault3Level3ReloadTime, &T::assault3Level3Cost},
        {&T::assault3Level4Power, &T::assault3Level4recoil, &T::assault3Level4stability, &T::assault3Level4ReloadTime, &T::assault3Level4Cost},
    },
    {
        {&T::assault4Level1Power, &T::assault4Level1recoil, &T::assault4Level1stability, &T::assault4Level1ReloadTime, &T::assault4Level1Cost},
        {&T::assault4Level2Power, &T::assault4Level2recoil, &T::assault4Level2stability, &T::assault4Level2ReloadTime, &T::assault4Level2Cost},
        {&T::assault4Level3Power, &T::assault4Level3recoil, &T::assault4Level3stability, &T::assault4Level3ReloadTime, &T::assault4Level3Cost},
        {&T::assault4Level4Power, &T::assault4Level4recoil, &T::assault4Level4stability, &T::assault4Level4ReloadTime, &T::assault4Level4Cost},
    },
    {
        {&T::assault5Level1Power, &T::assault5Level1recoil, &T::assault5Level1stability, &T::assault5Level1ReloadTime, &T::assault5Level1Cost},
        {&T::assault5Level2Power, &T::assault5Level2recoil, &T::assault5Level2stability, &T::assault5Level2ReloadTime, &T::assault5Level2Cost},
        {&T::assault5Level3Power, &T::assault5Level3recoil, &T::assault5Level3stability, &T::assault5Level3ReloadTime, &T::assault5Level3Cost},
        {&T::assault5Level4Power, &T::assault5Level4recoil, &T::assault5Level4stability, &T::assault5Level4ReloadTime, &T::assault5Level4Cost},
    },
};
// Indexed by level, then column: snowTable[3][0] points to Level4OrbsSnow, "5". Row position
// decides the level, so the rows must stay in ascending order.
const std::string* const snowTable[levelCount][areaColumns] = {
    {&T::Level1OrbsSnow, &T::Level1HeadShotSnow, &T::Level1stabilitySnow, &T::Level1CashSnow},
    {&T::Level2OrbsSnow, &T::Level2HeadShotSnow, &T::Level2stabilitySnow, &T::Level2CashSnow},
    {&T::Level3OrbsSnow, &T::Level3HeadShotSnow, &T::Level3stabilitySnow, &T::Level3CashSnow},
    {&T::Level4OrbsSnow, &T::Level4HeadShotSnow, &T::Level4stabilitySnow, &T::Level4CashSnow},
    {&T::Level5OrbsSnow, &T::Level5HeadShotSnow, &T::Level5stabilitySnow, &T::Level5CashSnow},
    {&T::Level6OrbsSnow, &T::Level6HeadShotSnow, &T::Level6stabilitySnow, &T::Level6CashSnow},
    {&T::Level7OrbsSnow, &T::Level7HeadShotSnow, &T::Level7stabilitySnow, &T::Level7CashSnow},
};
// Must keep the column order of the snow grid, since areaRow treats the three grids alike.
const std::string* const desertTable[levelCount][areaColumns] = {
    {&T::Level1OrbsDesert, &T::Level1HeadShotDesert, &T::Level1stabilityDesert, &T::Level1CashDesert},
    {&T::Level2OrbsDesert, &T::Level2HeadShotDesert, &T::Level2stabilityDesert, &T::Level2CashDesert},
    {&T::Level3OrbsDesert, &T::Level3HeadShotDesert, &T::Level3stabilityDesert, &T::Level3CashDesert},
    {&T::Level4OrbsDesert, &T::Level4HeadShotDesert, &T::Level4stabilityDesert, &T::Level4CashDesert},
    {&T::Level5OrbsDesert, &T::Level5HeadShotDesert, &T::Level5stabilityDesert, &T::Level5CashDesert},
    {&T::Level6OrbsDesert, &T::Level6HeadShotDesert, &T::Level6stabilityDesert, &T::Level6CashDesert},
    {&T::Level7OrbsDesert, &T::Level7HeadShotDesert, &T::Level7stabilityDesert, &T::Level7CashDesert},
};
// The last row, index 6, yields "8", "5", "70", "400".
const std::string* const cityTable[levelCount][areaColumns] = {
    {&T::Level1OrbsCity, &T::Level1HeadShotCity, &T::Level1stabilityCity, &T::Level1CashCity},
    {&T::Level2OrbsCity, &T::Level2HeadShotCity, &T::Level2stabilityCity, &T::Level2CashCity},
    {&T::Level3OrbsCity, &T::Level3HeadShotCity, &T::Level3stabilityCity, &T::Level3CashCity},
    {&T::Level4OrbsCity, &T::Level4HeadShotCity, &T::Level4stabilityCity, &T::Level4CashCity},
    {&T::Level5OrbsCity, &T::Level5HeadShotCity, &T::Level5stabilityCity, &T::Level5CashCity},
    {&T::Level6OrbsCity, &T::Level6HeadShotCity, &T::Level6stabilityCity, &T::Level6CashCity},
    {&T::Level7OrbsCity, &T::Level7HeadShotCity, &T::Level7stabilityCity, &T::Level7CashCity},
};

// The sign is tested before the cast, so the conversion to an unsigned type never changes the
// value. With a count of 4, 0 to 3 pass while -1 and 4 fail.
bool inRange(int value, std::size_t count) { return value >= 0 && static_cast<std::size_t>(value) < count; }
// Call only after inRange has accepted the index: -1 would become the largest size_t and point far
// outside the grid.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Shifts the zero-based index to the number shown to players, so label("Level ", 2) gives "Level
// 3". The stem brings its own trailing space.
std::string label(const char* stem, int index) { return stem + std::to_string(index + 1); }

// The column count is deduced from the row, which lets one function serve both five-column weapon
// rows and four-column area rows. It only appends, so the caller has to clear the list first.
template <std::size_t Columns>
Row& fill(const std::string* const (&row)[Columns]) {
    // Copies the text, so a caller that edits the returned list leaves the constants unchanged.
    for (const std::string* value : row) T::perks.push_back(*value);
    return T::perks;
}

// The gun limit is deduced from the grid: 3 for pistols, 5 for assault guns. For example, gun 1
// and stage 2 of pistolTable give "50", "3.9", "38", "2.2", "1350", "Level 3", "Pistol 2".
template <std::size_t Guns>
Row& weaponRow(const std::string* const (&table)[Guns][stageCount][weaponColumns], int gun, int stage) {
    // Cleared before the range check, so that a bad index returns an empty list and not the row of
    // the previous look-up.
    T::perks.clear();
    if (!inRange(gun, Guns) || !inRange(stage, stageCount)) return T::perks;
    fill(table[at(gun)][at(stage)]);
    // The labels go after the columns, which keeps the values at positions 0 to 4 and puts the
    // labels at 5 and 6.
    T::perks.push_back(label("Level ", stage));
    T::perks.push_back(label("Pistol ", gun));
    return T::perks;
}

// Area rows carry no labels, so a valid row has exactly four texts. Level 2 of desertTable gives
// "6", "5", "60", "350".
Row& areaRow(const std::string* const (&table)[levelCount][areaColumns], int level) {
    // Needed on the valid path as well: fill appends, and without this the rows would pile up.
    T::perks.clear();
    if (!inRange(level, levelCount)) return T::perks;
    return fill(table[at(level)]);
}

} // namespace

// Gun 3 or 4 gives an empty list here but a full row from getUpdatesAssault.
Row& WeaponAndAreaTables::getUpdatesPistol(int a, int b) { return weaponRow(pistolTable, a, b); }
Row& WeaponAndAreaTables::getUpdatesAssault(int a, int b) { return weaponRow(assaultTable, a, b); }
Row& WeaponAndAreaTables::GetSnowLevelCollectables(int a) { return areaRow(snowTable, a); }
Row& WeaponAndAreaTables::GetDesertLevelCollectables(int a) { return areaRow(desertTable, a); }
Row& WeaponAndAreaTables::GetCityLevelCollectables(int a) { return areaRow(cityTable, a); }

} // namespace steelwing
