/*
 * Holds the upgrade and reward figures as named text constants, together with the list through
 * which rows of them are handed out. Code can read one constant by its name, with gun, stage and
 * level counted from 1, or ask a look-up for a whole row with indices counted from 0. Both routes
 * reach the same strings, so changing a value here changes both. The pointer grids in tables.cpp
 * decide which constants form a row, so a new constant is not returned by any look-up until a grid
 * cell points to it.
 */
#pragma once
// The fixed weapon-upgrade and area-reward tables of the progress store. Every value is kept as
// the decimal text it was designed with ("4.30" and "3.0" keep their trailing zeros). The
// look-ups return one row as texts in the one shared list `perks`: each look-up clears and
// refills it, so a caller that keeps a row copies it before the next look-up. An argument out of
// range gives an empty list.
//
// GameConstantsLightBike derives from this class, so the fields and look-ups are reached as
// GameConstantsLightBike::Pistol2Level3Power, GameConstantsLightBike::getUpdatesPistol(...).
#include <string>
#include <vector>

namespace steelwing {

// Everything is static, so a derived class shares these members and gets no copy:
// GameConstantsLightBike::perks and WeaponAndAreaTables::perks are the same list.
class WeaponAndAreaTables {
public:
    // Rules out instances, since there is no per-object state to hold.
    WeaponAndAreaTables() = delete;

    // Inline gives the whole program one list, however many sources include this header. It is
    // empty until the first look-up, and being public and not const it can also be changed from
    // outside the look-ups.
    static inline std::vector<std::string> perks;

    // Pistol a + 1 (a 0..2) at stage b + 1 (b 0..3): Power, recoil, stability, ReloadTime,
    // Cost, then "Level <b + 1>" and "Pistol <a + 1>".
    static std::vector<std::string>& getUpdatesPistol(int a, int b);
    // Assault gun a + 1 (a 0..4) at stage b + 1 (b 0..3): the same columns, then "Level <b + 1>"
    // and "Pistol <a + 1>" (the assault rows carry the pistol label too).
    static std::vector<std::string>& getUpdatesAssault(int a, int b);
    // Level a + 1 (a 0..6) of an area: Orbs, HeadShot, stability, Cash.
    static std::vector<std::string>& GetSnowLevelCollectables(int a);
    // Refills the same list as the snow look-up, so holding both results by reference shows the
    // later row twice. Level index 0 gives "2", "2", "50", "150".
    static std::vector<std::string>& GetDesertLevelCollectables(int a);
    // Level index 0 gives "2", "2", "50", "200"; index 7 is already past the end and gives an
    // empty list.
    static std::vector<std::string>& GetCityLevelCollectables(int a);

