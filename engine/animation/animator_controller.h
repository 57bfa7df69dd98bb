#pragma once
// A state machine asset for an Animator, named in a scene's "controllers" asset list. Headless
// runs only need its name.
#include "engine/assets.h"

namespace sw {

class AnimatorController final : public Asset {
public:
    static constexpr const char* assetKind = "animator controller";
    using Asset::Asset;
};

} // namespace sw
