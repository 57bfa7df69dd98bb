#pragma once
// Keyframed curves of an animation clip: they move, turn, scale or switch on and off an object
// below the animated one (its `path`, relative; empty or "." is the animated object itself).
// Values between keys are linear (rotations as Euler angles in degrees, so a key may turn more
// than half a turn); before the first key the first value holds, after the last the last.
// `active` keys are steps: the value of the last key at or before the time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace sw {

class Transform;

enum class CurveProperty { position, rotation, scale, active };

struct CurveKey {
    float time = 0.0f;
    Vec3 value{}; // active: x is 1 (on) or 0 (off)
};

struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::position;
    std::vector<CurveKey> keys; // in time order

    Vec3 evaluate(float time) const;
    // The same, starting the search for the key after `time` at `next` (the last call's), which
    // it leaves there: a curve played forward finds it at once.
    Vec3 evaluate(float time, std::size_t& next) const;
    // Sets the property of `target` to its value at `time`.
    void apply(Transform& target, float time) const;
};

bool curvePropertyFromName(std::string_view name, CurveProperty& out);

} // namespace sw
