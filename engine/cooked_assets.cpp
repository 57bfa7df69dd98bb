/*
 * Turns a library's assets into bytes and back through paired write and read overloads.
 * writeCookedAssets sorts the library's own assets into the lists of ByKind and sends each list
 * through writeKind; readCookedAssets runs readKind in the same order of kinds, which makes a
 * blank asset, fills it and adds it to the library. The two sides agree by position alone: the
 * bytes carry no field names or kind tags, so a change to one side of a pair needs the same change
 * in the other. Faults are left in the stream, by refuse() when writing and fail() when reading.
 */
#include "engine/cooked_assets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/audio/sound_description.h"
#include "engine/render/mesh.h"

namespace sw {

// The layout: for each kind in `kinds` order, a count, then each asset: its name and its content
// as the kind's codec below writes it. A reference to another asset is a flag and its name; an
// enumerator is one byte, checked against its enumeration when read.
namespace {

// The enumerator is narrowed to one byte, so its value has to lie between 0 and 255; 256 would be
// stored as 0.
template <class E>
void writeEnum(CookedWriter& out, E value) {
    out.bytesOf(static_cast<uint8_t>(value));
}
// `last` is the enumeration's highest enumerator.
template <class E>
E readEnum(CookedReader& in, E last, const char* what) {
    const uint8_t value = in.bytesOf<uint8_t>();
    // Only the upper end is checked, so an enumerator added after `last` needs the callers'
    // argument moved on, or assets that use it are written but fail to read. The zero value
    // returned on a fault merely fills the slot: readKind does not add an asset whose reading
    // failed.
    if (value > static_cast<uint8_t>(last)) {
        in.fail(std::string(what) + " " + std::to_string(value) + " is out of range");
        return E{};
    }
    return static_cast<E>(value);
}

void writeReference(CookedWriter& out, const AssetLibrary& library, const char* kind, const Asset* asset) {
    out.bytesOf(static_cast<uint8_t>(asset != nullptr));
    if (!asset) return;
    // The reader will have nothing but the name to go by, so the name must lead to this very
    // object. A texture that is not in the library, or whose name finds another texture first, is
    // refused here instead of coming back as a missing or different one.
    if (library.find(kind, asset->name()).get() != asset)
        out.refuse("the " + std::string(kind) + " '" + asset->name() + "' an asset names is not found by its name");
    out.text(asset->name());
}
template <class T>
std::shared_ptr<T> readReference(CookedReader& in, const AssetLibrary& library) {
    // A null reference is the single byte 0 with no name after it, so no text may be read in that
    // case.
    if (!in.flag()) return nullptr;
    const std::string name = in.text();
    std::shared_ptr<Asset> found = library.find(T::assetKind, name);
    // After an earlier fault the name itself cannot be relied on, so a miss is reported only when
    // it is the first thing to go wrong.
    if (!found && !in.failed()) in.fail(std::string("an asset names the ") + T::assetKind + " '" + name + "', which is not there");
    // The cast does no check at run time. It relies on the library holding T objects under
    // T::assetKind, which readKind keeps to for the assets it adds.
    return std::static_pointer_cast<T>(found);
}

// --- Textures and controllers ------------------------------------------------------------------

void write(CookedWriter& out, const AssetLibrary&, const Texture& texture) {
    const TexturePattern& p = texture.pattern;
    writeEnum(out, p.kind);
    out.bytesOf(p.first);
    out.bytesOf(p.second);
    out.bytesOf(p.tiles);
    out.bytesOf(p.seed);
}
// The fields come off in the order write() put them on. Only the kind has a range to check; the
// others are taken as the raw bytes of their types.
void read(CookedReader& in, const AssetLibrary&, Texture& texture) {
    TexturePattern& p = texture.pattern;
    p.kind = readEnum(in, PatternKind::windows, "a texture pattern");
    p.first = in.bytesOf<Color>();
    p.second = in.bytesOf<Color>();
    p.tiles = in.bytesOf<Vec2>();
    p.seed = in.bytesOf<uint32_t>();
}

// A controller has no content here beyond the name writeKind writes, so reading one gives what
// blank() makes from that name. The empty pair is still needed, since writeKind and readKind call
// write and read for whichever type they are given.
void write(CookedWriter&, const AssetLibrary&, const AnimatorController&) {}
void read(CookedReader&, const AssetLibrary&, AnimatorController&) {}

// --- Materials and meshes ----------------------------------------------------------------------

void write(CookedWriter& out, const AssetLibrary& library, const Material& material) {
    out.bytesOf(material.color);
    writeReference(out, library, Texture::assetKind, material.mainTexture.get());
    out.bytesOf(material.mainTextureOffset);
    out.bytesOf(material.emission);
}
void read(CookedReader& in, const AssetLibrary& library, Material& material) {
    material.color = in.bytesOf<Color>();
    material.mainTexture = readReference<Texture>(in, library);
    material.mainTextureOffset = in.bytesOf<Vec2>();
    material.emission = in.bytesOf<Color>();
}

void write(CookedWriter& out, const AssetLibrary& library, const Mesh& mesh) {
    out.count(mesh.parts.size());
    for (const MeshPart& part : mesh.parts) {
        writeEnum(out, part.primitive);
        out.bytesOf(part.size);
        out.bytesOf(part.position);
        out.bytesOf(part.rotation);
        out.bytesOf(part.scale);
        writeReference(out, library, Material::assetKind, part.material.get());
    }
}
void read(CookedReader& in, const AssetLibrary& library, Mesh& mesh) {
    // 54 bytes is the least a part takes: 1 for the primitive, 52 for the thirteen floats (3 size,
    // 3 position, 4 rotation, 3 scale) and 1 for the flag of a part without a material. A field
    // added to the part changes this sum.
    mesh.parts.resize(in.count(1 + 4 * 13 + 1));
    for (MeshPart& part : mesh.parts) {
        part.primitive = readEnum(in, Primitive::wedge, "a primitive");
        part.size = in.bytesOf<Vec3>();
        part.position = in.bytesOf<Vec3>();
        part.rotation = in.bytesOf<Quat>();
        part.scale = in.bytesOf<Vec3>();
        part.material = readReference<Material>(in, library);
    }
}

// --- Audio clips -------------------------------------------------------------------------------

void write(CookedWriter& out, const Filter& filter) {
    writeEnum(out, filter.kind);
    out.bytesOf(filter.cutoff);
    out.bytesOf(filter.cutoffTo);
}
Filter readFilter(CookedReader& in) {
    Filter filter;
    filter.kind = readEnum(in, FilterKind::highPass, "a filter");
    filter.cutoff = in.bytesOf<float>();
    filter.cutoffTo = in.bytesOf<float>();
    return filter;
}

void write(CookedWriter& out, const SoundLayer& layer) {
    writeEnum(out, layer.wave);
    out.bytesOf(layer.frequency);
    out.bytesOf(layer.frequencyTo);
    out.bytesOf(layer.gain);
    out.bytesOf(layer.start);
    // The duration is written even when there is none, with 0 as filler, so the fields after it
    // sit at the same distance either way. The flag is what separates "no duration" (0, then 0.0)
    // from a duration of zero (1, then 0.0).
    out.bytesOf(static_cast<uint8_t>(layer.duration.has_value()));
    out.bytesOf(layer.duration.value_or(0.0f));
    out.bytesOf(layer.repeatEvery);
    out.bytesOf(static_cast<int32_t>(layer.repeatCount));
    out.bytesOf(layer.envelope);
    write(out, layer.filter);
}
SoundLayer readLayer(CookedReader& in) {
    SoundLayer layer;
    layer.wave = readEnum(in, Wave::brown, "a wave");
    layer.frequency = in.bytesOf<float>();
    layer.frequencyTo = in.bytesOf<float>();
    layer.gain = in.bytesOf<float>();
    layer.start = in.bytesOf<float>();
    const bool timed = in.flag();
    // Read whether or not the layer is timed: skipping the filler would make repeatEvery and all
    // that follows start four bytes too early.
    const float duration = in.bytesOf<float>();
    if (timed) layer.duration = duration;
    layer.repeatEvery = in.bytesOf<float>();
    layer.repeatCount = in.bytesOf<int32_t>();
    // The envelope is copied whole, as it lies in memory. That holds because bodyOf() accepts only
    // bytes written by an executable with the same build-id, and so the same layout.
    layer.envelope = in.bytesOf<Envelope>();
    layer.filter = readFilter(in);
    return layer;
}

void write(CookedWriter& out, const MusicVoice& voice) {
    writeEnum(out, voice.wave);
    out.bytesOf(voice.gain);
    out.bytesOf(voice.envelope);
    write(out, voice.filter);
    out.count(voice.notes.size());
    for (const Note& note : voice.notes) {
        out.bytesOf(static_cast<int32_t>(note.midi));
        out.bytesOf(static_cast<int32_t>(note.steps));
    }
}
MusicVoice readVoice(CookedReader& in) {
    MusicVoice voice;
    voice.wave = readEnum(in, Wave::brown, "a wave");
    voice.gain = in.bytesOf<float>();
    voice.envelope = in.bytesOf<Envelope>();
    voice.filter = readFilter(in);
    // Each note is two 32-bit integers, 8 bytes, which is why the writer casts both fields to
    // int32_t.
    voice.notes.resize(in.count(8));
    for (Note& note : voice.notes) {
        note.midi = in.bytesOf<int32_t>();
        note.steps = in.bytesOf<int32_t>();
    }
    return voice;
}

void write(CookedWriter& out, const SoundDescription& sound) {
    out.bytesOf(sound.gain);
    out.bytesOf(sound.seed);
    out.count(sound.layers.size());
    for (const SoundLayer& layer : sound.layers) write(out, layer);
    // The flag tells the reader whether a tempo, a step and voices follow; a sound without music
    // ends right here.
    out.bytesOf(static_cast<uint8_t>(sound.music.has_value()));
    if (!sound.music) return;
    out.bytesOf(sound.music->tempo);
    out.bytesOf(sound.music->stepBeats);
    out.count(sound.music->voices.size());
    for (const MusicVoice& voice : sound.music->voices) write(out, voice);
}
std::shared_ptr<const SoundDescription> readSound(CookedReader& in) {
    auto sound = std::make_shared<SoundDescription>();
    sound->gain = in.bytesOf<float>();
    sound->seed = in.bytesOf<uint32_t>();
    // 40 is a floor and not the exact size of a layer. The fields beside the envelope come to 39:
    // 1 for the wave, 16 for four floats, 5 for the duration and its flag, 8 for the repeats and 9
    // for the filter.
    const std::size_t layers = in.count(40);
    // Layers are made one at a time, so after a fault the loop ends instead of building as many as
    // the count promised.
    for (std::size_t i = 0; i < layers && !in.failed(); ++i) sound->layers.push_back(readLayer(in));
    if (!in.flag()) return sound;
    Music& music = sound->music.emplace();
    music.tempo = in.bytesOf<float>();
    music.stepBeats = in.bytesOf<float>();
    const std::size_t voices = in.count(32);
    for (std::size_t i = 0; i < voices && !in.failed(); ++i) music.voices.push_back(readVoice(in));
    return sound;
}

void write(CookedWriter& out, const AssetLibrary&, const AudioClip& clip) {
    out.bytesOf(clip.length);
    out.bytesOf(static_cast<uint8_t>(clip.sound != nullptr));
    if (clip.sound) write(out, *clip.sound);
}
void read(CookedReader& in, const AssetLibrary&, AudioClip& clip) {
    clip.length = in.bytesOf<float>();
    if (in.flag()) clip.sound = readSound(in);
}

// --- Animation clips ---------------------------------------------------------------------------

void write(CookedWriter& out, const Value& value) {
    // The variant's index is what readValue takes for a ValueKind, so the alternatives of Value
    // and the enumerators of ValueKind must stay in the same order. A value that none of the
    // branches below matches is its index alone.
    out.bytesOf(static_cast<uint8_t>(value.index()));
    if (const bool* b = std::get_if<bool>(&value)) out.bytesOf(static_cast<uint8_t>(*b));
    else if (const int* i = std::get_if<int>(&value)) out.bytesOf(static_cast<int32_t>(*i));
    else if (const float* f = std::get_if<float>(&value)) out.bytesOf(*f);
    else if (const std::string* s = std::get_if<std::string>(&value)) out.text(*s);
}
Value readValue(CookedReader& in) {
    switch (readEnum(in, ValueKind::text, "a value's kind")) {
    case ValueKind::none: return {};
    case ValueKind::boolean: return in.flag();
    case ValueKind::integer: return static_cast<int>(in.bytesOf<int32_t>());
    case ValueKind::number: return in.bytesOf<float>();
    case ValueKind::text: return in.text();
    }
    return {};
}

void write(CookedWriter& out, const AssetLibrary&, const AnimationClip& clip) {
    out.bytesOf(clip.length);
    out.bytesOf(static_cast<uint8_t>(clip.loop));
    out.count(clip.moments.size());
    for (const AnimationMoment& moment : clip.moments) {
        out.bytesOf(moment.time);
        out.text(moment.operation);
        write(out, moment.argument);
    }
    out.count(clip.curves.size());
    for (const AnimationCurve& curve : clip.curves) {
        out.text(curve.path);
        writeEnum(out, curve.property);
        out.count(curve.keys.size());
        for (const CurveKey& key : curve.keys) {
            out.bytesOf(key.time);
            out.bytesOf(key.value);
        }
    }
}
void read(CookedReader& in, const AssetLibrary&, AnimationClip& clip) {
    clip.length = in.bytesOf<float>();
    clip.loop = in.flag();
    // Nine bytes for the shortest moment: the time takes 4 and the argument's kind 1, which leaves
    // 4 for an empty operation text.
    clip.moments.resize(in.count(9));
    for (AnimationMoment& moment : clip.moments) {
        moment.time = in.bytesOf<float>();
        moment.operation = in.text();
        moment.argument = readValue(in);
    }
    clip.curves.resize(in.count(9));
    for (AnimationCurve& curve : clip.curves) {
        curve.path = in.text();
        curve.property = readEnum(in, CurveProperty::active, "a curve's property");
        // Exactly 16 bytes a key: 4 for the time and 12 for the three floats of the value.
        curve.keys.resize(in.count(16));
        for (CurveKey& key : curve.keys) {
            key.time = in.bytesOf<float>();
            key.value = in.bytesOf<Vec3>();
        }
    }
}

// --- Every kind ----------------------------------------------------------------------------------

// An asset made before its content is read: the constructors that take more than a name get
// placeholders the read overwrites.
template <class T>
std::shared_ptr<T> blank(std::string name) {
    if constexpr (std::is_same_v<T, AudioClip>) return std::make_shared<AudioClip>(std::move(name), 0.0f);
    else if constexpr (std::is_same_v<T, AnimationClip>) return std::make_shared<AnimationClip>(std::move(name), 0.0f, false);
    else return std::make_shared<T>(std::move(name));
}

// An empty list still writes its count of 0. readKind expects a count for each kind, and without
// it would take the next kind's count for its own.
template <class T>
void writeKind(CookedWriter& out, const AssetLibrary& library, std::vector<const T*>& of) {
    out.count(of.size());
    for (const T* asset : of) {
        out.text(asset->name());
        write(out, library, *asset);
    }
}
template <class T>
void readKind(CookedReader& in, AssetLibrary& library) {
    // The least size has to suit the shortest asset, a controller, which is nothing but its name.
    const std::size_t assets = in.count(4);
    for (std::size_t i = 0; i < assets && !in.failed(); ++i) {
        std::shared_ptr<T> asset = blank<T>(in.text());
        read(in, library, *asset);
        // The asset joins the library only once it is complete, so a half-read one is never found
        // by name. Those added before the fault stay.
        if (in.failed()) return;
        library.add(T::assetKind, std::move(asset));
    }
}

// The assets of one library sorted by kind, in the order they are written.
struct ByKind {
    std::vector<const Texture*> textures;
    std::vector<const AnimatorController*> controllers;
    std::vector<const Material*> materials;
    std::vector<const Mesh*> meshes;
    std::vector<const AudioClip*> audio;
    std::vector<const AnimationClip*> animations;

