/*
 * Turns a screen size into the one scale that a canvas's widgets are laid out with.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace sw {

SW_REGISTER_COMPONENT(Canvas)

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // At match 0.5, a 2560x720 screen against 1280x720 has logs 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace sw
