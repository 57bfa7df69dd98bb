/*
 * Walks a laid-out screen from its last element back to its first and stops at the one that
 * settles the touch. An element counts if it contains the point and catches taps, and is then
 * resolved to the nearest Button or Slider at or above it. Without such a widget it becomes the
 * blocker; an unusable widget is noted in passedOver and the walk goes on; a usable one fills in
 * the result.
 */
#include "engine/ui/hit_test.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"

namespace sw {

namespace {

bool catchesTaps(const GameObject& object) {
    // A disabled Button or Slider still counts here, so that hitTest can record why it was passed
    // over.
    if (object.getComponent<Button>() || object.getComponent<Slider>()) return true;
    const Image* image = object.getComponent<Image>();
    return image && image->enabled() && image->raycastTarget;
}

// The nearest object from `object` up that carries a Button or a Slider.
GameObject* widgetOf(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Button>() || o->getComponent<Slider>()) return o;
    return nullptr;
}

std::string whyNot(const GameObject& widget) {
    if (const Button* b = widget.getComponent<Button>()) return b->whyNotTappable();
    if (const Slider* s = widget.getComponent<Slider>()) return s->whyNotDraggable();
    return {};
}

std::string pointText(Vec2 p) {
    auto number = [](float v) {
        std::string s = std::to_string(v);
        // to_string gives six decimals: 12.500000 becomes 12.5, and 40.000000 becomes "40." and
        // then 40. The point ends the trimming, so the zero of 40 stays.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}

} // namespace

std::string HitResult::describeMiss() const {
    std::string text = blocker ? "'" + blocker->path() + "' blocks " + pointText(point)
                               : "nothing tappable at " + pointText(point);
    if (!passedOver.empty()) {
        text += " (passed over";
        for (std::size_t i = 0; i < passedOver.size(); ++i) text += (i ? "; " : " ") + passedOver[i];
        text += ")";
    }
    return text;
}

HitResult hitTest(const std::vector<UiElement>& layout, Vec2 point) {
    HitResult hit;
    hit.point = point;
    for (std::size_t i = layout.size(); i-- > 0;) {
        GameObject* object = layout[i].object.get();
        if (!object || !layout[i].rect.contains(point) || !catchesTaps(*object)) continue;
        GameObject* widget = widgetOf(*object);
        if (!widget) {
            hit.blocker = object;
            return hit;
        }
        if (std::string why = whyNot(*widget); !why.empty()) {
            const std::string entry = "'" + widget->path() + "': " + why;
            // A button and its icon under the same point give the same text in turn, so comparing
            // with the last entry keeps one of them.
            if (hit.passedOver.empty() || hit.passedOver.back() != entry) hit.passedOver.push_back(entry);
            continue;
        }
        hit.button = widget->getComponent<Button>();
        hit.slider = widget->getComponent<Slider>();
        hit.rect = layout[i].rect;
        // The widget's own entry gives its rect even when a child of it was hit.
        for (std::size_t j = i + 1; j-- > 0;)
            if (layout[j].object.get() == widget) {
                hit.rect = layout[j].rect;
                break;
            }
        return hit;
    }
    return hit;
}

HitResult hitTest(SceneManager& scenes, Vec2 screen, Vec2 point) { return hitTest(layoutScreen(scenes, screen), point); }

} // namespace sw
