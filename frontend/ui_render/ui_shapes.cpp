/*
 * Turns each widget shape into solid quads and triangles appended to the caller's batch; nothing
 * is kept between calls. Pieces are added back to front, and the shapes rely on later ones
 * covering earlier ones, so the order of calls inside a function matters. Curves go through
 * onEllipse, either as a fan from the centre or as a band from arcBand, and straight strokes
 * become thin rectangles. Coordinates grow rightwards and downwards.
 */
#include "frontend/ui_render/ui_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sw::frontend {

namespace {

// Segments in a full turn. arcBand takes its share of them, so a quarter turn gets about 12, and
// never fewer than 4.
constexpr int roundSteps = 48;

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color lighter(Color c, float k) { return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a}; }

// The size stops at zero instead of turning negative: a 3 wide rect inset by 2 has width 0.
ScreenRect inset(const ScreenRect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.width - 2.0f * by), std::max(0.0f, r.height - 2.0f * by)};
}

// Angle 0 is the top because the cosine is subtracted from a y that grows downwards; a quarter
// turn, pi/2, lands on the right-hand side.
Vec2 onEllipse(Vec2 centre, Vec2 radius, float angle) {
    return {centre.x + std::sin(angle) * radius.x, centre.y - std::cos(angle) * radius.y};
}

// A band between two ellipses from angle `from` to `to` (radians from the top, clockwise).
void arcBand(UiBatch& batch, Vec2 centre, Vec2 outer, Vec2 inner, float from, float to, Color color) {
    const int steps = std::max(4, static_cast<int>(std::ceil(roundSteps * std::abs(to - from) / (2.0f * std::numbers::pi_v<float>))));
    for (int i = 0; i < steps; ++i) {
        // Both angles come from the step index rather than a running sum, so one segment's end is
        // exactly the next one's start and no crack opens between them.
        const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Vec2 o0 = onEllipse(centre, outer, a0), o1 = onEllipse(centre, outer, a1);
        const Vec2 i0 = onEllipse(centre, inner, a0), i1 = onEllipse(centre, inner, a1);
        batch.triangle(o0, o1, i1, color);
        // With an inner radius of zero i0 and i1 coincide, so this triangle has no area and the
        // band becomes a filled sector.
        batch.triangle(o0, i1, i0, color);
    }
}

// A straight stroke of `width` from `a` to `b`.
void stroke(UiBatch& batch, Vec2 a, Vec2 b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The floor avoids dividing by zero when both ends coincide; the stroke then has no area.
    const float length = std::max(1e-4f, std::hypot(dx, dy));
    const Vec2 n{-dy / length * width * 0.5f, dx / length * width * 0.5f};
    const Vec2 a0{a.x + n.x, a.y + n.y}, a1{a.x - n.x, a.y - n.y}, b0{b.x + n.x, b.y + n.y}, b1{b.x - n.x, b.y - n.y};
    batch.triangle(a0, b0, b1, color);
    batch.triangle(a0, b1, a1, color);
}

} // namespace

