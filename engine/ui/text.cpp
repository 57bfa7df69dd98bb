#include "engine/ui/text.h"

namespace sw {

SW_REGISTER_COMPONENT(Text)

} // namespace sw
