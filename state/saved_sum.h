#pragma once
// Saved balances and counters are 32-bit integers; a sum past either end of that range stops
// there instead of wrapping round to the other sign.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/save_store.h"

namespace steelwing {

inline int32_t clampedSum(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Adds `amount` to the integer saved under `key` (0 when never written) and returns the new value.
inline int32_t addToSavedInt(sw::SaveStore& saves, std::string_view key, int64_t amount) {
    const int32_t sum = clampedSum(int64_t{saves.getInt(key, 0)} + amount);
    saves.setInt(key, sum);
    return sum;
}

} // namespace steelwing
