#include "engine/ui/button.h"

#include "engine/game_object.h"

namespace sw {

SW_REGISTER_COMPONENT(Button)

std::string Button::whyNotTappable() const {
    if (!gameObject().activeInHierarchy()) return "it is not active in the hierarchy";
    if (!enabled()) return "its Button is disabled";
    if (!interactable) return "it is not interactable";
    return {};
}

bool Button::click() {
    if (!whyNotTappable().empty()) return false;
    invokeAll(onClick);
    return true;
}

bool Button::press() {
    if (!whyNotTappable().empty()) return false;
    invokeAll(onPress);
    return true;
}

bool Button::release() {
    // A finger lifted off a control that became non-interactable meanwhile still ends the hold.
    if (!gameObject().activeInHierarchy()) return false;
    invokeAll(onRelease);
    return true;
}

bool Button::tap() {
    if (!press()) return false;
    release();
    // The click belongs to the same touch, so it runs even if the press hid the button.
    if (!onClick.empty()) invokeAll(onClick);
    return true;
}

ButtonState Button::shownState() const { return interactable ? state : ButtonState::disabled; }

Color Button::tint() const {
    switch (shownState()) {
    case ButtonState::normal: return normalColor;
    case ButtonState::highlighted: return highlightedColor;
    case ButtonState::pressed: return pressedColor;
    case ButtonState::disabled: return disabledColor;
    }
    return normalColor;
}

} // namespace sw
