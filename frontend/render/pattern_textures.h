#pragma once
// GL textures made from the procedural patterns of texture assets, made once per asset and kept
// while the asset lives; a plain white one stands for "no texture".
#include <map>
#include <memory>

#include "engine/assets.h"

namespace sw::frontend {

class PatternTextures {
public:
    PatternTextures();
    ~PatternTextures();
    PatternTextures(const PatternTextures&) = delete;
    PatternTextures& operator=(const PatternTextures&) = delete;

    // The GL texture for `texture` (white for none).
    unsigned textureFor(const std::shared_ptr<Texture>& texture);
    // Frees the textures of assets nobody else holds any more (a scene that went away).
    void releaseUnused();
    std::size_t size() const { return textures_.size(); }
    // The plain white texture (what "no texture" draws with).
    unsigned white() const { return white_; }

    static constexpr int pixels = 64; // a repeat's width and height

private:
    unsigned white_ = 0;
    std::map<const Texture*, std::pair<std::shared_ptr<Texture>, unsigned>> textures_;
};

} // namespace sw::frontend
