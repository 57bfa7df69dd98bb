#pragma once
// An on-screen button. A tap runs its click bindings; a hold control (fire, boost) also has press
// and release bindings for finger down and up. A tap counts only while the button is active in
// the hierarchy, enabled and interactable, as a player could not reach it otherwise.
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"

namespace sw {

class Button final : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;

    // Why a tap would not reach the button now, or empty when it would.
    std::string whyNotTappable() const;
    // A player's tap: runs the click bindings. Returns false (and does nothing) when the button
    // cannot be tapped.
    bool click();
    bool press();
    bool release();

    SW_COMPONENT(Button, SW_FIELD(interactable), SW_FIELD(onClick), SW_FIELD(onPress), SW_FIELD(onRelease))
};

} // namespace sw
