/*
 * Builds Mesh assets from the "meshes" and "models" lists and adds them to the library. Both kinds
 * end up as the same type: a mesh gets one part, while a model gets a flat list in which any mesh
 * or model it names has been expanded into copies of its parts. No link to the named asset
 * remains, so parts added to it later would not show up in the model.
 */
#include "engine/render/mesh_reader.h"

#include <string>

#include "engine/render/mesh.h"
#include "engine/value_reading.h"

namespace sw {

namespace {

// Leaves `size` at the part's default when the entry has none. On false the name was unknown and
// the caller must drop the part.
bool readPrimitive(const SceneValue& entry, MeshPart& part, ReadContext& ctx) {
    const std::string name = stringMember(entry, "primitive", ctx);
    if (!primitiveFromName(name, part.primitive)) {
        PlaceScope place(ctx, "primitive");
        ctx.error("'" + name + "' is no primitive (" + primitiveNames() + ")");
        return false;
    }
    readMember(entry, "size", part.size, ctx);
    return true;
}

std::string entryName(const SceneValue& entry, ReadContext& ctx) {
    // An entry that is not an object counts as nameless, so both cases give the same error and
    // forEachNamed moves on to the next entry.
    std::string name = entry.isObject() ? stringMember(entry, "name", ctx) : std::string();
    if (name.empty()) ctx.error("an asset needs a name");
    return name;
}

// Calls `read(entry, name)` for each entry of the list that has a name, with its place entered.
template <class Read>
void forEachNamed(const SceneValue& list, ReadContext& ctx, Read read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        PlaceScope place(ctx, "[" + std::to_string(i) + "]");
        const SceneValue entry = list.at(i);
        const std::string name = entryName(entry, ctx);
        if (!name.empty()) read(entry, name);
    }
}

void readMeshes(const SceneValue& list, AssetLibrary& library, ReadContext& ctx) {
    forEachNamed(list, ctx, [&](const SceneValue& entry, const std::string& name) {
        onlyMembers(entry, {"name", "primitive", "size"}, "a mesh", ctx);
        MeshPart part;
        if (!readPrimitive(entry, part, ctx)) return;
        auto mesh = std::make_shared<Mesh>(name);
        mesh->parts.push_back(part);
        library.add(Mesh::assetKind, mesh);
    });
}

// The parts of `inner` placed by `outer`'s position, rotation and scale.
void appendPlaced(const MeshPart& outer, const Mesh& inner, std::vector<MeshPart>& out) {
    // Each part is taken by value, because `inner` is a shared asset that must not change when it
    // is placed.
    for (MeshPart part : inner.parts) {
        const Vec3 scaled{part.position.x * outer.scale.x, part.position.y * outer.scale.y,
                          part.position.z * outer.scale.z};
        // Scale first, then rotate, then move. With outer position (5, 0, 0), scale (2, 2, 2) and
        // no rotation, an inner part at (1, 0, 0) lands at (7, 0, 0).
        part.position = outer.position + outer.rotation * scaled;
        part.rotation = outer.rotation * part.rotation;
        part.scale = {part.scale.x * outer.scale.x, part.scale.y * outer.scale.y, part.scale.z * outer.scale.z};
        // A material on the referring part replaces those of all the inner parts; without one they
        // keep their own.
        if (outer.material) part.material = outer.material;
        out.push_back(part);
    }
}

void readPart(const SceneValue& entry, const std::string& model, std::vector<MeshPart>& out, ReadContext& ctx) {
    if (!entry.isObject()) return ctx.error("a model part is an object");
    onlyMembers(entry, {"mesh", "primitive", "size", "position", "rotation", "scale", "material"}, "a model part", ctx);
    MeshPart part;
    readMember(entry, "position", part.position, ctx);
    readMember(entry, "rotation", part.rotation, ctx);
    readMember(entry, "scale", part.scale, ctx);
    readMember(entry, "material", part.material, ctx);
    const bool named = entry.member("mesh").present();
    // Equal flags mean both keys were given or neither was, and either is an error.
    if (named == entry.member("primitive").present())
        return ctx.error("a part of '" + model + "' needs either 'mesh' or 'primitive'");
    if (!named) {
        // The placement read above is already in `part`, so a plain primitive needs no further
        // composing.
        if (readPrimitive(entry, part, ctx)) out.push_back(part);
        return;
    }
    std::shared_ptr<Mesh> mesh;
    readMember(entry, "mesh", mesh, ctx);
    if (!mesh) return;
    const MeshPart outer = part;
    appendPlaced(outer, *mesh, out);
}

void readModels(const SceneValue& list, AssetLibrary& library, ReadContext& ctx) {
    forEachNamed(list, ctx, [&](const SceneValue& entry, const std::string& name) {
        onlyMembers(entry, {"name", "parts"}, "a model", ctx);
        const SceneValue parts = entry.member("parts");
        if (!parts.isArray() || parts.size() == 0) return ctx.error("model '" + name + "' needs a list of 'parts'");
        auto mesh = std::make_shared<Mesh>(name);
        PlaceScope partsPlace(ctx, "parts");
        for (std::size_t p = 0; p < parts.size(); ++p) {
            PlaceScope partPlace(ctx, "[" + std::to_string(p) + "]");
            readPart(parts.at(p), name, mesh->parts, ctx);
        }
        // Added only once its parts are read, so the library does not hold it half filled. A part
        // that could not be read is left out, and the model is still added with the rest.
        library.add(Mesh::assetKind, mesh);
    });
}

void readList(const SceneValue& assets, std::string_view key, AssetLibrary& library, ReadContext& ctx,
              void (*read)(const SceneValue&, AssetLibrary&, ReadContext&)) {
    const SceneValue list = assets.member(key);
    if (!list.present()) return;
    PlaceScope place(ctx, key);
    if (!list.isArray()) return ctx.error("must be a list");
    read(list, library, ctx);
}

} // namespace

void readShapeAssets(const SceneValue& assets, AssetLibrary& library, ReadContext& ctx) {
    // Meshes go first because model parts are expanded while being read, so the mesh they name
    // must already exist.
    readList(assets, "meshes", library, ctx, readMeshes);
    readList(assets, "models", library, ctx, readModels);
}

} // namespace sw
