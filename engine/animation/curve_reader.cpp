/*
 * Turns the scene data of a clip's curves into AnimationCurve values, reporting mistakes through
 * the read context. readCurves() walks the list, readCurve() builds one curve and appends it to
 * `out` once its property and key list are accepted, and readKey() checks a single key. The
 * property is read before the keys because it decides how their values are read. A refused curve
 * or key is left out while its neighbours are still read.
 */
#include "engine/animation/curve_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/value_reading.h"

namespace sw {

namespace {

bool readKey(const SceneValue& entry, CurveProperty property, float clipLength, CurveKey& key, ReadContext& ctx) {
    if (!entry.isObject()) {
        ctx.error("a key is an object with 'time' and 'value'");
        return false;
    }
    onlyMembers(entry, {"time", "value"}, "a key", ctx);
    if (!readMember(entry, "time", key.time, ctx) || !entry.member("value").present()) {
        ctx.error("a key needs 'time' and 'value'");
        return false;
    }
    // A key may pass the clip's end by a millionth of a second, so a tiny rounding error there is
    // not refused; the start has no such margin.
    if (key.time < 0.0f || key.time > clipLength + 1e-6f) {
        char text[96];
        std::snprintf(text, sizeof text, "a key at %g s lies outside the clip (0 to %g s)",
                      static_cast<double>(key.time), static_cast<double>(clipLength));
        ctx.error(text);
        return false;
    }
    if (property != CurveProperty::active) {
        readMember(entry, "value", key.value, ctx);
        return true;
    }
    bool on = false;
    readMember(entry, "value", on, ctx);
    // Kept in x so that `active` curves can share CurveKey; apply() takes x above 0.5 as on.
    key.value = {on ? 1.0f : 0.0f, 0.0f, 0.0f};
    return true;
}

void readCurve(const SceneValue& entry, float clipLength, std::vector<AnimationCurve>& out, ReadContext& ctx) {
    if (!entry.isObject()) return ctx.error("a curve is an object with 'path', 'property' and 'keys'");
    onlyMembers(entry, {"path", "property", "keys"}, "a curve", ctx);
    AnimationCurve curve;
    curve.path = stringMember(entry, "path", ctx);
    const std::string property = stringMember(entry, "property", ctx);
    if (!curvePropertyFromName(property, curve.property)) {
        PlaceScope place(ctx, "property");
        return ctx.error("'" + property + "' is no curve property (position, rotation, scale, active)");
    }
    const SceneValue keys = entry.member("keys");
    PlaceScope place(ctx, "keys");
    if (!keys.isArray() || keys.size() == 0) return ctx.error("a curve needs a list of keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PlaceScope at(ctx, "[" + std::to_string(i) + "]");
        CurveKey key;
        if (readKey(keys.at(i), curve.property, clipLength, key, ctx)) curve.keys.push_back(key);
    }
    // Stable, so keys with equal times keep the list's order. With keys at 0, 1 (A), 1 (B) and 2,
    // the curve runs towards A and jumps to B at time 1.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    out.push_back(std::move(curve));
}

} // namespace

void readCurves(const SceneValue& list, float clipLength, std::vector<AnimationCurve>& out, ReadContext& ctx) {
    PlaceScope place(ctx, "curves");
    if (!list.isArray()) return ctx.error("must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        PlaceScope at(ctx, "[" + std::to_string(i) + "]");
        readCurve(list.at(i), clipLength, out, ctx);
    }
}

} // namespace sw
