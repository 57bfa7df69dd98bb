#pragma once
// Renderers. Headless: they draw nothing; what they keep is their materials and their enabled
// flag, which is the component's own (Component::enabled / setEnabled).
//
// A renderer names its material in `material`, or several in `materials` (one per sub-mesh).
// The shared material is `material` when set, else the first of `materials`. Materials are
// shared assets: changing one changes it for every renderer that uses it.
#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/render/mesh.h"

namespace sw {

// The base of every renderer (getComponent<Renderer>() finds any of them). Not placeable itself.
class Renderer : public Component {
public:
    ~Renderer() override = 0;

    std::shared_ptr<Material> material;
    std::vector<std::shared_ptr<Material>> materials;
    // The mesh or model drawn; none draws a box the size of the object's BoxCollider (a unit box
    // without one).
    std::shared_ptr<Mesh> mesh;

    std::shared_ptr<Material> sharedMaterial() const;
    // Sets `material` (and the first of `materials`, when there are any).
    void setSharedMaterial(std::shared_ptr<Material> shared);
    // `materials` when there are any, else `material` alone (or none).
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    // Drawn (were there a window): enabled, and its object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }

    SW_COMPONENT(Renderer, SW_FIELD(material), SW_FIELD(materials), SW_FIELD(mesh))
};

class MeshRenderer final : public Renderer {
public:
    SW_COMPONENT(MeshRenderer, SW_BASE(Renderer))
};

} // namespace sw
