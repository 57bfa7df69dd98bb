#pragma once
// The rendered samples of the clips of the loaded scenes. Rendering takes a moment, so it happens
// when a scene loads (prepare), not when a sound first plays; a clip no scene holds any more is
// forgotten at the next load.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "frontend/sound/mix_plan.h"

namespace sw {
class AssetLibrary;
class AudioClip;
} // namespace sw

namespace sw::frontend {

class ClipBank {
public:
    // Renders every described clip of `assets` (and of its fallback) not rendered yet, and
    // forgets the clips that are gone.
    void prepare(const AssetLibrary& assets);
    // The clip's samples, rendered now if need be; nullptr for a clip with no sound description
    // (said once per clip name).
    std::shared_ptr<const ClipSamples> samplesFor(const std::shared_ptr<const AudioClip>& clip);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const ClipSamples> samples;
    };
    std::map<const AudioClip*, Entry> entries_;
    std::set<std::string> undescribed_;
};

} // namespace sw::frontend
