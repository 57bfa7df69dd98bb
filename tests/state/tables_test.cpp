/*
 * Checks the weapon and area tables of GameConstantsLightBike against a second copy written here
 * as plain rows. The rows are split into words and compared as text with what the lookups return,
 * so even a trailing zero counts. The lookups hand out references to one shared list, which each
 * call refills and which comes back empty for an index out of range. A table change has to be made
 * both in the constants and in the rows here.
 */
#include "state/game_constants_light_bike.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace steelwing {
namespace {

using Texts = std::vector<std::string>;

// The design tables as written, one row per line: the five weapon columns (Power, recoil,
// stability, ReloadTime, Cost) per gun and stage, and per area level the Snow, Desert and City
// columns (Orbs, HeadShot, stability, Cash).
constexpr const char* pistolRows = R"(
20 5 50 3 1150
30 4.5 45 2.7 1150
40 4 40 2.5 1250
50 3.5 35 2 1450
30 4.75 45 2.9 1250
40 4.30 42 2.5 1250
50 3.9 38 2.2 1350
60 3.2 33 1.7 1550
40 4.55 42 2.8 1350
50 4.20 40 2.3 1350
60 3.75 35.5 2 1450
70 3.0 32 1.5 1650
)";
// The rows run gun by gun with four stages each, so the first four belong to gun 0 and the last
// four to gun 4. Their order matters because the test computes the row number.
constexpr const char* assaultRows = R"(
10 3 100 1.5 750
20 2.5 89 1.3 950
35 2.3 81 0.9 1150
40 2 71 0.6 1450
20 2.9 90 1.4 750
25 2.6 85 1 1250
38 2.2 76 0.8 1250
45 1.8 68 0.59 1550
25 2.8 90 1.2 750
27 2.5 83 1 1350
39 2 75 0.8 1350
47 1.7 66 0.58 1650
27 2.7 87 1.1 850
30 2.4 82 0.9 1450
40 1.8 72 0.8 1450
50 1.6 65 0.57 1750
30 2.5 86 1 950
37 2 81 0.8 1350
45 1.9 70 0.7 1550
55 1.5 63 0.5 1850
)";
constexpr const char* areaRows = R"(
1 1 20 100 2 2 50 150 2 2 50 200
2 1 30 200 4 3 50 250 4 3 60 250
2 2 40 250 6 5 60 350 6 5 60 300
5 3 50 300 6 5 50 350 6 5 60 350
5 3 50 350 8 5 60 350 8 5 60 400
5 3 50 350 8 5 60 350 8 5 60 400
5 3 50 350 8 5 60 350 8 5 70 400
)";

std::vector<Texts> rowsOf(const char* table) {
    std::vector<Texts> rows;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        // The raw strings begin with a line break, which gives an empty first line; kept, it would
        // shift each row by one.
        if (line.empty()) continue;
        std::istringstream words(line);
        Texts row;
        // Words are not turned into numbers, so 4.30 and 4.3 remain different.
        for (std::string word; words >> word;) row.push_back(word);
        rows.push_back(row);
    }
    return rows;
}

// The first list is taken by value, so the labels are appended to a copy and the parsed rows stay
// as they were.
Texts concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TablesTest, WeaponLookupsGiveEveryRowWithItsLabels) {
    const auto pistols = rowsOf(pistolRows);
    const auto assaults = rowsOf(assaultRows);
    // The sizes are checked first because the loops below index the rows without a bounds check.
    ASSERT_EQ(pistols.size(), 12u);
    ASSERT_EQ(assaults.size(), 20u);
    for (int gun = 0; gun < 5; ++gun)
        for (int stage = 0; stage < 4; ++stage) {
            const Texts labels{"Level " + std::to_string(stage + 1), "Pistol " + std::to_string(gun + 1)};
            // Gun 2 at stage 3 is row 2 * 4 + 3 = 11, the last pistol row. The labels count from
            // one, so this row ends in "Level 4" and "Pistol 3".
            const auto row = static_cast<std::size_t>(gun * 4 + stage);
            // There are three pistols but five assault guns; without this condition gun 3 would
            // read past the 12 pistol rows.
            if (gun < 3) {
                EXPECT_EQ(GameConstantsLightBike::getUpdatesPistol(gun, stage), concat(pistols[row], labels))
                    << "pistol " << gun << " stage " << stage;
            }
            EXPECT_EQ(GameConstantsLightBike::getUpdatesAssault(gun, stage), concat(assaults[row], labels))
                << "assault " << gun << " stage " << stage;
        }
}

