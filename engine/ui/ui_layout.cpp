/*
 * Turns the canvases of the loaded scenes into one flat list of screen rects. findCanvases
 * collects the outermost enabled canvases on active objects, a stable sort puts them in sortOrder,
 * and layoutTree walks each from parent to child, handing down the parent's rect and the canvas's
 * scale. layoutRect works out a single object by climbing to its canvas and placing the chain back
 * down, and placeAtScreenPoint solves the same placement in reverse to write a position. No layout
 * is cached here, so each call reads the hierarchy as it stands.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sw {

namespace {

// Places one axis: returns the start and writes the length. Parent 0 to 1280, both anchors 1,
// pivot 0.5, pos -120, size 160, scale 1: the length is 160, the pivot lands at 1160 and the start
// is 1080. Only pos and size are scaled, as the parent's values are already screen pixels.
float placeAxis(float parentStart, float parentLength, float anchorMin, float anchorMax, float pivot, float pos,
                float size, float scale, float& length) {
    const float from = parentStart + anchorMin * parentLength;
    const float to = parentStart + anchorMax * parentLength;
    length = (to - from) + size * scale;
    const float pivotAt = from + (to - from) * pivot + pos * scale;
    return pivotAt - pivot * length;
}

ScreenRect placeOrFill(const GameObject& object, const ScreenRect& parent, float scale) {
    const RectTransform* rect = object.getComponent<RectTransform>();
    return rect ? placeInParent(*rect, parent, scale) : parent;
}

void layoutTree(const GameObject& object, const ScreenRect& parent, float scale, std::vector<UiElement>& out) {
    if (!object.activeInHierarchy()) return;
    const ScreenRect rect = placeOrFill(object, parent, scale);
    // A parent goes in before its children, so later entries lie on top; hitTest relies on this
    // when it searches from the back.
    out.push_back({Handle<GameObject>(const_cast<GameObject*>(&object)), rect, scale});
    for (std::size_t i = 0; i < object.childCount(); ++i) layoutTree(*object.child(i), rect, scale, out);
}

// The canvases at or below an object that is not UI itself, in hierarchy order.
void findCanvases(const GameObject& object, std::vector<const Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        // The search stops here, so a canvas nested below is laid out as an ordinary object, with
        // the outer canvas's scale and order.
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) findCanvases(*object.child(i), out);
}

const Canvas* rootCanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

} // namespace

ScreenRect placeInParent(const RectTransform& rect, const ScreenRect& parent, float scale) {
    ScreenRect out;
    out.x = placeAxis(parent.x, parent.width, rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x, rect.pos.x, rect.size.x,
                      scale, out.width);
    out.y = placeAxis(parent.y, parent.height, rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y, rect.pos.y,
                      rect.size.y, scale, out.height);
    return out;
}

std::vector<UiElement> layoutScreen(SceneManager& scenes, Vec2 screen) {
    std::vector<const Canvas*> canvases;
    for (Scene* scene : scenes.loadedScenes()) {
        if (!scene) continue;
        for (const auto& root : scene->roots()) findCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiElement> out;
    for (const Canvas* canvas : canvases)
        layoutTree(canvas->gameObject(), ScreenRect{0.0f, 0.0f, screen.x, screen.y}, canvas->scaleFactor(screen), out);
    return out;
}

std::optional<ScreenRect> layoutRect(const GameObject& object, Vec2 screen) {
    const Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    const GameObject& top = canvas->gameObject();
    const float scale = canvas->scaleFactor(screen);
    // The chain from the canvas down to the object, each placed inside the one before.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != &top; o = o->parent()) chain.push_back(o);
    ScreenRect rect{0.0f, 0.0f, screen.x, screen.y};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = placeOrFill(**it, rect, scale);
    return rect;
}

bool placeAtScreenPoint(GameObject& object, Vec2 point, Vec2 screen) {
    RectTransform* rect = object.getComponent<RectTransform>();
    const Canvas* canvas = rootCanvasOf(object);
    if (!rect || !canvas) return false;
    const GameObject* parent = object.parent();
    const ScreenRect parentRect = parent && parent != &canvas->gameObject()
                                      ? layoutRect(*parent, screen).value_or(ScreenRect{0.0f, 0.0f, screen.x, screen.y})
                                      : ScreenRect{0.0f, 0.0f, screen.x, screen.y};
    const float scale = canvas->scaleFactor(screen);
    // With both anchors on the parent's top-left corner, pos is simply the pivot's offset from it:
    // point x 300, parent x 100 and scale 2 give pos 100.
    rect->setAnchor({0.0f, 0.0f});
    rect->pos = {(point.x - parentRect.x) / scale, (point.y - parentRect.y) / scale};
    return true;
}

} // namespace sw
