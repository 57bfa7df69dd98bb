/*
 * Turns numbers into display text, keeping no state between calls.
 */
#include "flying/flying_menu_text.h"

#include <cstdint>
#include <cstdio>

namespace steelwing::flying_menu_text {

std::string fixedTwo(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string grouped(int value) {
    // Widened first, so the lowest int has a magnitude too.
    const int64_t wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 12345 has three left at i = 2. The test i > 0 keeps 123456 from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return wide < 0 ? "-" + text : text;
}

} // namespace steelwing::flying_menu_text
