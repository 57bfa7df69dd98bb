#pragma once
// Where a UI object sits inside its parent's rectangle: the anchored-rect model. Screen axes run
// right and down from the top-left corner, so anchor (0, 0) is the parent's top-left corner and
// (1, 1) its bottom-right one.
//
// The anchors mark two points of the parent (min and max as fractions of its size); `pos` moves
// the object's pivot from the anchors' reference point (the anchors mixed by the pivot) and
// `size` is added to the distance between the anchors. So with both anchors at one point the rect
// is `size` big, and with anchors at opposite corners a size of (-40, -40) leaves a 20-unit margin.
// Units are the canvas's reference pixels (see Canvas). In scene files the object's "rect" entry:
//   "rect": {"anchor": [1, 1], "pos": [-120, -90], "size": [160, 120]}
#include "engine/component.h"
#include "engine/math.h"

namespace sw {

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos{};
    Vec2 size{100.0f, 100.0f};

    // Both anchors at one point, the common case.
    Vec2 anchor() const { return anchorMin; }
    void setAnchor(Vec2 at) { anchorMin = anchorMax = at; }

    SW_COMPONENT(RectTransform, SW_PROPERTY(anchor, setAnchor), SW_FIELD(anchorMin), SW_FIELD(anchorMax),
                 SW_FIELD(pivot), SW_FIELD(pos), SW_FIELD(size))
};

} // namespace sw
