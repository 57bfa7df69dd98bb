/*
 * Computes a surface colour from a small description, with no image and no stored state, so equal
 * inputs give equal colours. samplePattern wraps u and v into one repeat, then picks or blends the
 * two colours by kind. Noise hashes lattice corners and interpolates between them, while a name
 * table turns text into a kind.
 */
#include "engine/render/texture_pattern.h"

#include <array>
#include <cmath>

#include "engine/name_table.h"

namespace sw {

namespace {

constexpr int noiseCells = 8;

float wrap01(float x) { return x - std::floor(x); }

// A value in [0, 1) for a lattice cell; cells wrap so the pattern tiles.
float cellValue(int x, int y, std::uint32_t seed) {
    // The remainder of a negative int is negative in C++, hence the second one: -1 gives -1 + 8 =
    // 7. Cell 8 gives 0, so the last column blends into the first.
    std::uint32_t h = static_cast<std::uint32_t>((x % noiseCells + noiseCells) % noiseCells) * 374761393u +
                      static_cast<std::uint32_t>((y % noiseCells + noiseCells) % noiseCells) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

float smoothNoise(float u, float v, std::uint32_t seed) {
    const float x = u * noiseCells, y = v * noiseCells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the fractions so the slope is zero at lattice lines and cells join without creases:
    // 0.25 becomes 0.0625 * 2.5 = 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = cellValue(x0, y0, seed) + (cellValue(x0 + 1, y0, seed) - cellValue(x0, y0, seed)) * sx;
    const float bottom =
        cellValue(x0, y0 + 1, seed) + (cellValue(x0 + 1, y0 + 1, seed) - cellValue(x0, y0 + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

// A facade's pane: a storey's window set in the wall with a lintel above and a sill below, so a
// wall tiled with it reads as rows of windows rather than a board.
bool insidePane(float u, float v) { return u >= 0.2f && u < 0.8f && v >= 0.25f && v < 0.75f; }

// A new kind needs a row and a larger size here, a case in samplePattern and a word in
// patternNames.
constexpr std::array<std::pair<std::string_view, PatternKind>, 6> names{{
    {"solid", PatternKind::solid},
    {"checker", PatternKind::checker},
    {"stripes", PatternKind::stripes},
    {"gradient", PatternKind::gradient},
    {"noise", PatternKind::noise},
    {"windows", PatternKind::windows},
}};

} // namespace

Color samplePattern(const TexturePattern& pattern, float u, float v) {
    u = wrap01(u);
    v = wrap01(v);
    switch (pattern.kind) {
    case PatternKind::solid: return pattern.first;
    // (0.2, 0.2) and (0.7, 0.7) give `first`; (0.7, 0.2) gives `second`.
    case PatternKind::checker: return ((u < 0.5f) == (v < 0.5f)) ? pattern.first : pattern.second;
    case PatternKind::stripes: return u < 0.5f ? pattern.first : pattern.second;
    case PatternKind::gradient: return lerp(pattern.first, pattern.second, v);
    case PatternKind::noise: return lerp(pattern.first, pattern.second, smoothNoise(u, v, pattern.seed));
    case PatternKind::windows: return insidePane(u, v) ? pattern.second : pattern.first;
    }
    return pattern.first;
}

bool patternFromName(std::string_view name, PatternKind& out) { return valueFromName(names, name, out); }

const char* patternNames() { return "solid, checker, stripes, gradient, noise, windows"; }

} // namespace sw
