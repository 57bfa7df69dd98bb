#pragma once
// A cut scene that simply runs for `delay` seconds: its own object holds the shots and animations,
// and deactivating it ends the cut scene.
#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class CutScene1 : public sw::Component {
public:
    float delay = 0.0f; // seconds the cut scene plays

    void onStarted() override;

    SW_COMPONENT(CutScene1, SW_FIELD(delay))

private:
    sw::Sequence play();
};

} // namespace steelwing
