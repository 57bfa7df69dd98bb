#pragma once
// The aircraft battle's one counter in a level. The first counter created takes `instance`; a
// later copy in the same load leaves it alone, and the next load's counter takes over once the
// old one has gone with its scene.
#include "engine/component.h"

namespace steelwing {

class EnemyPlaneCounter : public sw::Component {
public:
    static inline sw::Handle<EnemyPlaneCounter> instance;

    int currentTarget = 0;

    void onCreated() override;

    // Bound by the scene when the battle is over; the level's end is decided elsewhere.
    void levelComplete();

    SW_COMPONENT(EnemyPlaneCounter, SW_FIELD(currentTarget), SW_OP(levelComplete))
};

} // namespace steelwing