    // Columns: Power, recoil, stability, ReloadTime, Cost (the price of the stage).
    // Pistol gun n, stage m: Pistol<n>Level<m><column>.
    static inline const std::string Pistol1Level1Power = "20";
    // Recoil goes down as the stage goes up: 5, 4.5, 4, 3.5 for this gun.
    static inline const std::string Pistol1Level1recoil = "5";
    // Stability also goes down with each stage, 50, 45, 40, 35, while Power climbs from 20 to 50.
    // Code that compares stages cannot take the larger number to be the later stage in every
    // column.
    static inline const std::string Pistol1Level1stability = "50";
    static inline const std::string Pistol1Level1ReloadTime = "3";
    // Stages 1 and 2 share a price for each of the three pistols, so a price does not identify a
    // stage.
    static inline const std::string Pistol1Level1Cost = "1150";
    static inline const std::string Pistol1Level2Power = "30";
    // Whole and fractional texts are mixed within a column, "5" beside "4.5". Parsing as an
    // integer would stop at the point and turn this into 4.
    static inline const std::string Pistol1Level2recoil = "4.5";
    static inline const std::string Pistol1Level2stability = "45";
    static inline const std::string Pistol1Level2ReloadTime = "2.7";
    static inline const std::string Pistol1Level2Cost = "1150";
    static inline const std::string Pistol1Level3Power = "40";
    static inline const std::string Pistol1Level3recoil = "4";
    static inline const std::string Pistol1Level3stability = "40";
    static inline const std::string Pistol1Level3ReloadTime = "2.5";
    static inline const std::string Pistol1Level3Cost = "1250";
    static inline const std::string Pistol1Level4Power = "50";
    static inline const std::string Pistol1Level4recoil = "3.5";
    static inline const std::string Pistol1Level4stability = "35";
    static inline const std::string Pistol1Level4ReloadTime = "2";
    // All four stages together come to 1150 + 1150 + 1250 + 1450 = 5000, the same sum that
    // resetPlayerPreff puts into "Cash".
    static inline const std::string Pistol1Level4Cost = "1450";
    // Pistol Power follows 10 x (gun + stage), both counted from 1: gun 2 at stage 1 gives 30, gun
    // 3 at stage 4 gives 70. The values are still stored one by one, so changing one does not move
    // the others.
    static inline const std::string Pistol2Level1Power = "30";
    static inline const std::string Pistol2Level1recoil = "4.75";
    static inline const std::string Pistol2Level1stability = "45";
    static inline const std::string Pistol2Level1ReloadTime = "2.9";
    // Each price of pistol 2 is 100 above that of pistol 1 at the same stage.
    static inline const std::string Pistol2Level1Cost = "1250";
    static inline const std::string Pistol2Level2Power = "40";
    // Equal to 4.3 as a number but not as text, so compare parsed values and not strings.
    static inline const std::string Pistol2Level2recoil = "4.30";
    static inline const std::string Pistol2Level2stability = "42";
    static inline const std::string Pistol2Level2ReloadTime = "2.5";
    static inline const std::string Pistol2Level2Cost = "1250";
    static inline const std::string Pistol2Level3Power = "50";
    static inline const std::string Pistol2Level3recoil = "3.9";
    static inline const std::string Pistol2Level3stability = "38";
    static inline const std::string Pistol2Level3ReloadTime = "2.2";
    static inline const std::string Pistol2Level3Cost = "1350";
    static inline const std::string Pistol2Level4Power = "60";
    static inline const std::string Pistol2Level4recoil = "3.2";
    static inline const std::string Pistol2Level4stability = "33";
    static inline const std::string Pistol2Level4ReloadTime = "1.7";
    // The four stages of pistol 2 come to 1250 + 1250 + 1350 + 1550 = 5400.
    static inline const std::string Pistol2Level4Cost = "1550";
    static inline const std::string Pistol3Level1Power = "40";
    static inline const std::string Pistol3Level1recoil = "4.55";
    static inline const std::string Pistol3Level1stability = "42";
    static inline const std::string Pistol3Level1ReloadTime = "2.8";
    // Again 100 more than the previous pistol at every stage, which makes 5800 for all four.
    static inline const std::string Pistol3Level1Cost = "1350";
    static inline const std::string Pistol3Level2Power = "50";
    static inline const std::string Pistol3Level2recoil = "4.20";
    static inline const std::string Pistol3Level2stability = "40";
    static inline const std::string Pistol3Level2ReloadTime = "2.3";
    static inline const std::string Pistol3Level2Cost = "1350";
    static inline const std::string Pistol3Level3Power = "60";
    static inline const std::string Pistol3Level3recoil = "3.75";
    // The one stability value with a fraction. Reading the column as integers would work elsewhere
    // and lose the half here.
    static inline const std::string Pistol3Level3stability = "35.5";
    static inline const std::string Pistol3Level3ReloadTime = "2";
    static inline const std::string Pistol3Level3Cost = "1450";
    static inline const std::string Pistol3Level4Power = "70";
    // Written "3.0" where assault1Level1recoil is "3": the same number in two spellings.
    static inline const std::string Pistol3Level4recoil = "3.0";
    static inline const std::string Pistol3Level4stability = "32";
    static inline const std::string Pistol3Level4ReloadTime = "1.5";
    // Last cell of the pistol grid. Its row, getUpdatesPistol(2, 3), is "70", "3.0", "32", "1.5",
    // "1650", "Level 4", "Pistol 3".
    static inline const std::string Pistol3Level4Cost = "1650";

