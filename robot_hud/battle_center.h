#pragma once
// Marks the middle of a battle area, for the scene and the tools that lay the area out.
// `FixedFloor` says that the area's floor is fixed ground.
#include "engine/component.h"

namespace steelwing {

class BattleCenter : public sw::Component {
public:
    bool FixedFloor = true;

    SW_COMPONENT(BattleCenter, SW_FIELD(FixedFloor))
};

} // namespace steelwing
