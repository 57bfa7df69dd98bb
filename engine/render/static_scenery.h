#pragma once
// Scenery that stands still and is only drawn: many pieces (a mesh or model, or a box) listed in
// one component instead of an object each, so a scene of thousands of street marks, roof slabs
// and pavements builds, loads and unloads as one object. Headless it keeps the pieces only; the
// front end draws them instanced, each as a MeshRenderer on an object of the piece's placement
// would be drawn (a piece with no mesh is a unit box scaled by its placement).
//
// A piece has no collider: whatever bodies must stand on or bump into stays an object with its
// BoxCollider. Placements are in the component's object's space.
//
// In a scene file each group lists its placements, a piece a list of numbers: the position x y z,
// then optionally the rotation (pitch yaw roll in degrees), then optionally the scale x y z:
//   {"type": "StaticScenery", "groups": [{"mesh": "Tree", "placements": [[1, 0, 2], [9, 0, 2, 0, 90, 0]]},
//                                        {"material": "Asphalt", "placements": [[0, -1, 0, 0, 0, 0, 12, 0.04, 880]]}]}
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/render/mesh.h"

namespace sw {

struct SceneryPlacement {
    Vec3 position{};
    Quat rotation = Quat::identity();
    Vec3 scale{1.0f, 1.0f, 1.0f};
};
static_assert(std::is_trivially_copyable_v<SceneryPlacement>, "placements are cooked as their bytes");

// Read without a place pushed for every number, so a group of thousands of pieces reads at the
// speed of its numbers; a bad piece is named by its place in the list.
template <>
struct FieldCodec<std::vector<SceneryPlacement>> {
    static constexpr const char* kind = "placements";
    static void read(const SceneValue& v, std::vector<SceneryPlacement>& out, ReadContext& ctx);
    static void copy(const std::vector<SceneryPlacement>& src, std::vector<SceneryPlacement>& dst, const CloneMap&) {
        dst = src;
    }
    static std::string text(const std::vector<SceneryPlacement>& list) {
        return std::to_string(list.size()) + " placements";
    }
    // Cooked as the placements' bytes, one block.
    static void write(const std::vector<SceneryPlacement>& list, CookedWriter& out) {
        out.count(list.size());
        out.bytes(list.data(), list.size() * sizeof(SceneryPlacement));
    }
    static void readCooked(CookedReader& in, std::vector<SceneryPlacement>& out) {
        out.resize(in.count(sizeof(SceneryPlacement)));
        in.bytes(out.data(), out.size() * sizeof(SceneryPlacement));
    }
};

// Pieces of one look: each placement draws `mesh` (none: a unit box) in `material` (a mesh's parts
// with a material of their own keep it, as on a renderer).
struct SceneryGroup {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::vector<SceneryPlacement> placements;

    SW_STRUCT(SceneryGroup, SW_FIELD(mesh), SW_FIELD(material), SW_FIELD(placements))
};

class StaticScenery final : public Component {
public:
    std::vector<SceneryGroup> groups;

    std::size_t pieceCount() const;
    // Drawn (were there a window): enabled, and its object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }

    SW_COMPONENT(StaticScenery, SW_FIELD(groups))
};

} // namespace sw
