#include "engine/ui/rect_transform.h"

namespace sw {

SW_REGISTER_COMPONENT(RectTransform)

} // namespace sw
