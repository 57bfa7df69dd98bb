/*
 * Holds the fill amount within 0..1 and cuts an image's rect down to its filled bar.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace sw {

SW_REGISTER_COMPONENT(Image)

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

ScreenRect Image::filledRect(const ScreenRect& rect) const {
    ScreenRect part = rect;
    if (fillMethod == FillMethod::horizontal) {
        part.width = rect.width * fillAmount_;
        if (fillOrigin == 1) part.x = rect.right() - part.width;
    } else if (fillMethod == FillMethod::vertical) {
        part.height = rect.height * fillAmount_;
        // Screen y runs down, so a fill from the bottom moves the top edge: y 100, height 40,
        // amount 0.25 gives y 130, height 10.
        if (fillOrigin != 1) part.y = rect.bottom() - part.height;
    }
    return part;
}

} // namespace sw