    // assault gun n, stage m: assault<n>Level<m><column>.
    static inline const std::string assault1Level1Power = "10";
    static inline const std::string assault1Level1recoil = "3";
    // The only three-digit stability. Sorted as text, "100" comes before "89", so ordering needs
    // the parsed number.
    static inline const std::string assault1Level1stability = "100";
    static inline const std::string assault1Level1ReloadTime = "1.5";
    // Guns 1 to 3 share this stage 1 price; guns 4 and 5 start at 850 and 950.
    static inline const std::string assault1Level1Cost = "750";
    static inline const std::string assault1Level2Power = "20";
    static inline const std::string assault1Level2recoil = "2.5";
    static inline const std::string assault1Level2stability = "89";
    static inline const std::string assault1Level2ReloadTime = "1.3";
    static inline const std::string assault1Level2Cost = "950";
    // Assault Power does not rise in even steps: this gun goes 10, 20, 35, 40. A stage's value
    // cannot be worked out from its neighbours as it can for the pistols.
    static inline const std::string assault1Level3Power = "35";
    static inline const std::string assault1Level3recoil = "2.3";
    static inline const std::string assault1Level3stability = "81";
    // Reload times drop below 1 from here on, so an integer parse would give 0.
    static inline const std::string assault1Level3ReloadTime = "0.9";
    static inline const std::string assault1Level3Cost = "1150";
    static inline const std::string assault1Level4Power = "40";
    static inline const std::string assault1Level4recoil = "2";
    static inline const std::string assault1Level4stability = "71";
    static inline const std::string assault1Level4ReloadTime = "0.6";
    // The four stages of this gun come to 750 + 950 + 1150 + 1450 = 4300.
    static inline const std::string assault1Level4Cost = "1450";
    // At equal stages each assault gun has more Power than the one before it; here 20, 25, 38, 45
    // against 10, 20, 35, 40.
    static inline const std::string assault2Level1Power = "20";
    static inline const std::string assault2Level1recoil = "2.9";
    static inline const std::string assault2Level1stability = "90";
    static inline const std::string assault2Level1ReloadTime = "1.4";
    static inline const std::string assault2Level1Cost = "750";
    static inline const std::string assault2Level2Power = "25";
    // Slightly above the 2.5 of gun 1 at this stage, so recoil does not fall from gun to gun at
    // every stage.
    static inline const std::string assault2Level2recoil = "2.6";
    static inline const std::string assault2Level2stability = "85";
    static inline const std::string assault2Level2ReloadTime = "1";
    // Stages 2 and 3 cost the same for guns 2, 3 and 4, while guns 1 and 5 rise at every stage.
    static inline const std::string assault2Level2Cost = "1250";
    static inline const std::string assault2Level3Power = "38";
    static inline const std::string assault2Level3recoil = "2.2";
    static inline const std::string assault2Level3stability = "76";
    static inline const std::string assault2Level3ReloadTime = "0.8";
    static inline const std::string assault2Level3Cost = "1250";
    static inline const std::string assault2Level4Power = "45";
    static inline const std::string assault2Level4recoil = "1.8";
    static inline const std::string assault2Level4stability = "68";
    // Needs two decimals. Rounded to one, the stage 4 reload times of guns 1 to 4 (0.6, 0.59,
    // 0.58, 0.57) would all show as 0.6.
    static inline const std::string assault2Level4ReloadTime = "0.59";
    static inline const std::string assault2Level4Cost = "1550";
    static inline const std::string assault3Level1Power = "25";
    static inline const std::string assault3Level1recoil = "2.8";
    // Same value as gun 2 at stage 1: neighbouring guns may tie in a column, so a value cannot
    // serve to find its gun.
    static inline const std::string assault3Level1stability = "90";
    static inline const std::string assault3Level1ReloadTime = "1.2";
    static inline const std::string assault3Level1Cost = "750";
    static inline const std::string assault3Level2Power = "27";
    static inline const std::string assault3Level2recoil = "2.5";
    static inline const std::string assault3Level2stability = "83";
    static inline const std::string assault3Level2ReloadTime = "1";
    static inline const std::string assault3Level2Cost = "1350";
    static inline const std::string assault3Level3Power = "39";
    static inline const std::string assault3Level3recoil = "2";
    static inline const std::string assault3Level3stability = "75";
    static inline const std::string assault3Level3ReloadTime = "0.8";
    static inline const std::string assault3Level3Cost = "1350";
    static inline const std::string assault3Level4Power = "47";
    static inline const std::string assault3Level4recoil = "1.7";
    static inline const std::string assault3Level4stability = "66";
    static inline const std::string assault3Level4ReloadTime = "0.58";
    // The total for this gun is 750 + 1350 + 1350 + 1650 = 5100.
    static inline const std::string assault3Level4Cost = "1650";
    // Reached by index 3, which is valid for the assault look-up only, as the pistols end at index
    // 2.
    static inline const std::string assault4Level1Power = "27";
    static inline const std::string assault4Level1recoil = "2.7";
    static inline const std::string assault4Level1stability = "87";
    static inline const std::string assault4Level1ReloadTime = "1.1";
    static inline const std::string assault4Level1Cost = "850";
    static inline const std::string assault4Level2Power = "30";
    static inline const std::string assault4Level2recoil = "2.4";
    static inline const std::string assault4Level2stability = "82";
    static inline const std::string assault4Level2ReloadTime = "0.9";
    static inline const std::string assault4Level2Cost = "1450";
    static inline const std::string assault4Level3Power = "40";
    // The drop from 2.4 to 1.8 is the largest recoil step between two stages of an assault gun.
    static inline const std::string assault4Level3recoil = "1.8";
    static inline const std::string assault4Level3stability = "72";
    static inline const std::string assault4Level3ReloadTime = "0.8";
    static inline const std::string assault4Level3Cost = "1450";
    static inline const std::string assault4Level4Power = "50";
    static inline const std::string assault4Level4recoil = "1.6";
    static inline const std::string assault4Level4stability = "65";
    static inline const std::string assault4Level4ReloadTime = "0.57";
    // The total for this gun is 850 + 1450 + 1450 + 1750 = 5500.
    static inline const std::string assault4Level4Cost = "1750";
    static inline const std::string assault5Level1Power = "30";
    static inline const std::string assault5Level1recoil = "2.5";
    static inline const std::string assault5Level1stability = "86";
    static inline const std::string assault5Level1ReloadTime = "1";
    static inline const std::string assault5Level1Cost = "950";
    static inline const std::string assault5Level2Power = "37";
    static inline const std::string assault5Level2recoil = "2";
    static inline const std::string assault5Level2stability = "81";
    static inline const std::string assault5Level2ReloadTime = "0.8";
    // Below the 1450 of gun 4 at the same stage, so prices do not rise with the gun number at
    // every stage.
    static inline const std::string assault5Level2Cost = "1350";
    static inline const std::string assault5Level3Power = "45";
    static inline const std::string assault5Level3recoil = "1.9";
    static inline const std::string assault5Level3stability = "70";
    static inline const std::string assault5Level3ReloadTime = "0.7";
    static inline const std::string assault5Level3Cost = "1550";
    static inline const std::string assault5Level4Power = "55";
    static inline const std::string assault5Level4recoil = "1.5";
    static inline const std::string assault5Level4stability = "63";
    static inline const std::string assault5Level4ReloadTime = "0.5";
    // Last cell of the assault grid. Its row, getUpdatesAssault(4, 3), is "55", "1.5", "63",
    // "0.5", "1850", "Level 4", "Pistol 5".
    static inline const std::string assault5Level4Cost = "1850";

