#pragma once
// Slow motion on and off, for the scene to bind (a trigger, a clip moment). Off means the normal
// pace, whatever had slowed the game before.
#include "engine/component.h"

namespace steelwing {

class SlowmoToggler : public sw::Component {
public:
    static constexpr float slowScale = 0.25f;

    void Slowmo(bool slowmo);

    SW_COMPONENT(SlowmoToggler, SW_OP(Slowmo))
};

} // namespace steelwing
