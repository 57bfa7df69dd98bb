/*
 * Turns world positions into flat shapes on the minimap panel and adds them to the UI batch. A
 * MinimapProjection is built afresh for each call from the panel and the target's position and
 * heading, and everything is placed through its toPanel(). Footprints are cut at the panel's
 * edges, while dots that cross an edge are dropped. The order of the calls is the drawing order:
 * blocks lowest, then markers, then enemies.
 */
#include "frontend/ui_render/minimap_view.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "kits/minimap/minimap.h"

namespace sw::frontend {

namespace {

constexpr Color blockColor{0.42f, 0.45f, 0.52f, 0.9f};
constexpr Color markerColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color enemyColor{1.0f, 0.25f, 0.2f, 1.0f};
constexpr float dotPixels = 9.0f;
constexpr float minimumBlockHeight = 2.5f; // metres

using Polygon = std::vector<Vec2>;

bool isMarkerMesh(std::string_view name) {
    constexpr std::string_view suffix = "Marker";
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

// The part of a convex polygon on the inner side of one edge of the panel.
Polygon clipAgainst(const Polygon& in, int axis, float limit, bool keepBelow) {
    // Walks the edges from a to b, keeping each inside corner and adding a point where an edge
    // crosses the limit. An empty polygon comes back empty.
    Polygon out;
    auto inside = [&](Vec2 p) { return keepBelow ? (axis == 0 ? p.x : p.y) <= limit : (axis == 0 ? p.x : p.y) >= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
            // The ends lie on different sides of the limit, so cb - ca is not zero. From 4 to 16
            // with the limit at 10, t is 6 / 12 = 0.5.
            const float t = (limit - ca) / (cb - ca);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

void fillClipped(UiBatch& batch, Polygon polygon, const ScreenRect& clip, Color color) {
    polygon = clipAgainst(polygon, 0, clip.x, false);
    polygon = clipAgainst(polygon, 0, clip.right(), true);
    polygon = clipAgainst(polygon, 1, clip.y, false);
    polygon = clipAgainst(polygon, 1, clip.bottom(), true);
    // Clipping leaves the polygon convex, so a fan from its first corner fills it. With fewer than
    // three corners left, nothing is drawn.
    for (std::size_t i = 2; i < polygon.size(); ++i) batch.triangle(polygon[0], polygon[i - 1], polygon[i], color);
}

void addBlocks(UiBatch& batch, const ScreenRect& panel, const MinimapProjection& map) {
    for (GameObject* block : GameObject::findAllWithTag("Envirenment")) {
        const BoxCollider* box = block->getComponent<BoxCollider>();
        if (!box || !box->enabled() || box->isTrigger) continue;
        const Transform& t = block->transform();
        // Centre and half size are in the object's own space. The middles of the top and bottom
        // faces are compared after the transform, so scale counts: a box 1 high on an object
        // scaled by 3 stands 3 m tall and is shown.
        const Vec3 c = box->center(), h = box->size() * 0.5f;
        // Streets and pavements are solid slabs too: only what stands up is a block on the map.
        if (t.transformPoint(c + Vec3{0, h.y, 0}).y - t.transformPoint(c - Vec3{0, h.y, 0}).y < minimumBlockHeight) continue;
        // The corners go round the box in order; crossing over would break the convex outline that
        // fillClipped needs.
        const std::array<Vec3, 4> corners{Vec3{c.x - h.x, c.y, c.z - h.z}, Vec3{c.x + h.x, c.y, c.z - h.z},
                                          Vec3{c.x + h.x, c.y, c.z + h.z}, Vec3{c.x - h.x, c.y, c.z + h.z}};
        Polygon footprint;
        for (const Vec3& corner : corners) footprint.push_back(map.toPanel(t.transformPoint(corner)));
        fillClipped(batch, std::move(footprint), panel, blockColor);
    }
}

void addDot(UiBatch& batch, const ScreenRect& panel, Vec2 at, Color color) {
    const ScreenRect dot{at.x - dotPixels * 0.5f, at.y - dotPixels * 0.5f, dotPixels, dotPixels};
    // A dot is shown whole or not at all: centred 4 pixels from the left edge it would start half
    // a pixel outside, and is left out.
    if (dot.x < panel.x || dot.y < panel.y || dot.right() > panel.right() || dot.bottom() > panel.bottom()) return;
    batch.quad(dot, color);
}

void addMarkers(UiBatch& batch, const ScreenRect& panel, const MinimapProjection& map,
                const std::vector<MeshRenderer*>& renderers) {
    for (const MeshRenderer* r : renderers)
        if (r->isVisible() && r->mesh && isMarkerMesh(r->mesh->name()))
            addDot(batch, panel, map.toPanel(r->transform().position()), markerColor);
}

void addEnemies(UiBatch& batch, const ScreenRect& panel, const MinimapProjection& map) {
    for (const GameObject* enemy : GameObject::findAllWithTag("Enemy"))
        addDot(batch, panel, map.toPanel(enemy->transform().position()), enemyColor);
}

Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    // A target looking straight up or down has no heading, so north (+z) stands in rather than a
    // division by almost zero.
    return length > 1e-4f ? v * (1.0f / length) : Vec3{0, 0, 1};
}

} // namespace

MinimapProjection::MinimapProjection(const ScreenRect& panel, const kits::Minimap& minimap) {
    const Transform* target = minimap.target.get();
    // Leaves valid_ false, and the caller then draws nothing. The height test also guards the
    // division below.
    if (!target || minimap.height <= 0.0f || panel.width <= 0.0f) return;
    valid_ = true;
    origin_ = target->position();
    centre_ = {panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f};
    // Half the panel's width covers `height` metres: 200 pixels at height 25 give 4 pixels a
    // metre. The same scale serves both directions.
    pixelsPerMetre_ = panel.width * 0.5f / minimap.height;
    if (minimap.rotateWithTarget) {
        up_ = flat(target->forward());
        // A quarter turn clockwise from up_ as seen from above: up (0, 0, 1) gives right (1, 0,
        // 0), the same pair as without rotation.
        right_ = {up_.z, 0.0f, -up_.x};
    }
}

Vec2 MinimapProjection::toPanel(Vec3 world) const {
    const Vec3 d = world - origin_;
    const float across = d.x * right_.x + d.z * right_.z, ahead = d.x * up_.x + d.z * up_.z;
    // Screen y grows downwards, so what lies ahead is subtracted: 10 m ahead at 4 pixels a metre
    // is 40 pixels above the centre. World height plays no part.
    return {centre_.x + across * pixelsPerMetre_, centre_.y - ahead * pixelsPerMetre_};
}

void addMinimapView(UiBatch& batch, const ScreenRect& panel, const kits::Minimap& minimap,
                    const std::vector<MeshRenderer*>& renderers) {
    const MinimapProjection map(panel, minimap);
    if (!map.valid()) return;
    addBlocks(batch, panel, map);
    addMarkers(batch, panel, map, renderers);
    addEnemies(batch, panel, map);
}

} // namespace sw::frontend
