/*
 * Produces repeatable draws: the seed is expanded into four state words, next() advances them, and
 * both range overloads scale its output, the integer one drawing again when it rejects a value.
 * The scripted source replays two lists instead, each with its own cursor. The static facade
 * forwards to the current runtime's source.
 */
#include "engine/random.h"

#include <algorithm>

#include "engine/runtime.h"

namespace sw {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, as a shift by 32 is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    uint64_t x = seed;
    // Declarators run left to right, so the first output fills the first two words; swapping them
    // changes the whole sequence.
    uint64_t a = splitmix64(x), b = splitmix64(x);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t SeededRandom::next() {
    const uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int SeededRandom::range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-shift, with rejection so every value is equally likely.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t m = uint64_t{next()} * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so a low word under 4 is redrawn.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = uint64_t{next()} * span;
            low = static_cast<uint32_t>(m);
        }
    }
    // The high word lies in 0 to span - 1.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float SeededRandom::range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    const float unit = static_cast<float>(next() >> 8) / 16777215.0f;
    return min + (max - min) * unit;
}

ScriptedRandom::ScriptedRandom(std::vector<int> integers, std::vector<float> floats)
    : integers_(std::move(integers)), floats_(std::move(floats)) {}

int ScriptedRandom::range(int min, int max) {
    // An empty range returns without using up a script entry.
    if (max <= min || integers_.empty()) return min;
    int v = integers_[std::min(nextInteger_, integers_.size() - 1)];
    if (nextInteger_ < integers_.size()) ++nextInteger_;
    return std::clamp(v, min, max - 1);
}

float ScriptedRandom::range(float min, float max) {
    if (floats_.empty()) return min;
    float v = floats_[std::min(nextFloat_, floats_.size() - 1)];
    if (nextFloat_ < floats_.size()) ++nextFloat_;
    // std::clamp needs ordered bounds, so a reversed range is sorted first.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::range(int min, int max) { return Runtime::current().random().range(min, max); }
float Random::range(float min, float max) { return Runtime::current().random().range(min, max); }

} // namespace sw
