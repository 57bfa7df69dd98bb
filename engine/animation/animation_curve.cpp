/*
 * Samples a curve and writes the value to a transform, or for `active` to its object's on/off
 * state: apply() calls evaluate(), which turns to searchAfter() when the key it starts from does
 * not fit the time.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace sw {

Vec3 AnimationCurve::evaluate(float time) const {
    std::size_t next = 0;
    return evaluate(time, next);
}

std::size_t AnimationCurve::searchAfter(float time) const {
    // A key exactly at `time` counts as passed: with keys at 0, 1 and 2, time 1 gives index 2, so
    // evaluate() blends from the key at 1.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
    return static_cast<std::size_t>(after - keys.begin());
}

void AnimationCurve::apply(Transform& target, float time) const {
    // With no keys evaluate() gives zeros, which would be written to the target as a real value.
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