TEST(TablesTest, AreaLookupsGiveEveryLevel) {
    const auto levels = rowsOf(areaRows);
    ASSERT_EQ(levels.size(), 7u);
    for (int level = 0; level < 7; ++level) {
        const Texts& all = levels[static_cast<std::size_t>(level)];
        // Cuts four of the twelve columns, starting at 0 for Snow, 4 for Desert and 8 for City.
        // For level 2 from column 4 this gives 6, 5, 60, 350.
        const auto area = [&](std::ptrdiff_t first) { return Texts(all.begin() + first, all.begin() + first + 4); };
        EXPECT_EQ(GameConstantsLightBike::GetSnowLevelCollectables(level), area(0)) << level;
        EXPECT_EQ(GameConstantsLightBike::GetDesertLevelCollectables(level), area(4)) << level;
        EXPECT_EQ(GameConstantsLightBike::GetCityLevelCollectables(level), area(8)) << level;
    }
}

TEST(TablesTest, KnownRowsAndFieldsKeepTheirTextExactly) {
    // These values are spelled out, so they do not depend on the row parser or the index
    // arithmetic used above.
    EXPECT_EQ(GameConstantsLightBike::getUpdatesPistol(2, 3), (Texts{"70", "3.0", "32", "1.5", "1650", "Level 4", "Pistol 3"}));
    EXPECT_EQ(GameConstantsLightBike::getUpdatesAssault(4, 0), (Texts{"30", "2.5", "86", "1", "950", "Level 1", "Pistol 5"}));
    EXPECT_EQ(GameConstantsLightBike::GetDesertLevelCollectables(2), (Texts{"6", "5", "60", "350"}));

    EXPECT_EQ(GameConstantsLightBike::Pistol2Level2recoil, "4.30");
    EXPECT_EQ(GameConstantsLightBike::Pistol3Level4recoil, "3.0");
    EXPECT_EQ(GameConstantsLightBike::assault2Level4ReloadTime, "0.59");
    EXPECT_EQ(GameConstantsLightBike::Pistol2Level3Power, "50");
    EXPECT_EQ(GameConstantsLightBike::assault5Level4Cost, "1850");
    EXPECT_EQ(GameConstantsLightBike::Level6HeadShotDesert, "5");
    EXPECT_EQ(GameConstantsLightBike::Level7stabilityCity, "70");
}

TEST(TablesTest, ArgumentsOutOfRangeGiveAnEmptyList) {
    // The lambdas name their return type as a reference. Without it they would return a copy of
    // the list, not the shared list itself.
    const std::vector<std::pair<const char*, std::function<Texts&()>>> cases = {
        {"pistol 3", []() -> Texts& { return GameConstantsLightBike::getUpdatesPistol(3, 0); }},
        {"pistol stage 4", []() -> Texts& { return GameConstantsLightBike::getUpdatesPistol(0, 4); }},
        {"pistol -1", []() -> Texts& { return GameConstantsLightBike::getUpdatesPistol(-1, 0); }},
        {"pistol stage -1", []() -> Texts& { return GameConstantsLightBike::getUpdatesPistol(0, -1); }},
        {"assault 5", []() -> Texts& { return GameConstantsLightBike::getUpdatesAssault(5, 0); }},
        {"assault stage 4", []() -> Texts& { return GameConstantsLightBike::getUpdatesAssault(4, 4); }},
        {"assault -1", []() -> Texts& { return GameConstantsLightBike::getUpdatesAssault(-1, 2); }},
        {"snow 7", []() -> Texts& { return GameConstantsLightBike::GetSnowLevelCollectables(7); }},
        {"desert -1", []() -> Texts& { return GameConstantsLightBike::GetDesertLevelCollectables(-1); }},
        {"city 7", []() -> Texts& { return GameConstantsLightBike::GetCityLevelCollectables(7); }},
    };
    for (const auto& [name, lookup] : cases) {
        // Without this the list could already be empty from the previous case, and a lookup that
        // merely left it alone would pass.
        GameConstantsLightBike::getUpdatesPistol(0, 0); // leaves a row behind
        EXPECT_TRUE(lookup().empty()) << name;
    }
}

TEST(TablesTest, EveryLookupRefillsTheOneSharedList) {
    Texts& first = GameConstantsLightBike::getUpdatesPistol(2, 3);
    Texts& second = GameConstantsLightBike::GetDesertLevelCollectables(2);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&second, &GameConstantsLightBike::perks);
    // The pistol row seen through `first` is gone after the second call. A caller that needs a row
    // for longer must copy it before the next lookup.
    EXPECT_EQ(first, (Texts{"6", "5", "60", "350"}));
}

} // namespace
} // namespace steelwing
