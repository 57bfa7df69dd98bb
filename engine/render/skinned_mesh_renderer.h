#pragma once
// A renderer of a mesh deformed by bones. Headless: a Renderer like MeshRenderer (materials and
// the enabled flag); it keeps no bones.
#include "engine/render/mesh_renderer.h"

namespace sw {

class SkinnedMeshRenderer final : public Renderer {
public:
    SW_COMPONENT(SkinnedMeshRenderer, SW_BASE(Renderer))
};

} // namespace sw
