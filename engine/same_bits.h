#pragma once
// The same bits: what is worked out again from the same bits gives the same bits, so a component
// may keep a result with what it came from and skip the work while that stands. -0 and 0 differ
// here, as they may for what is worked out from them.
#include <cstring>

namespace sw {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace sw
