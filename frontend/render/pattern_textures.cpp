/*
 * Turns texture patterns into GL textures and caches them by asset. textureFor() draws and uploads
 * a pattern the first time its asset is asked for and afterwards returns the same id. Each cache
 * entry shares ownership of its asset, and releaseUnused() drops the entries whose asset has no
 * other owner.
 */
#include "frontend/render/pattern_textures.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace sw::frontend {

namespace {

// Adding a half rounds to the nearest step instead of down: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t byte(float channel) { return static_cast<std::uint8_t>(mathf::clamp01(channel) * 255.0f + 0.5f); }

unsigned makeTexture(const TexturePattern& pattern) {
    constexpr int n = PatternTextures::pixels;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples are taken at texel centres, from 0.5 / 64 to 63.5 / 64, so no sample falls
            // on the repeat's edge.
            const Color c = samplePattern(pattern, (static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // One mip level per sample: software GL pays for every texel it reads.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Hard-edged patterns stay crisp close up.
    const bool hard = pattern.kind == PatternKind::checker || pattern.kind == PatternKind::stripes ||
                      pattern.kind == PatternKind::windows;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, hard ? GL_NEAREST : GL_LINEAR);
    return id;
}

} // namespace

PatternTextures::PatternTextures() { white_ = makeTexture(TexturePattern{}); }

PatternTextures::~PatternTextures() {
    glDeleteTextures(1, &white_);
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.second);
}

unsigned PatternTextures::textureFor(const std::shared_ptr<Texture>& texture) {
    // Solid white shares the plain texture, so a caller can compare the id with white() and skip
    // texturing.
    if (!texture || (texture->pattern.kind == PatternKind::solid && texture->pattern.first == Color::white())) return white_;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) return it->second.second;
    const unsigned id = makeTexture(texture->pattern);
    // Holding the asset keeps its address from being reused by another one, which would otherwise
    // find this texture under the same key.
    textures_.emplace(texture.get(), std::make_pair(texture, id));
    return id;
}

void PatternTextures::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the cache's own pointer is the last. The GL texture is deleted
        // first, since erasing the entry loses its id.
        if (it->second.first.use_count() == 1) {
            glDeleteTextures(1, &it->second.second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sw::frontend
