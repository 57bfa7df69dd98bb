/*
 * Switches named screen effects by searching the effect list in order; a name must match exactly,
 * and an unknown one changes nothing.
 */
#include "kits/post_processing/post_processing.h"

#include <algorithm>

#include "engine/log.h"

namespace kits {

SW_REGISTER_COMPONENT(PostProcessing)

PostEffect* PostProcessing::find(const std::string& name) {
    // Gives the first match as a pointer into `effects`, so it must not be kept across a change to
    // that vector.
    auto it = std::find_if(effects.begin(), effects.end(), [&](const PostEffect& e) { return e.name == name; });
    return it == effects.end() ? nullptr : &*it;
}

bool PostProcessing::setEffectEnabled(const std::string& name, bool enabled) {
    PostEffect* effect = find(name);
    if (!effect) {
        sw::Log::info(describe() + ": no post effect named '" + name + "'");
        return false;
    }
    effect->enabled = enabled;
    return true;
}

bool PostProcessing::isEffectEnabled(const std::string& name) const {
    return std::any_of(effects.begin(), effects.end(), [&](const PostEffect& e) { return e.name == name && e.enabled; });
}

} // namespace kits
