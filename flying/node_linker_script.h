#pragma once
// A waypoint of a route: the first time the player's vehicle reaches it, it switches its own
// trigger volume off and, one physics step later, activates the next node.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class NodeLinkerScript : public sw::Component {
public:
    sw::Handle<sw::GameObject> NextNode;
    bool check = true; // not reached yet

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(NodeLinkerScript, SW_FIELD(NextNode), SW_FIELD(check))

private:
    sw::Sequence activateNext();
};

} // namespace steelwing
