#pragma once
// The names of the robot mode's saved keys; each constant holds its own name. The mode's other
// keys ("RateUs", "RateIt", "sysString", "differnce") are written where they are used.
#include <string_view>

namespace steelwing {

class MyPlayerPrefs {
public:
    MyPlayerPrefs() = delete;

    static constexpr std::string_view musicValue = "musicValue";           // float, default 0.6
    static constexpr std::string_view fxValue = "fxValue";                 // float, default 0.8
    static constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";   // int, never above 16
    static constexpr std::string_view coins = "coins";                     // int, the coin balance
    static constexpr std::string_view RobotSelectionFirstTime = "RobotSelectionFirstTime";
    static constexpr std::string_view robot1 = "robot1";                   // robot 1 is owned
    static constexpr std::string_view robot2 = "robot2";
};

} // namespace steelwing