    template <class T>
    bool take(const std::string& kind, const Asset& asset, std::vector<const T*>& into) {
        // The kind string picks the list and the cast then confirms the type. An asset filed under
        // a known kind but of another type is taken by no list, so add() returns false and the
        // asset is refused.
        if (kind != T::assetKind) return false;
        const T* typed = dynamic_cast<const T*>(&asset);
        if (typed) into.push_back(typed);
        return typed != nullptr;
    }
    bool add(const std::string& kind, const Asset& asset) {
        return take(kind, asset, textures) || take(kind, asset, controllers) || take(kind, asset, materials) ||
               take(kind, asset, meshes) || take(kind, asset, audio) || take(kind, asset, animations);
    }
};

} // namespace

void writeCookedAssets(const AssetLibrary& library, CookedWriter& out) {
    ByKind kinds;
    // A refusal does not end the walk, so the remaining assets are still sorted and written; the
    // caller has to look at the writer to learn that the result is no good.
    library.forEachOwn([&](const std::string& kind, const std::shared_ptr<Asset>& asset) {
        if (!kinds.add(kind, *asset)) out.refuse("the asset '" + asset->name() + "' of kind '" + kind + "' cannot be cooked");
    });
    // This order must be the one in readCookedAssets, and referenced kinds must come before those
    // that name them: a mesh part finds its material only if the materials have already been read.
    writeKind(out, library, kinds.textures);
    writeKind(out, library, kinds.controllers);
    // Read back, the materials are made in the order they were made here, which is the order the
    // draw list draws them in.
    std::stable_sort(kinds.materials.begin(), kinds.materials.end(),
                     [](const Material* a, const Material* b) { return a->makingOrder() < b->makingOrder(); });
    writeKind(out, library, kinds.materials);
    writeKind(out, library, kinds.meshes);
    writeKind(out, library, kinds.audio);
    writeKind(out, library, kinds.animations);
}

void readCookedAssets(CookedReader& in, AssetLibrary& library) {
    // No check is needed between the kinds: once the reader has failed, readKind does not enter
    // its loop, so the later calls add nothing.
    readKind<Texture>(in, library);
    readKind<AnimatorController>(in, library);
    readKind<Material>(in, library);
    readKind<Mesh>(in, library);
    readKind<AudioClip>(in, library);
    readKind<AnimationClip>(in, library);
}

} // namespace sw
