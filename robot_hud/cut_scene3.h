#pragma once
// A timed cut scene like CutScene1, for a second rig of the story: it plays for `delay` seconds
// (its own object holds the shots and animations) and ends by deactivating that object.
#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class CutScene3 : public sw::Component {
public:
    float delay = 0.0f; // seconds the cut scene plays

    void onStarted() override;

    SW_COMPONENT(CutScene3, SW_FIELD(delay))

private:
    sw::Sequence play();
};

} // namespace steelwing
