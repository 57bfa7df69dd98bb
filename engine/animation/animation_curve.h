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
    // it leaves there: a curve played forward finds it at once. In line: a clip playing reads
    // every curve every frame.
    Vec3 evaluate(float time, std::size_t& next) const {
        if (keys.empty()) return {};
        // A time that compares with no key (NaN, from a clip played at an endless speed) is taken
        // as before the first key; any other lies between the first and the last key's times, so
        // the search finds a key with one before it even where code has put keys out of order.
        if (!(time > keys.front().time)) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        // Playback moves forward a little each frame: the key found last time, or the one after it.
        if (!firstAfter(next, time)) {
            if (firstAfter(next + 1, time)) ++next;
            else next = searchAfter(time);
        }
        const CurveKey& b = keys[next];
        const CurveKey& a = keys[next - 1];
        if (property == CurveProperty::active) return a.value;
        const float span = b.time - a.time;
        return span > 0.0f ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    // Sets the property of `target` to its value at `time`.
    void apply(Transform& target, float time) const;

private:
    // True when `next` is the first key after `time` (what upper_bound finds in keys in time order).
    bool firstAfter(std::size_t next, float time) const {
        return next > 0 && next < keys.size() && !(time < keys[next - 1].time) && time < keys[next].time;
    }
    // The first key after `time`, searched for.
    std::size_t searchAfter(float time) const;
};

bool curvePropertyFromName(std::string_view name, CurveProperty& out);

} // namespace sw
