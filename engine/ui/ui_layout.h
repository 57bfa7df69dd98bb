#pragma once
// Where every widget is on the screen. Each active Canvas that is not inside another canvas
// covers the whole screen; the UI objects under it are placed by their RectTransform inside
// their parent's rect, and an object with none fills its parent. The list comes in hierarchy
// order (the active scene's roots, then the objects kept across loads), which is the drawing
// order: later entries are drawn over earlier ones. Recomputing it is cheap, so nothing caches it.
#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace sw {

class GameObject;
class RectTransform;
class SceneManager;

// A rectangle in screen pixels, origin at the top-left corner, y down.
struct ScreenRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct UiElement {
    Handle<GameObject> object;
    ScreenRect rect;
    float scale = 1.0f; // screen pixels per reference pixel of its canvas
};

// The rect of `rect` inside `parent`, reference units scaled by `scale`.
ScreenRect placeInParent(const RectTransform& rect, const ScreenRect& parent, float scale);

// Every UI object active in the hierarchy, laid out for a screen of `screen` pixels.
std::vector<UiElement> layoutScreen(SceneManager& scenes, Vec2 screen);

// One object's rect, or nothing when it is under no canvas.
std::optional<ScreenRect> layoutRect(const GameObject& object, Vec2 screen);

// Moves a UI object so that its pivot lies on `point` (screen pixels from the top left) on a
// screen of `screen` pixels: its anchors go to its parent's top-left corner and its `pos` to the
// point in its canvas's units, so the marker stays on the point whatever the canvas scale. An
// object with no RectTransform, or under no canvas, is left alone (false).
bool placeAtScreenPoint(GameObject& object, Vec2 point, Vec2 screen);

} // namespace sw
