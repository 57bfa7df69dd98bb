/*
 * Reads the look of texture and material entries into assets the caller has already made. Fields
 * are written in place, so whatever an entry omits keeps its current value. An entry that is not
 * an object is passed over without an error here.
 */
#include "engine/render/material_look_reader.h"

#include "engine/value_reading.h"

namespace sw {

namespace {

void readColours(const SceneValue& entry, TexturePattern& pattern, ReadContext& ctx) {
    const SceneValue colours = entry.member("colors");
    if (!colours.present()) return;
    PlaceScope place(ctx, "colors");
    if (!colours.isArray() || colours.size() < 1 || colours.size() > 2)
        return ctx.error("expected a list of one or two colours");
    {
        // The braces end the "[0]" place before "[1]" is opened, so the two do not nest.
        PlaceScope first(ctx, "[0]");
        FieldCodec<Color>::read(colours.at(0), pattern.first, ctx);
    }
    // With a single colour, the pattern's second one stays as it was.
    if (colours.size() == 2) {
        PlaceScope second(ctx, "[1]");
        FieldCodec<Color>::read(colours.at(1), pattern.second, ctx);
    }
}

} // namespace

void readTextureLook(const SceneValue& entry, Texture& texture, ReadContext& ctx) {
    if (!entry.isObject()) return;
    onlyMembers(entry, {"name", "pattern", "colors", "tiles", "seed"}, "a texture", ctx);
    TexturePattern& pattern = texture.pattern;
    if (entry.member("pattern").present()) {
        const std::string name = stringMember(entry, "pattern", ctx);
        if (!patternFromName(name, pattern.kind)) {
            PlaceScope place(ctx, "pattern");
            ctx.error("'" + name + "' is no pattern (" + patternNames() + ")");
        }
    }
    readColours(entry, pattern, ctx);
    readMember(entry, "tiles", pattern.tiles, ctx);
    int seed = 1;
    // The cast wraps a negative seed modulo 2^32: -1 becomes 4294967295.
    if (readMember(entry, "seed", seed, ctx)) pattern.seed = static_cast<std::uint32_t>(seed);
}

void readMaterialLook(const SceneValue& entry, Material& material, ReadContext& ctx) {
    if (!entry.isObject()) return;
    onlyMembers(entry, {"name", "color", "texture", "emission"}, "a material", ctx);
    readMember(entry, "emission", material.emission, ctx);
}

} // namespace sw
