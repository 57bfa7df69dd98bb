#pragma once
// A way from one scene of the build to another that a scene wires up: a button binds load() to go
// to `sceneName` (the robot mode's menu to the flying mode's and back). The load takes effect at
// the end of the frame; a name the build does not know is logged and nothing changes.
#include <string>

#include "engine/component.h"

namespace sw {

class SceneSwitch final : public Component {
public:
    std::string sceneName;

    void load();

    SW_COMPONENT(SceneSwitch, SW_FIELD(sceneName), SW_OP(load))
};

} // namespace sw
