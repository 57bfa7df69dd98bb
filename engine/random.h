#pragma once
// The run's random numbers: one seeded generator, so a run repeats exactly. An integer range
// excludes its maximum; a float range includes both ends.
#include <cstdint>
#include <vector>

namespace sw {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [min, max); returns min when max <= min.
    virtual int range(int min, int max) = 0;
    // Uniform in [min, max].
    virtual float range(float min, float max) = 0;
};

// xoshiro128** seeded through splitmix64: the same numbers on every platform and compiler.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed);
    int range(int min, int max) override;
    float range(float min, float max) override;
    uint32_t next();

private:
    uint32_t state_[4];
};

// Hands out numbers from a script, for tests that need exact draws. Integer draws take the next
// integer (clamped into range); float draws the next float. An exhausted script repeats its last
// value, or gives the minimum when it was empty.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::vector<int> integers, std::vector<float> floats = {});
    int range(int min, int max) override;
    float range(float min, float max) override;

private:
    std::vector<int> integers_;
    std::vector<float> floats_;
    std::size_t nextInteger_ = 0;
    std::size_t nextFloat_ = 0;
};

// The facade components use.
class Random {
public:
    static int range(int min, int max);
    static float range(float min, float max);
};

} // namespace sw
