#pragma once
// The root of a screen's widgets. Its rect is the whole screen; the widgets under it are laid out
// in reference pixels, scaled to the screen so a layout made for 1280x720 fits any window.
// `matchWidthOrHeight` chooses what the scale follows: 0 the width, 1 the height, between them a
// mix (on a log scale, so 0.5 treats a wider and a taller screen alike).
#include "engine/component.h"
#include "engine/math.h"

namespace sw {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in this order, lowest first, and in hierarchy order where it ties (a
    // backdrop shared by two screens takes -1 to stay behind both).
    int sortOrder = 0;

    // Screen pixels per reference pixel on a screen of `screen` pixels.
    float scaleFactor(Vec2 screen) const;

    SW_COMPONENT(Canvas, SW_FIELD(referenceResolution), SW_FIELD(matchWidthOrHeight), SW_FIELD(sortOrder))
};

} // namespace sw
