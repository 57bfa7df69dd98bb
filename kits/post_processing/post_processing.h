#pragma once
// The camera's post-processing: a list of named screen effects (chromatic aberration, bloom,
// vignette, ...), each switched on and off on its own. Headless runs draw nothing; the switches
// are the behaviour.
#include <string>
#include <vector>

#include "engine/component.h"

namespace kits {

struct PostEffect {
    std::string name;
    bool enabled = false;
    float intensity = 1.0f;
    SW_STRUCT(PostEffect, SW_FIELD(name), SW_FIELD(enabled), SW_FIELD(intensity))
};

class PostProcessing : public sw::Component {
public:
    static constexpr const char* chromaticAberration = "ChromaticAberration";

    std::vector<PostEffect> effects;

    // False (and a log line) when the camera has no effect of that name.
    bool setEffectEnabled(const std::string& name, bool enabled);
    bool isEffectEnabled(const std::string& name) const;
    void enableEffect(const std::string& name) { setEffectEnabled(name, true); }
    void disableEffect(const std::string& name) { setEffectEnabled(name, false); }

    SW_COMPONENT(PostProcessing, SW_FIELD(effects), SW_OP(enableEffect), SW_OP(disableEffect))

private:
    PostEffect* find(const std::string& name);
};

} // namespace kits
