#pragma once
// The cut scene that hands the bike's ride over to a fight: 6 s in, the enemy spawner and the
// camera it names come up and the bike goes, whatever `delay` says; `delay` seconds later the cut
// scene ends by deactivating its own object.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class CutScene2 : public sw::Component {
public:
    static constexpr float swapTime = 6.0f;

    sw::Handle<sw::GameObject> enemyspawner;
    sw::Handle<sw::GameObject> cam;
    sw::Handle<sw::GameObject> bike;
    float delay = 0.0f; // seconds from the swap to the end

    void onStarted() override;

    SW_COMPONENT(CutScene2, SW_FIELD(enemyspawner), SW_FIELD(cam), SW_FIELD(bike), SW_FIELD(delay))

private:
    sw::Sequence play();
};

} // namespace steelwing
