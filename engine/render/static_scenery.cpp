#include "engine/render/static_scenery.h"

#include <cmath>
#include <limits>

namespace sw {

SW_REGISTER_COMPONENT(StaticScenery)

namespace {

// Pieces come in runs of the same turn (none, or a quarter turn): the last one is worked out once.
struct TurnMemo {
    Vec3 degrees{std::numeric_limits<float>::quiet_NaN(), 0, 0}; // matches no angles: the first is worked out
    Quat rotation = Quat::identity();
    Quat of(Vec3 angles) {
        if (!(angles == degrees)) {
            degrees = angles;
            rotation = Quat::fromEuler(angles);
        }
        return rotation;
    }
};

// One piece: 3, 6 or 9 numbers (position, rotation, scale).
bool readPlacement(const SceneValue& v, SceneryPlacement& out, TurnMemo& turns) {
    const std::size_t count = v.isArray() ? v.size() : 0;
    if (count != 3 && count != 6 && count != 9) return false;
    float n[9] = {0, 0, 0, 0, 0, 0, 1, 1, 1};
    for (std::size_t i = 0; i < count; ++i) {
        const SceneValue number = v.at(i);
        if (!number.isNumber()) return false;
        const double value = number.asNumber();
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
        n[i] = static_cast<float>(value);
    }
    out.position = {n[0], n[1], n[2]};
    out.rotation = count > 3 ? turns.of({n[3], n[4], n[5]}) : Quat::identity();
    out.scale = {n[6], n[7], n[8]};
    return true;
}

} // namespace

void FieldCodec<std::vector<SceneryPlacement>>::read(const SceneValue& v, std::vector<SceneryPlacement>& out,
                                                     ReadContext& ctx) {
    if (!v.isArray()) return ctx.error("expected a list of placements, found " + v.typeName());
    out.assign(v.size(), SceneryPlacement{});
    // The first bad piece is named; a list gone wrong as a whole says so once.
    std::size_t bad = 0, first = 0;
    TurnMemo turns;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!readPlacement(v.at(i), out[i], turns) && bad++ == 0) first = i;
    if (bad == 0) return;
    PlaceScope place(ctx, "[" + std::to_string(first) + "]");
    ctx.error("expected [x, y, z], then optionally [pitch, yaw, roll] in degrees, then optionally [x, y, z] of "
              "scale, found " + v.at(first).text() +
              (bad > 1 ? " (and " + std::to_string(bad - 1) + " more pieces like it)" : ""));
}

std::size_t StaticScenery::pieceCount() const {
    std::size_t count = 0;
    for (const SceneryGroup& group : groups) count += group.placements.size();
    return count;
}

} // namespace sw
