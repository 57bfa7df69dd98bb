/*
 * Registers the component type; its behaviour is what it inherits from Renderer.
 */
#include "engine/render/skinned_mesh_renderer.h"

namespace sw {

SW_REGISTER_COMPONENT(SkinnedMeshRenderer)

} // namespace sw
