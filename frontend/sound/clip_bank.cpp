/*
 * Keeps the rendered samples of each clip, keyed by the clip's address. prepare fills the bank
 * ahead of playback, and samplesFor renders whatever is still absent when asked. Samples are
 * shared, so dropping an entry does not free those a mix plan still holds.
 */
#include "frontend/sound/clip_bank.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/audio/synthesizer.h"
#include "engine/log.h"

namespace sw::frontend {
namespace {

std::shared_ptr<const ClipSamples> render(const AudioClip& clip) {
    SynthesizedSound sound = Synthesizer::render(*clip.sound, clip.length);
    auto samples = std::make_shared<ClipSamples>();
    samples->samples = std::move(sound.samples);
    samples->periodic = sound.periodic;
    // The length of the whole clip, which for periodic samples can exceed the single pass stored;
    // a negative length counts as zero.
    samples->frames = static_cast<std::size_t>(
        std::llround(static_cast<double>(std::max(0.0f, clip.length)) * Synthesizer::sampleRate));
    return samples;
}

} // namespace

void ClipBank::prepare(const AssetLibrary& assets) {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.clip.expired(); });
    assets.forEach(AudioClip::assetKind, [this](const std::shared_ptr<Asset>& asset) {
        auto clip = std::static_pointer_cast<const AudioClip>(asset);
        if (clip->sound) samplesFor(clip);
    });
}

std::shared_ptr<const ClipSamples> ClipBank::samplesFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    auto found = entries_.find(clip.get());
    // A new clip can reuse a freed one's address, so the weak pointer has to lead back to this
    // very clip; otherwise the entry is overwritten below.
    if (found != entries_.end() && found->second.clip.lock() == clip) return found->second.samples;
    if (!clip->sound) {
        if (undescribed_.insert(clip->name()).second)
            Log::info("sound: the audio clip '" + clip->name() + "' has no sound description; it plays silently");
        return nullptr;
    }
    Entry& entry = entries_[clip.get()];
    entry = {clip, render(*clip)};
    return entry.samples;
}

} // namespace sw::frontend