void drawPanel(UiBatch& batch, const ScreenRect& rect, Color face, float scale, bool sunk) {
    // Whole pixels keep edges crisp, and at least one keeps the border visible: scale 1 gives 2,
    // scale 0.2 rounds to 0 and is raised to 1.
    const float border = std::max(1.0f, std::round(2.0f * scale));
    const float drop = std::max(1.0f, std::round(4.0f * scale));
    // The shadow goes in first so the panel hides all but its right and lower edges. Its alpha
    // follows the face's, so a fading panel takes its shadow along.
    if (!sunk) batch.quad({rect.x + drop * 0.5f, rect.y + drop, rect.width, rect.height}, {0.0f, 0.0f, 0.0f, 0.35f * face.a});
    batch.quad(rect, scaled(face, 0.35f));
    const ScreenRect inner = inset(rect, border);
    batch.quad(inner, face);
    // Light from above: a lit top and a shaded foot; a pressed panel has them the other way round.
    // Bands of a button's proportions, kept narrow on a tall card.
    const float top = std::round(std::min(inner.height * 0.4f, 18.0f * scale));
    // At scale 1 an inner height of 40 gives a top of 16 and a foot of 7; a height of 200 stops at
    // 18 and 8.
    const float foot = std::round(std::min(inner.height * 0.18f, 8.0f * scale));
    const Color lit = lighter(face, 0.22f), shade = scaled(face, 0.72f);
    // Sinking swaps the band heights along with the colours: the narrow shaded band moves to the
    // top and the wide lit one to the foot.
    batch.quad({inner.x, inner.y, inner.width, sunk ? foot : top}, sunk ? shade : lit);
    batch.quad({inner.x, inner.bottom() - (sunk ? top : foot), inner.width, sunk ? top : foot}, sunk ? lit : shade);
}

void drawDisc(UiBatch& batch, const ScreenRect& rect, Color color) {
    const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const Vec2 radius{rect.width * 0.5f, rect.height * 0.5f};
    for (int i = 0; i < roundSteps; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / roundSteps;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / roundSteps;
        batch.triangle(centre, onEllipse(centre, radius, a0), onEllipse(centre, radius, a1), color);
    }
}

void drawRing(UiBatch& batch, const ScreenRect& rect, Color color, float thickness) {
    const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const Vec2 outer{rect.width * 0.5f, rect.height * 0.5f};
    // A thickness beyond the radius fills the ring: 10 wide with thickness 8 leaves an inner
    // radius of 0.
    const Vec2 inner{std::max(0.0f, outer.x - thickness), std::max(0.0f, outer.y - thickness)};
    arcBand(batch, centre, outer, inner, 0.0f, 2.0f * std::numbers::pi_v<float>, color);
}

void drawPadlock(UiBatch& batch, const ScreenRect& rect, Color color) {
    // Kept square and centred, whatever the rect's shape.
    const float side = std::min(rect.width, rect.height);
    const ScreenRect box{rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
    const ScreenRect body{box.x + side * 0.12f, box.y + side * 0.45f, side * 0.76f, side * 0.55f};
    // The shackle's centre lies on the body's top edge, so its half turn, from left over the top
    // to right, ends exactly where the body begins.
    const Vec2 centre{box.x + side * 0.5f, body.y};
    const Vec2 outer{side * 0.29f, side * 0.36f}, inner{side * 0.17f, side * 0.24f};
    const float half = std::numbers::pi_v<float> * 0.5f;
    arcBand(batch, centre, outer, inner, -half, half, color);
    batch.quad(body, color);
    // The keyhole is painted over the body in a darker shade, not cut out of it. Its slot starts
    // inside the disc, so the two join.
    const Color hole = scaled(color, 0.2f);
    drawDisc(batch, {box.x + side * 0.43f, body.y + body.height * 0.22f, side * 0.14f, side * 0.14f}, hole);
    batch.quad({box.x + side * 0.475f, body.y + body.height * 0.4f, side * 0.05f, body.height * 0.38f}, hole);
}

void drawTick(UiBatch& batch, const ScreenRect& rect, Color color) {
    const float side = std::min(rect.width, rect.height);
    const float x = rect.x + (rect.width - side) * 0.5f, y = rect.y + (rect.height - side) * 0.5f;
    const float width = side * 0.16f;
    stroke(batch, {x + side * 0.12f, y + side * 0.52f}, {x + side * 0.4f, y + side * 0.8f}, width, color);
    // Starts a little left of the short stroke's end, 0.36 against 0.4 of the side, so the two
    // overlap at the corner.
    stroke(batch, {x + side * 0.36f, y + side * 0.8f}, {x + side * 0.9f, y + side * 0.2f}, width, color);
}

} // namespace sw::frontend
