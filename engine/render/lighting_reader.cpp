/*
 * Fills a SceneLighting from the "lighting" section, handing the sun, sky and fog objects to a
 * reader each. The caller's values act as defaults: a key that is absent leaves its field alone.
 * Problems go to the ReadContext, and the readers open a PlaceScope before reporting so that an
 * error is tied to its key. An error in one part does not stop the parts after it from being read.
 */
#include "engine/render/lighting_reader.h"

#include "engine/value_reading.h"

namespace sw {

namespace {

void readSun(const SceneValue& sun, SceneLighting& lighting, ReadContext& ctx) {
    PlaceScope place(ctx, "sun");
    if (!sun.isObject()) return ctx.error("expected an object with 'direction', 'color' and 'intensity'");
    onlyMembers(sun, {"direction", "color", "intensity"}, "the sun", ctx);
    // Read into a copy so that a rejected direction leaves the one in `lighting` untouched.
    Vec3 direction = lighting.sunDirection;
    if (readMember(sun, "direction", direction, ctx)) {
        // The limit is on the squared length, so vectors no longer than 1e-6 are refused before
        // normalized() has to scale them to unit length.
        if (sqrMagnitude(direction) <= 1e-12f) {
            PlaceScope d(ctx, "direction");
            ctx.error("a sun's direction cannot be zero");
        } else {
            lighting.sunDirection = normalized(direction);
        }
    }
    readMember(sun, "color", lighting.sunColor, ctx);
    readMember(sun, "intensity", lighting.sunIntensity, ctx);
}

void readSky(const SceneValue& sky, SceneLighting& lighting, ReadContext& ctx) {
    PlaceScope place(ctx, "sky");
    if (!sky.isObject()) return ctx.error("expected an object with 'top' and 'horizon'");
    onlyMembers(sky, {"top", "horizon"}, "the sky", ctx);
    readMember(sky, "top", lighting.skyTop, ctx);
    readMember(sky, "horizon", lighting.skyHorizon, ctx);
}

void readFog(const SceneValue& fog, SceneLighting& lighting, ReadContext& ctx) {
    PlaceScope place(ctx, "fog");
    // Only false switches fog off; true falls through to the error below.
    if (fog.isBool() && !fog.asBool()) {
        lighting.fog = FogMode::none;
        return;
    }
    if (!fog.isObject()) return ctx.error("expected false or an object with 'color' and 'start'/'end' or 'density'");
    onlyMembers(fog, {"color", "start", "end", "density"}, "fog", ctx);
    readMember(fog, "color", lighting.fogColor, ctx);
    // The single | is deliberate: || would skip reading 'end' once 'start' had been read.
    const bool linear = readMember(fog, "start", lighting.fogStart, ctx) | readMember(fog, "end", lighting.fogEnd, ctx);
    const bool exponential = readMember(fog, "density", lighting.fogDensity, ctx);
    if (linear && exponential) return ctx.error("fog has either 'start'/'end' or 'density', not both");
    if (exponential) {
        lighting.fog = FogMode::exponential;
        if (lighting.fogDensity < 0.0f) ctx.error("fog's density cannot be negative");
        return;
    }
    // Fog with only a colour also ends up linear. The range is checked on the merged values: a
    // lone 'start' of 1000 against the default end of 900 is an error.
    lighting.fog = FogMode::linear;
    if (lighting.fogEnd <= lighting.fogStart) ctx.error("fog's 'end' must lie beyond its 'start'");
}

} // namespace

void readLighting(const SceneValue& section, SceneLighting& lighting, ReadContext& ctx) {
    PlaceScope place(ctx, "lighting");
    if (!section.isObject()) return ctx.error("must be an object");
    onlyMembers(section, {"sun", "ambient", "sky", "fog"}, "lighting", ctx);
    if (const SceneValue sun = section.member("sun"); sun.present()) readSun(sun, lighting, ctx);
    readMember(section, "ambient", lighting.ambient, ctx);
    if (const SceneValue sky = section.member("sky"); sky.present()) readSky(sky, lighting, ctx);
    if (const SceneValue fog = section.member("fog"); fog.present()) readFog(fog, lighting, ctx);
}

} // namespace sw
