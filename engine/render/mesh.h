#pragma once
// Shapes as assets. A mesh is one primitive of a given size; a model is several parts, each a
// primitive placed, turned and scaled within the model, with its own material or the renderer's.
// Meshes and models share one name space: a renderer's `mesh` names either.
//
// Sizes are full extents in the object's local axes: a box of size (2, 1, 1) spans -1..1 in x.
// A sphere, cylinder, capsule or cone of size (x, y, z) is stretched to that box; cylinders,
// capsules and cones stand along +Y, the cone's tip up; a plane lies in XZ facing +Y (y is
// ignored); a wedge is a box whose top slopes from full height at -Z down to nothing at +Z (a ramp).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/math.h"

namespace sw {

enum class Primitive { box, sphere, cylinder, capsule, cone, plane, wedge };

bool primitiveFromName(std::string_view name, Primitive& out);
const char* primitiveNames(); // for messages

struct MeshPart {
    Primitive primitive = Primitive::box;
    Vec3 size{1.0f, 1.0f, 1.0f};
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<Material> material; // none: the renderer's material
};

class Mesh final : public Asset {
public:
    static constexpr const char* assetKind = "mesh";
    using Asset::Asset;
    std::vector<MeshPart> parts; // a primitive mesh has one part at the origin
};

} // namespace sw
