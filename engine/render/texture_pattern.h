#pragma once
// Procedural textures: surfaces read as roads, water or glass without image files. A pattern is
// one repeat over texture coordinates [0, 1); `tiles` repeats it across a surface.
#include <cstdint>
#include <string_view>

#include "engine/math.h"

namespace sw {

enum class PatternKind {
    solid,    // `first` everywhere
    checker,  // 2x2 squares of `first` and `second`
    stripes,  // a band of `first` then one of `second` across u
    gradient, // `first` at v = 0 to `second` at v = 1
    noise,    // smooth value noise between the two colours, 8x8 cells a repeat, from `seed`
    windows,  // a wall of `first` with one pane of `second` in the middle of each repeat
};

struct TexturePattern {
    PatternKind kind = PatternKind::solid;
    Color first{1.0f, 1.0f, 1.0f, 1.0f};
    Color second{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 tiles{1.0f, 1.0f};
    std::uint32_t seed = 1;
};

// The colour at (u, v) of one repeat; u and v wrap into [0, 1).
Color samplePattern(const TexturePattern& pattern, float u, float v);

// "checker" -> PatternKind::checker; false for a name that is no pattern.
bool patternFromName(std::string_view name, PatternKind& out);
const char* patternNames(); // "solid, checker, stripes, gradient, noise, windows" for messages

} // namespace sw
