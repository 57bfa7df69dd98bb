#pragma once
// Keeps a rig's parts in the shape of the robot the selection chose. The selection swaps the
// model of one renderer (`source`, the robot's body); each renderer of `parts` then draws the
// model named after it and its own object's name ("RobotHeavyModel" + "ArmL"), looked up again
// whenever the source's model changes; a part whose model does not exist keeps what it has.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace steelwing {

class ModelParts : public sw::Component {
public:
    sw::Handle<sw::Renderer> source;
    std::vector<sw::Handle<sw::Renderer>> parts;

    void onEnabled() override { follow(); }
    void onLateFrame() override { follow(); }

    SW_COMPONENT(ModelParts, SW_FIELD(source), SW_FIELD(parts))

private:
    void follow();
    std::shared_ptr<sw::Mesh> shown_;
};

} // namespace steelwing
