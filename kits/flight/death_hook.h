#pragma once
// What happens when an aircraft is destroyed: its damage component calls OnDead on every death
// hook of the aircraft, with the object that destroyed it (nullptr when nothing did). This base
// does nothing; the game derives its kill and failure hooks from it.
#include "engine/component.h"

namespace kits {

class DeathHook : public sw::Component {
public:
    virtual void OnDead(sw::GameObject* killer);

    SW_COMPONENT(DeathHook)
};

} // namespace kits
