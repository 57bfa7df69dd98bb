#pragma once
// The UI's vertices for one frame: coloured quads, glyph quads from the atlas and sprite quads,
// in drawing order, cut into as few draw calls as the sprite changes allow. Every quad can be
// clipped to a rect on the CPU (text kept inside its box) without breaking the batch.
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_layout.h"

namespace sw::frontend {

enum class QuadKind { solid = 0, glyph = 1, sprite = 2 };

struct UiVertex {
    float x, y, u, v, r, g, b, a, kind;
};

struct UiDraw {
    unsigned sprite = 0; // texture of sprite quads in this range (0: none)
    int first = 0, count = 0;
};

struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiBatch {
public:
    void clear();
    void quad(const ScreenRect& rect, Color color, QuadKind kind = QuadKind::solid, Uv uv = {}, unsigned sprite = 0);
    // The part of the quad inside `clip`, its texture coordinates cut to match.
    void clippedQuad(const ScreenRect& rect, const ScreenRect& clip, Color color, QuadKind kind, Uv uv);
    // A triangle of solid colour (radial fills).
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    void vertex(float x, float y, float u, float v, Color c, QuadKind kind);
    void useSprite(unsigned sprite);

    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
};

} // namespace sw::frontend
