/*
 * Collects one frame's triangles in drawing order and groups them into draw ranges. Each shape
 * first calls useSprite() to settle its range, and vertex() then counts into the last one, so that
 * order must hold.
 */
#include "frontend/ui_render/ui_batch.h"

#include <algorithm>

namespace sw::frontend {

void UiBatch::clear() {
    vertices_.clear();
    draws_.clear();
}

void UiBatch::useSprite(unsigned sprite) {
    // Only a second, different sprite forces a new range; solid and glyph quads join whichever is
    // open, and a range without a sprite takes the first that comes. Solid, sprite 5, glyph,
    // sprite 7 make two ranges, split before 7.
    if (draws_.empty() || (sprite != 0 && draws_.back().sprite != 0 && draws_.back().sprite != sprite))
        draws_.push_back({sprite, static_cast<int>(vertices_.size()), 0});
    else if (sprite != 0)
        draws_.back().sprite = sprite;
}

void UiBatch::vertex(float x, float y, float u, float v, Color c, QuadKind kind) {
    vertices_.push_back({x, y, u, v, c.r, c.g, c.b, c.a, static_cast<float>(kind)});
    ++draws_.back().count;
}

void UiBatch::quad(const ScreenRect& rect, Color color, QuadKind kind, Uv uv, unsigned sprite) {
    // Tested before useSprite(), so an invisible quad cannot open a range.
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
    useSprite(kind == QuadKind::sprite ? sprite : 0);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.right(), y1 = rect.bottom();
    vertex(x0, y0, uv.u0, uv.v0, color, kind);
    vertex(x1, y0, uv.u1, uv.v0, color, kind);
    vertex(x1, y1, uv.u1, uv.v1, color, kind);
    vertex(x0, y0, uv.u0, uv.v0, color, kind);
    vertex(x1, y1, uv.u1, uv.v1, color, kind);
    vertex(x0, y1, uv.u0, uv.v1, color, kind);
}

void UiBatch::clippedQuad(const ScreenRect& rect, const ScreenRect& clip, Color color, QuadKind kind, Uv uv) {
    const float x0 = std::max(rect.x, clip.x), x1 = std::min(rect.right(), clip.right());
    const float y0 = std::max(rect.y, clip.y), y1 = std::min(rect.bottom(), clip.bottom());
    // Also catches an empty rect, which would divide by zero below.
    if (x0 >= x1 || y0 >= y1) return;
    // Linear between the edges: a quad from 0 to 10 cut at 4 starts at u = 0.4 when u runs from 0
    // to 1.
    auto at = [](float from, float to, float t0, float t1, float p) { return t0 + (t1 - t0) * (p - from) / (to - from); };
    const Uv cut{at(rect.x, rect.right(), uv.u0, uv.u1, x0), at(rect.y, rect.bottom(), uv.v0, uv.v1, y0),
                 at(rect.x, rect.right(), uv.u0, uv.u1, x1), at(rect.y, rect.bottom(), uv.v0, uv.v1, y1)};
    quad({x0, y0, x1 - x0, y1 - y0}, color, kind, cut);
}

void UiBatch::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    if (color.a <= 0.0f) return;
    useSprite(0);
    for (Vec2 p : {a, b, c}) vertex(p.x, p.y, 0.0f, 0.0f, color, QuadKind::solid);
}

} // namespace sw::frontend
