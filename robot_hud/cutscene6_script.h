#pragma once
// The cut scene in which the parked car turns into the robot: at 4 s the animated robot replaces
// the dummy car, and 3 s later the cut scene ends by deactivating its own object.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class cutscene6Script : public sw::Component {
public:
    static constexpr float transformStart = 4.0f;
    static constexpr float transformLength = 3.0f;

    sw::Handle<sw::GameObject> car_dummy;
    sw::Handle<sw::GameObject> robo_animated;

    void onStarted() override;

    SW_COMPONENT(cutscene6Script, SW_FIELD(car_dummy), SW_FIELD(robo_animated))

private:
    sw::Sequence play();
};

} // namespace steelwing
