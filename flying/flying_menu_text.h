#pragma once
// Number texts of the flying mode's menu screens.
#include <string>

namespace steelwing::flying_menu_text {

// Fixed point with two decimals: 12.5 gives "12.50".
std::string fixedTwo(float value);
// Whole number with its thousands grouped by commas: 12345 gives "12,345".
std::string grouped(int value);

} // namespace steelwing::flying_menu_text
