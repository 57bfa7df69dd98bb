#include "engine/animation/animation_curve.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace sw {

namespace {

// True when `next` is the first key after `time` (what upper_bound finds in keys in time order).
bool firstAfter(const std::vector<CurveKey>& keys, std::size_t next, float time) {
    return next > 0 && next < keys.size() && !(time < keys[next - 1].time) && time < keys[next].time;
}

} // namespace

Vec3 AnimationCurve::evaluate(float time) const {
    std::size_t next = 0;
    return evaluate(time, next);
}

Vec3 AnimationCurve::evaluate(float time, std::size_t& next) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Playback moves forward a little each frame: the key found last time, or the one after it.
    if (!firstAfter(keys, next, time)) {
        if (firstAfter(keys, next + 1, time)) {
            ++next;
        } else {
            auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                          [](float t, const CurveKey& key) { return t < key.time; });
            next = static_cast<std::size_t>(after - keys.begin());
        }
    }
    const CurveKey& b = keys[next];
    const CurveKey& a = keys[next - 1];
    if (property == CurveProperty::active) return a.value;
    const float span = b.time - a.time;
    return span > 0.0f ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

void AnimationCurve::apply(Transform& target, float time) const {
    if (keys.empty()) return;
    const Vec3 value = evaluate(time);
    switch (property) {
    case CurveProperty::position: target.setLocalPosition(value); return;
    case CurveProperty::rotation: target.setLocalRotation(Quat::fromEuler(value)); return;
    case CurveProperty::scale: target.setLocalScale(value); return;
    case CurveProperty::active: {
        GameObject& object = target.gameObject();
        const bool on = value.x > 0.5f;
        if (object.activeSelf() != on) object.setActive(on);
        return;
    }
    }
}

bool curvePropertyFromName(std::string_view name, CurveProperty& out) {
    if (name == "position") out = CurveProperty::position;
    else if (name == "rotation") out = CurveProperty::rotation;
    else if (name == "scale") out = CurveProperty::scale;
    else if (name == "active") out = CurveProperty::active;
    else return false;
    return true;
}

} // namespace sw
