/*
 * Filters trigger entries and exits by tag before running the bound operations; an exit needs an
 * earlier counted entry.
 */
#include "engine/physics/trigger_binding.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace sw {

SW_REGISTER_COMPONENT(TriggerBinding)

bool TriggerBinding::counts(const Collider& other) const { return tag.empty() || other.gameObject().compareTag(tag); }

void TriggerBinding::onTriggerEnter(Collider& other) {
    if (!counts(other)) return;
    if (once && fired_) return;
    // Set before invokeAll, so a nested entry under `once` is already refused.
    fired_ = true;
    invokeAll(onEnter);
}

void TriggerBinding::onTriggerExit(Collider& other) {
    // An exit pairs with an entry that counted.
    if (!counts(other) || !fired_) return;
    if (once && exited_) return;
    exited_ = true;
    invokeAll(onExit);
}

} // namespace sw
