#pragma once
// A meteor swarm effect: meteors thrown from `source` rain down around the effect's own position.
// Headless, no meteor is simulated; what the effect keeps is where they come from and how long it
// lasts. A swarm that has come up removes itself `lifetime` seconds of game time later (never
// when negative), so repeated showers do not pile up. Used as a template: give the template its
// source, then copy it where the shower falls.
#include "engine/component.h"

namespace kits {

class MeteorSwarm : public sw::Component {
public:
    sw::Handle<sw::Transform> source;
    float lifetime = 10.0f;

    void onStarted() override;

    SW_COMPONENT(MeteorSwarm, SW_FIELD(source), SW_FIELD(lifetime))
};

} // namespace kits