    // Area level n: Level<n><column><area>, columns Orbs, HeadShot, stability, Cash, areas Snow,
    // Desert, City.
    static inline const std::string Level1OrbsSnow = "1";
    static inline const std::string Level1HeadShotSnow = "1";
    // An area's stability is separate from the guns' column of the same name, and here it mostly
    // rises with the level, where the guns' falls.
    static inline const std::string Level1stabilitySnow = "20";
    static inline const std::string Level1CashSnow = "100";
    // The constants are grouped by level and then by area, whereas the grids group by area and
    // then by level. A look-up therefore gathers its row from one of the three groups of a level.
    static inline const std::string Level1OrbsDesert = "2";
    static inline const std::string Level1HeadShotDesert = "2";
    static inline const std::string Level1stabilityDesert = "50";
    static inline const std::string Level1CashDesert = "150";
    static inline const std::string Level1OrbsCity = "2";
    static inline const std::string Level1HeadShotCity = "2";
    static inline const std::string Level1stabilityCity = "50";
    // Level 1 Cash climbs by area: 100 in snow, 150 in desert, 200 in city. Later levels do not
    // keep that order.
    static inline const std::string Level1CashCity = "200";
    static inline const std::string Level2OrbsSnow = "2";
    static inline const std::string Level2HeadShotSnow = "1";
    static inline const std::string Level2stabilitySnow = "30";
    static inline const std::string Level2CashSnow = "200";
    static inline const std::string Level2OrbsDesert = "4";
    static inline const std::string Level2HeadShotDesert = "3";
    static inline const std::string Level2stabilityDesert = "50";
    static inline const std::string Level2CashDesert = "250";
    static inline const std::string Level2OrbsCity = "4";
    static inline const std::string Level2HeadShotCity = "3";
    static inline const std::string Level2stabilityCity = "60";
    // The same Cash as desert at this level, while the stability differs, 60 against 50.
    static inline const std::string Level2CashCity = "250";
    static inline const std::string Level3OrbsSnow = "2";
    static inline const std::string Level3HeadShotSnow = "2";
    static inline const std::string Level3stabilitySnow = "40";
    static inline const std::string Level3CashSnow = "250";
    static inline const std::string Level3OrbsDesert = "6";
    static inline const std::string Level3HeadShotDesert = "5";
    static inline const std::string Level3stabilityDesert = "60";
    static inline const std::string Level3CashDesert = "350";
    static inline const std::string Level3OrbsCity = "6";
    static inline const std::string Level3HeadShotCity = "5";
    static inline const std::string Level3stabilityCity = "60";
    // Less than the 350 of desert at level 3; city draws level at 4 and leads from 5.
    static inline const std::string Level3CashCity = "300";
    // Orbs in snow jump from 2 to 5 here and then stay at 5 through level 7.
    static inline const std::string Level4OrbsSnow = "5";
    static inline const std::string Level4HeadShotSnow = "3";
    static inline const std::string Level4stabilitySnow = "50";
    static inline const std::string Level4CashSnow = "300";
    static inline const std::string Level4OrbsDesert = "6";
    static inline const std::string Level4HeadShotDesert = "5";
    // Back to 50 between the 60 of levels 3 and 5, so the column is not steadily rising.
    static inline const std::string Level4stabilityDesert = "50";
    static inline const std::string Level4CashDesert = "350";
    static inline const std::string Level4OrbsCity = "6";
    static inline const std::string Level4HeadShotCity = "5";
    static inline const std::string Level4stabilityCity = "60";
    static inline const std::string Level4CashCity = "350";
    static inline const std::string Level5OrbsSnow = "5";
    static inline const std::string Level5HeadShotSnow = "3";
    static inline const std::string Level5stabilitySnow = "50";
    // Snow reaches its final row at this level: "5", "3", "50", "350" is repeated for levels 6 and
    // 7.
    static inline const std::string Level5CashSnow = "350";
    static inline const std::string Level5OrbsDesert = "8";
    static inline const std::string Level5HeadShotDesert = "5";
    static inline const std::string Level5stabilityDesert = "60";
    // Desert Cash has stood at 350 since level 3; only Orbs and stability still changed on the way
    // to this row, which levels 6 and 7 repeat.
    static inline const std::string Level5CashDesert = "350";
    static inline const std::string Level5OrbsCity = "8";
    static inline const std::string Level5HeadShotCity = "5";
    static inline const std::string Level5stabilityCity = "60";
    static inline const std::string Level5CashCity = "400";
    // Levels 6 and 7 hold their own constants even where they equal level 5, so changing level 5
    // leaves them as they are.
    static inline const std::string Level6OrbsSnow = "5";
    static inline const std::string Level6HeadShotSnow = "3";
    static inline const std::string Level6stabilitySnow = "50";
    static inline const std::string Level6CashSnow = "350";
    static inline const std::string Level6OrbsDesert = "8";
    static inline const std::string Level6HeadShotDesert = "5";
    static inline const std::string Level6stabilityDesert = "60";
    static inline const std::string Level6CashDesert = "350";
    static inline const std::string Level6OrbsCity = "8";
    static inline const std::string Level6HeadShotCity = "5";
    static inline const std::string Level6stabilityCity = "60";
    static inline const std::string Level6CashCity = "400";
    static inline const std::string Level7OrbsSnow = "5";
    static inline const std::string Level7HeadShotSnow = "3";
    static inline const std::string Level7stabilitySnow = "50";
    static inline const std::string Level7CashSnow = "350";
    static inline const std::string Level7OrbsDesert = "8";
    static inline const std::string Level7HeadShotDesert = "5";
    static inline const std::string Level7stabilityDesert = "60";
    static inline const std::string Level7CashDesert = "350";
    static inline const std::string Level7OrbsCity = "8";
    static inline const std::string Level7HeadShotCity = "5";
    // The only value that sets city level 7 apart from levels 5 and 6, and the highest stability
    // of any area level.
    static inline const std::string Level7stabilityCity = "70";
    // Level 7 is index 6 in the look-ups, so passing the level number 7 itself gives an empty
    // list.
    static inline const std::string Level7CashCity = "400";
};

} // namespace steelwing
