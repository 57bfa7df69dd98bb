#pragma once
// The cut scene in which the jet lands and becomes the robot: 5 s in, the transforming robot
// replaces the jet. The cut-scene object stays up; the scene decides what follows.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class CutSceneHandler : public sw::Component {
public:
    static constexpr float transformStart = 5.0f;

    sw::Handle<sw::GameObject> jet;
    sw::Handle<sw::GameObject> robotransform;

    void onStarted() override;

    SW_COMPONENT(CutSceneHandler, SW_FIELD(jet), SW_FIELD(robotransform))

private:
    sw::Sequence play();
};

} // namespace steelwing
