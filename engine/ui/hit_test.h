#pragma once
// What a finger at a screen point reaches: the topmost tappable widget (a button or slider that is
// active, enabled and interactable) under it. Widgets are searched from the last drawn down. Every
// object that catches taps (an Image that is a raycast target, a Button, a Slider) takes part; one
// inside a widget (a button's icon) counts as that widget. A widget that cannot be tapped now is
// passed over, and an image that belongs to no widget (a dialog's panel) stops the search: what is
// below it stays out of reach.
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"

namespace sw {

class GameObject;
class SceneManager;

struct HitResult {
    Handle<Button> button;
    Handle<Slider> slider;
    Handle<GameObject> blocker;        // the panel that caught the tap
    std::vector<std::string> passedOver; // "'Path': it is not interactable", topmost first
    Vec2 point{};
    ScreenRect rect;                   // the widget's rect (a slider's value follows it)

    bool reachedWidget() const { return button || slider; }
    // "nothing tappable at (x, y)" or "'Dialog/Panel' blocks (x, y)", with what was passed over.
    std::string describeMiss() const;
};

HitResult hitTest(const std::vector<UiElement>& layout, Vec2 point);
HitResult hitTest(SceneManager& scenes, Vec2 screen, Vec2 point);

} // namespace sw
