#pragma once
// Shared by the cooked-file tests: whole files read and written, and an asset's content written
// out with every number's bits, so that assets read from a cooked file and from text compare by
// what they hold.
#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/assets.h"
#include "engine/audio/sound_description.h"
#include "engine/render/mesh.h"

namespace sw {

inline std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Everything an asset holds, written out with every number's bits, so two assets compare by
// their content (and a difference shows where it is). An asset it names shows as its name and
// whether that name finds it.
class AssetContent {
public:
    explicit AssetContent(const AssetLibrary& own) : own_(own) {}

    std::string of(const std::string& kind, const Asset& asset) {
        out_.str({});
        out_ << kind << " '" << asset.name() << "':";
        if (const auto* texture = dynamic_cast<const Texture*>(&asset)) pattern(texture->pattern);
        else if (const auto* m = dynamic_cast<const Material*>(&asset)) material(*m);
        else if (const auto* shape = dynamic_cast<const Mesh*>(&asset)) mesh(*shape);
        else if (const auto* sound = dynamic_cast<const AudioClip*>(&asset)) audio(*sound);
        else if (const auto* clip = dynamic_cast<const AnimationClip*>(&asset)) animation(*clip);
        else if (!dynamic_cast<const AnimatorController*>(&asset)) out_ << " of no known type";
        return out_.str();
    }

private:
    template <class... T>
    void put(const T&... values) {
        ((out_ << ' ' << bits(values)), ...);
    }
    template <class T>
    static std::string bits(const T& value) {
        if constexpr (std::is_same_v<T, float>) return std::to_string(std::bit_cast<uint32_t>(value));
        else if constexpr (std::is_same_v<T, Vec2>) return bits(value.x) + "," + bits(value.y);
        else if constexpr (std::is_same_v<T, Vec3>) return bits(value.x) + "," + bits(value.y) + "," + bits(value.z);
        else if constexpr (std::is_same_v<T, Quat> || std::is_same_v<T, Color>) {
            const auto [a, b, c, d] = value;
            return bits(a) + "," + bits(b) + "," + bits(c) + "," + bits(d);
        } else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<int>(value));
        else if constexpr (std::is_same_v<T, std::string>) return "'" + value + "'";
        else return std::to_string(value);
    }
    // Both libraries fall back to the same assets, so one found by its name is the same one.
    void reference(const char* kind, const Asset* asset) {
        if (!asset) return put(std::string("none"));
        put(asset->name(), std::string(own_.find(kind, asset->name()).get() == asset ? "found by its name" : "not found by its name"));
    }
    void pattern(const TexturePattern& p) { put(p.kind, p.first, p.second, p.tiles, p.seed); }
    void material(const Material& m) {
        put(m.color, m.mainTextureOffset, m.emission);
        reference(Texture::assetKind, m.mainTexture.get());
    }
    void mesh(const Mesh& m) {
        for (const MeshPart& part : m.parts) {
            put(part.primitive, part.size, part.position, part.rotation, part.scale);
            reference(Material::assetKind, part.material.get());
        }
    }
    void envelopeAndFilter(const Envelope& e, const Filter& f) { put(e.attack, e.decay, e.sustain, e.release, f.kind, f.cutoff, f.cutoffTo); }
    void audio(const AudioClip& clip) {
        put(clip.length, clip.sound != nullptr);
        if (!clip.sound) return;
        const SoundDescription& s = *clip.sound;
        put(s.gain, s.seed, s.layers.size(), s.music.has_value());
        for (const SoundLayer& l : s.layers) {
            put(l.wave, l.frequency, l.frequencyTo, l.gain, l.start, l.duration.has_value(), l.duration.value_or(-1.0f),
                l.repeatEvery, l.repeatCount);
            envelopeAndFilter(l.envelope, l.filter);
        }
        if (!s.music) return;
        put(s.music->tempo, s.music->stepBeats, s.music->voices.size());
        for (const MusicVoice& v : s.music->voices) {
            put(v.wave, v.gain, v.notes.size());
            envelopeAndFilter(v.envelope, v.filter);
            for (const Note& n : v.notes) put(n.midi, n.steps);
        }
    }
    void animation(const AnimationClip& clip) {
        put(clip.length, clip.loop, clip.moments.size(), clip.curves.size());
        for (const AnimationMoment& m : clip.moments) put(m.time, m.operation, describeValue(m.argument), m.argument.index());
        for (const AnimationCurve& c : clip.curves) {
            put(c.path, c.property, c.keys.size());
            for (const CurveKey& k : c.keys) put(k.time, k.value);
        }
    }

    const AssetLibrary& own_;
    std::ostringstream out_;
};

// Every asset of `library` itself, in its order.
inline std::vector<std::string> contentOf(const AssetLibrary& library) {
    std::vector<std::string> assets;
    AssetContent content(library);
    library.forEachOwn([&](const std::string& kind, const auto& asset) { assets.push_back(content.of(kind, *asset)); });
    return assets;
}

} // namespace sw
