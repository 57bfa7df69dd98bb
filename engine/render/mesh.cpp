/*
 * Maps the primitive names used in scene data to Primitive values by searching a fixed table.
 */
#include "engine/render/mesh.h"

#include <array>
#include <utility>

#include "engine/name_table.h"

namespace sw {

namespace {

constexpr std::array<std::pair<std::string_view, Primitive>, 7> names{{
    {"box", Primitive::box},
    {"sphere", Primitive::sphere},
    {"cylinder", Primitive::cylinder},
    {"capsule", Primitive::capsule},
    {"cone", Primitive::cone},
    {"plane", Primitive::plane},
    {"wedge", Primitive::wedge},
}};

} // namespace

bool primitiveFromName(std::string_view name, Primitive& out) { return valueFromName(names, name, out); }

// Written out by hand, so a primitive added to the table has to be added here too.
const char* primitiveNames() { return "box, sphere, cylinder, capsule, cone, plane, wedge"; }

} // namespace sw
