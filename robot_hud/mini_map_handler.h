#pragma once
// Hides the flying mode's minimap while this component is enabled (a cut scene, a dialog): the
// object holding the flying controller's minimap (the parent of its `miniMap`'s object) goes
// down when this is enabled and comes back when it is disabled. With no live flying controller
// there is nothing to hide, and that is logged.
#include "engine/component.h"

namespace steelwing {

class MiniMapHandler : public sw::Component {
public:
    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(MiniMapHandler)

private:
    void setMapHolderActive(bool active);
};

} // namespace steelwing
