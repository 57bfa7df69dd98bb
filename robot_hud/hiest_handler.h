#pragma once
// The heist of a dual level: when the component is enabled the objective is asked for at once and
// the robbers come up. ShowPickingPosition (called by the scene) brings up the hostage's pick-up
// point.
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class HiestHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    sw::Handle<sw::GameObject> realCriminals;
    sw::Handle<sw::GameObject> pickingPosition;

    void onEnabled() override;

    void ShowPickingPosition();

    SW_COMPONENT(HiestHandler, SW_FIELD(realCriminals), SW_FIELD(pickingPosition), SW_OP(ShowPickingPosition))
};

} // namespace steelwing
