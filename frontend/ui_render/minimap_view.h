#pragma once
// What the HUD's minimap panel shows, seen from above round the minimap's target: the world's
// solid blocks (objects tagged "Envirenment" with a box collider at least 2.5 m tall: the city's
// buildings and walls) as grey footprints, the glowing markers the level has up (walk points, pick-ups,
// landing zones) as yellow dots and enemies as red ones. The panel spans twice the minimap's
// height in metres; it turns with the target's heading when the minimap does (the target's
// forward is up). Drawn over the panel's own image and under its children (the player's dot),
// clipped to the panel.
#include "engine/ui/ui_layout.h"
#include "frontend/ui_render/ui_batch.h"

#include <vector>

namespace kits {
class Minimap;
}
namespace sw {
class MeshRenderer;
}

namespace sw::frontend {

// Where a world point lands on the panel, in screen pixels.
class MinimapProjection {
public:
    MinimapProjection(const ScreenRect& panel, const kits::Minimap& minimap);
    bool valid() const { return valid_; }
    Vec2 toPanel(Vec3 world) const;

private:
    bool valid_ = false;
    Vec2 centre_{};
    Vec3 origin_{}, right_{1, 0, 0}, up_{0, 0, 1};
    float pixelsPerMetre_ = 1.0f;
};

// `renderers`: the scene's active mesh renderers, where the markers are found.
void addMinimapView(UiBatch& batch, const ScreenRect& panel, const kits::Minimap& minimap,
                    const std::vector<MeshRenderer*>& renderers);

} // namespace sw::frontend
