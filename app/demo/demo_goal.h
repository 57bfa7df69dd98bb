#pragma once
// The demo's goal: a trigger that counts, in the save, each time the player's body enters it.
#include "engine/component.h"
#include "engine/ui/text.h"

namespace sw::demo {

class DemoGoal final : public Component {
public:
    Handle<Text> status;

    void onTriggerEnter(Collider& other) override;

    SW_COMPONENT(DemoGoal, SW_FIELD(status))
};

} // namespace sw::demo
