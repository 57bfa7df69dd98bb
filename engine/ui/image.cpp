#include "engine/ui/image.h"

#include <algorithm>

namespace sw {

SW_REGISTER_COMPONENT(Image)

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

} // namespace sw
