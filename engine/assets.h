#pragma once
// Shared assets named in scene files: audio clips, textures, materials and animation clips.
// Headless runs need only their names and timings.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/math.h"
#include "engine/render/texture_pattern.h"
#include "engine/value.h"

namespace sw {

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

struct SoundDescription;

class AudioClip final : public Asset {
public:
    static constexpr const char* assetKind = "audio clip";
    AudioClip(std::string name, float seconds) : Asset(std::move(name)), length(seconds) {}
    float length; // seconds
    // How it sounds (engine/audio/sound_description.h); none for a clip that only times.
    std::shared_ptr<const SoundDescription> sound;
};

class Texture final : public Asset {
public:
    static constexpr const char* assetKind = "texture";
    using Asset::Asset;
    TexturePattern pattern; // solid white unless the assets give a procedural pattern
};

// A number for each material in the order they were made, a copy counting as made when it is
// copied. What must come out the same on every run (the order surfaces draw in) sorts by it, never
// by where a material happens to sit in memory. Assigning one material to another keeps its number.
class MakingOrder {
public:
    MakingOrder() : value_(next()) {}
    MakingOrder(const MakingOrder&) : value_(next()) {}
    MakingOrder& operator=(const MakingOrder&) { return *this; }
    uint64_t value() const { return value_; }

private:
    static uint64_t next();
    uint64_t value_;
};

// Materials are shared: changing one changes it for every renderer that uses it.
class Material final : public Asset {
public:
    static constexpr const char* assetKind = "material";
    using Asset::Asset;
    uint64_t makingOrder() const { return order_.value(); }
    Color color{};
    std::shared_ptr<Texture> mainTexture;
    // Where the main texture starts on the surface, in texture widths (a scrolling surface moves it).
    Vec2 mainTextureOffset{};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f}; // light of its own, added to the lit colour

private:
    MakingOrder order_;
};

// A moment of an animation clip that calls a scene-bound operation on the animated object.
struct AnimationMoment {
    float time = 0.0f;
    std::string operation;
    Value argument;
};

class AnimationClip final : public Asset {
public:
    static constexpr const char* assetKind = "animation clip";
    AnimationClip(std::string name, float seconds, bool loops)
        : Asset(std::move(name)), length(seconds), loop(loops) {}
    float length;
    bool loop;
    std::vector<AnimationMoment> moments; // in time order
    std::vector<AnimationCurve> curves;   // keyframed motion of the object and its children
};

// Assets by kind and name. A scene's library falls back to the shared library of the build.
class AssetLibrary {
public:
    AssetLibrary() = default;
    // The look-up index points into the library's own keys: a move keeps them where they are, a
    // copy indexes its own.
    AssetLibrary(AssetLibrary&&) = default;
    AssetLibrary& operator=(AssetLibrary&&) = default;
    AssetLibrary(const AssetLibrary& other);
    AssetLibrary& operator=(const AssetLibrary& other);

    void add(std::string_view kind, std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> find(std::string_view kind, const std::string& name) const;
    // Every asset of `kind`, this library's first, then the fallback's it does not hide.
    void forEach(std::string_view kind, const std::function<void(const std::shared_ptr<Asset>&)>& visit) const;
    // Every asset of this library itself (not the fallback's), with its kind.
    void forEachOwn(const std::function<void(const std::string& kind, const std::shared_ptr<Asset>&)>& visit) const {
        for (const auto& [key, asset] : assets_) visit(key.first, asset);
    }
    void setFallback(const AssetLibrary* fallback) { fallback_ = fallback; }
    std::size_t size() const { return assets_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>> assets_;
    // The same assets by kind and name hashed, for find(): a scene's components name thousands.
    // The names are views of the keys of `assets_`, whose nodes stay put.
    struct Key {
        std::string_view kind, name;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string_view>{}(k.kind) * 31u ^ std::hash<std::string_view>{}(k.name);
        }
    };
    std::unordered_map<Key, const std::shared_ptr<Asset>*, KeyHash> index_;
    const AssetLibrary* fallback_ = nullptr;
};

} // namespace sw
