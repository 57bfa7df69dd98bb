#pragma once
// An on-screen button. A tap runs its click bindings; a hold control (fire, boost) also has press
// and release bindings for finger down and up. A tap counts only while the button is active in
// the hierarchy, enabled and interactable, as a player could not reach it otherwise.
//
// The look: the Image on the button's object is drawn multiplied by the tint of the button's
// state, which the front end sets as the pointer moves over it and presses it. `keyboardKey` and
// `gamepadButton` name the key and pad button that work it ("Space", "A", "RightTrigger"); the
// front end maps them and draws the key as a small hint on the button.
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/ui/named_choice.h"

namespace sw {

enum class ButtonState { normal, highlighted, pressed, disabled };

} // namespace sw

SW_NAMED_CHOICE(sw::ButtonState, "normal", "highlighted", "pressed", "disabled")

namespace sw {

class Button final : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color pressedColor{0.65f, 0.65f, 0.65f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    ButtonState state = ButtonState::normal; // pointer state, set by the front end
    std::string keyboardKey;
    std::string gamepadButton;

    // Why a tap would not reach the button now, or empty when it would.
    std::string whyNotTappable() const;
    // A player's tap: runs the click bindings. Returns false (and does nothing) when the button
    // cannot be tapped.
    bool click();
    bool press();
    bool release();
    // A whole tap as a finger makes it: press, release, then the click.
    bool tap();
    // Disabled whenever not interactable, whatever the pointer does.
    ButtonState shownState() const;
    Color tint() const;

    SW_COMPONENT(Button, SW_FIELD(interactable), SW_FIELD(onClick), SW_FIELD(onPress), SW_FIELD(onRelease),
                 SW_FIELD(normalColor), SW_FIELD(highlightedColor), SW_FIELD(pressedColor), SW_FIELD(disabledColor),
                 SW_FIELD(state), SW_FIELD(keyboardKey), SW_FIELD(gamepadButton))
};

} // namespace sw
