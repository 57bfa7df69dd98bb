#include "engine/physics/trigger_binding.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace sw {

SW_REGISTER_COMPONENT(TriggerBinding)

void TriggerBinding::onTriggerEnter(Collider& other) {
    if (!tag.empty() && !other.gameObject().compareTag(tag)) return;
    if (once && fired_) return;
    fired_ = true;
    invokeAll(onEnter);
}

} // namespace sw
