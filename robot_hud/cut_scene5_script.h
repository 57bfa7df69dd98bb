#pragma once
// The cut scene of the car that transforms and takes off: the parked dummy gives way to the
// animated car at 3 s, the animated car to the flying one 1.5 s later, and 3 s after that the cut
// scene ends by deactivating its own object.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class CutScene5Script : public sw::Component {
public:
    static constexpr float transformStart = 3.0f;
    static constexpr float transformLength = 1.5f;
    static constexpr float takeOffLength = 3.0f;

    sw::Handle<sw::GameObject> car_dummy;
    sw::Handle<sw::GameObject> car_animated;
    sw::Handle<sw::GameObject> car_flying;

    void onStarted() override;

    SW_COMPONENT(CutScene5Script, SW_FIELD(car_dummy), SW_FIELD(car_animated), SW_FIELD(car_flying))

private:
    sw::Sequence play();
};

} // namespace steelwing
